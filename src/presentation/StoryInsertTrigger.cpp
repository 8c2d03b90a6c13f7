/*
 * Starts an animated insert by switching its object on and raising a flag on its animator for one
 * frame, and writes trace lines for it.
 */
#include "presentation/StoryInsertTrigger.h"

#include <string>

#include "content/StoryTrace.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "presentation/Jail.h"

void StoryInsertTrigger::Pull(platform::Component* insert, platform::Animator* anim,
                              const char* name) {
    insert->Owner()->SetActive(true);
    Trace(name, "start");
    // Without an animator the insert is still shown and traced.
    if (!anim) return;
    anim->SetBool(Jail::StartParameter, true);
    insert->StartRoutine(Release(anim));
}

platform::Routine StoryInsertTrigger::Release(platform::Animator* anim) {
    // The wait outlives the caller, so the animator is held by a Ref and looked up again before
    // the flag is lowered.
    const platform::Ref<platform::Animator> target(anim);
    co_await platform::NextFrame{};
    if (platform::Animator* a = target.Get()) a->SetBool(Jail::StartParameter, false);
}

void StoryInsertTrigger::Trace(const char* name, const char* what) {
    if (StoryTrace::Enabled()) StoryTrace::Write(std::string("insert ") + name + " " + what);
}
