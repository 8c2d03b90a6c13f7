#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "presentation/effects/PopIconType.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The unlock icons of the story screen: one for memorabilia, one for the glossary. Only one
// plays at a time; a request for the other while one plays is kept as the single pending
// request and served at the end of the frame in which that turn ends.
class PopIconController final : public platform::Component {
public:
    static constexpr int hideWaitTime = 120;

    void PopIcon(PopIconType type);
    // Starts the current icon's motions if it is fully hidden.
    void Show();
    // Hides the current icon after the hide wait; nothing calls it in the story.
    void Hide();
    void Bind(platform::Binder& b);

    platform::Ref<platform::SceneObject> MemorabiliaIcon, ArchivesIcon;

    platform::Ref<platform::SceneObject> actObj;
    bool memPlaying = false;
    bool arcPlaying = false;
    bool stack = false;
    PopIconType stackType = PopIconType::Memorabilia;
    int actFrame = 0;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Routine HideWait();
    platform::Routine TurnWait();
};
