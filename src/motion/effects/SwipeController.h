#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "motion/effects/SwipeType.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class Image;
class Material;
class Texture;
}  // namespace platform

class ISwipeListener;

// The wipe: a pattern texture swept across the screen by easing "_Position" of the wipe image's
// material (the one it has). While a wipe runs the story waits (SomeAnimation); the wipe lets it
// run on at its end, unless a newer wipe has replaced it. Outgoing wipes also clear the pictures
// `frame` frames after they start, whatever wipe follows.
class SwipeController : public platform::Component {
public:
    ISwipeListener* advMain2 = nullptr;
    platform::Image* image = nullptr;
    // Pattern textures: 0 grows from the bottom, 1 from the top, 2 from the right, 3 from the
    // left (where the grey is lowest).
    std::vector<std::shared_ptr<platform::Texture>> textures;
    bool playOnAwake = false;
    uint32_t animationCount = 0;

    void SetMask(SwipeType type, int frame);
    // Hides the wipe image; a running wipe goes on.
    void Clear();
    // A wipe routine is current. A wipe stopped because its object was switched off is not, so
    // the story never waits for a wipe that can no longer end.
    bool SomeAnimation() const { return currentAnimation.IsRunning(); }

    const std::shared_ptr<platform::Material>& GetMaterial() const { return material; }
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine ClearWait(int frame);

    std::shared_ptr<platform::Material> material;
    platform::RoutineHandle currentAnimation;
};
