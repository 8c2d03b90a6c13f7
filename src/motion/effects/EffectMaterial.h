#pragma once

#include <memory>
#include <string_view>

namespace platform {
class Graphic;
class Material;
}  // namespace platform

// What the screen-effect components share about their image's material.
class EffectMaterial {
public:
    static constexpr std::string_view MissingMaterial = "ImageにMaterialをセットしてください";

    // Gives the image a material of its own, made from the shader of the one it has and starting
    // from that shader's defaults, so that writes reach no other image. Without an image or a
    // material it logs the fixed error and returns nullptr: the component then does nothing.
    static std::shared_ptr<platform::Material> MakeOwn(platform::Graphic* image);
    // Two controllers on one image each make it a material of their own when they wake, and the
    // later one wins: a controller that had made one follows the image's current material.
    static void Follow(platform::Graphic* image, std::shared_ptr<platform::Material>& own);
    // The image's material as it is (masks and wipes write it in place); the same error when
    // there is none.
    static std::shared_ptr<platform::Material> Existing(
        platform::Graphic* image, std::string_view missingMessage = MissingMaterial);
    // Script percentages are clamped to 0..100.
    static int ClampPercent(int percent);
    // 1 or 0, as boolean shader switches are written.
    static float Switch(bool on) { return on ? 1.0f : 0.0f; }
};
