#pragma once

#include <memory>

#include "platform/core/Ref.h"

namespace platform {
class Camera;
class MeshRenderer;
class RenderTarget;
}  // namespace platform

// How a frame reaches the screen. The story cameras draw into the story target, the menu
// cameras draw that picture (through the menu host's story quad) and the menus over it into the
// composed target, and the screen camera shows the composed target through the screen quad.
// While nothing is drawn over the story and nothing reads its target this frame, those two
// copies change no pixel; the story cameras then draw straight onto the screen and the menu and
// screen cameras skip the frame, so a plain story frame costs one pass instead of three and the
// targets are not even made until a menu, dialog or effect first needs them.
//
// The story target is read only through the story quad, what the menu cameras draw (dialogs that
// blur it), the story cameras' own command lists and effects, and the save thumbnail's copy at
// the end of a frame; a frame with any of these keeps the three passes.
class ScreenPasses {
public:
    // The story quad draws the story target for the menu cameras; the screen quad draws the
    // composed target for the screen camera.
    ScreenPasses(std::shared_ptr<platform::RenderTarget> story,
                 std::shared_ptr<platform::RenderTarget> composed, platform::MeshRenderer* storyQuad,
                 platform::Camera* screenCamera, platform::MeshRenderer* screenQuad);
    ~ScreenPasses();
    ScreenPasses(const ScreenPasses&) = delete;
    ScreenPasses& operator=(const ScreenPasses&) = delete;

    // Whether this frame may draw the story straight onto the screen (see above).
    bool CanDrawStraight() const;
    // Decides for the coming frame and tells the cameras (run in the layout phase, after the
    // interface's layout). Returns whether the story goes straight to the screen.
    bool Choose();

private:
    std::shared_ptr<platform::RenderTarget> story_;
    std::shared_ptr<platform::RenderTarget> composed_;
    platform::Ref<platform::MeshRenderer> storyQuad_;
    platform::Ref<platform::Camera> screenCamera_;
    platform::Ref<platform::MeshRenderer> screenQuad_;
    int layoutStep_ = 0;
};
