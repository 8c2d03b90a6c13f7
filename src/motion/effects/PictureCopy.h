#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Camera;
class CommandList;
class RawImage;
class RenderTarget;
}  // namespace platform

// Gives the full-screen filter images of the story screen (blur, chromatic aberration,
// distortion, crumble, the sepia of a memory, ...) the picture they filter. While one of them
// is shown, the camera that draws the story's pictures copies its target at the end of its
// drawing into a render target of this component, and the images show that copy; the effect
// camera then draws them over the picture. Without it a filter image shows its shader over a
// plain white texture, a white sheet over the story.
class PictureCopy : public platform::Component {
public:
    platform::Ref<platform::Camera> camera;
    std::vector<platform::Ref<platform::RawImage>> images;

    void Bind(platform::Binder& b);

    // The copy the images show (none until one of them was first shown).
    const std::shared_ptr<platform::RenderTarget>& Copy() const { return copy; }

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool AnyShown() const;
    void Attach(platform::Camera* to);
    void Detach();

    std::shared_ptr<platform::RenderTarget> copy;
    std::shared_ptr<platform::CommandList> list;
    platform::Camera* attached = nullptr;
};
