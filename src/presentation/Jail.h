#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class IStoryInsertListener;

namespace platform {
class Animator;
class Binder;
}  // namespace platform

// A story insert that plays an authored animation: InitExtra switches it on and pulls the
// clip player's "start" trigger for one frame; the animation ends it with an "EndExtra" event,
// which switches it off and hands the story back.
class Jail final : public platform::Component {
public:
    static constexpr const char* StartParameter = "start";

    void Bind(platform::Binder& b);
    void InitExtra();
    void EndExtra();

    platform::Ref<IStoryInsertListener> adv;
    platform::Ref<platform::Animator> anim;

protected:
    void Awake() override;
};
