#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace platform {
class Binder;
class Camera;
class CommandList;
class Material;
class Mesh;
class Sprite;
}  // namespace platform

// Draws a character made of sprite layers (a base picture and switchable layers such as eye and
// mouth frames) so that the whole stack fades with one alpha: each frame the layers are drawn
// together into a temporary target of the base picture's pixel size, and that target is drawn
// once, with the alpha, in the base sprite's shape at the object's place. The main camera runs
// the list after its own drawables. Meshes are built when a sprite changes, not per frame.
class MySpriteRenderer final : public platform::Component {
public:
    static constexpr const char* TempTexName = "_TempTex";
    static constexpr const char* LastMainTexName = "_LastMainTex";
    static constexpr const char* AlphaName = "_Alpha";

    // The smallest and largest of a set of points.
    struct V2MinMax {
        platform::Vector2 min;
        platform::Vector2 max;
        void Init();
        void Widen(platform::Vector2 p);
        void Log(std::string_view name) const;
    };

    MySpriteRenderer();
    ~MySpriteRenderer() override;

    void Bind(platform::Binder& b);

    void SetBaseSprite(std::shared_ptr<platform::Sprite> sprite);
    void SetAdditionalSprite(std::shared_ptr<platform::Sprite> sprite, int index);
    void SetTotalEnabled(bool enabled) { totalEnabled = enabled; }
    void SetSecondsEnabled(int index, bool enabled);
    bool SecondsEnabled(int index) const;

    int Width() const { return width; }
    int Height() const { return height; }
    const platform::CommandList& CommandBuffer() const { return *comBuf; }

    std::shared_ptr<platform::Material> firstPass;
    std::shared_ptr<platform::Material> secondPass;
    std::shared_ptr<platform::Material> lastPass;
    std::shared_ptr<platform::Sprite> baseSprite;
    std::vector<std::shared_ptr<platform::Sprite>> additionalSprites;
    float alpha = 1;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The sprite's quad scaled so that a base picture pivoted in its centre covers -1..1.
    void BuildScaledMesh(const platform::Sprite* sprite, platform::Mesh& mesh) const;
    // The base sprite's quad with texture coordinates over the whole temporary target.
    void BuildTargetMesh(const platform::Sprite* sprite, platform::Mesh& mesh) const;
    void Detach();

    bool totalEnabled = true;
    std::vector<char> secondsEnabled;
    int width = 0;
    int height = 0;
    std::shared_ptr<platform::Mesh> firstMesh;
    platform::MaterialPropertyBlock firstMatPropBlk;
    std::vector<std::shared_ptr<platform::Mesh>> secondMeshes;
    std::vector<platform::MaterialPropertyBlock> secondMatPropBlks;
    std::shared_ptr<platform::Mesh> lastMesh;
    platform::MaterialPropertyBlock lastMatPropBlk;
    std::shared_ptr<platform::CommandList> comBuf;
    platform::Ref<platform::Camera> attachedTo;
};
