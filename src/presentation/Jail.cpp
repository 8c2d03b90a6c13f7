/*
 * Connects a story insert's animation to the story, with starting and ending both reachable as
 * bound methods and the ending also as an animation event.
 */
#include "presentation/Jail.h"

#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/StoryInsertTrigger.h"

void Jail::Bind(platform::Binder& b) {
    b.OptionalRef("adv", adv);
    b.OptionalRef("anim", anim);
    b.Method("InitExtra", [this] { InitExtra(); });
    b.Method("EndExtra", [this] { EndExtra(); });
}

void Jail::Awake() {
    // An animator bound under "anim" wins over the owner's own.
    if (!anim) anim = Owner()->GetComponent<platform::Animator>();
    if (platform::Animator* a = anim.Get()) {
        a->SetEventHandler("EndExtra", [this](const platform::MethodArg&) { EndExtra(); });
    }
}

void Jail::InitExtra() {
    StoryInsertTrigger::Pull(this, anim.Get(), "Jail");
}

void Jail::EndExtra() {
    // The insert is already off when the listener hears of the end.
    Owner()->SetActive(false);
    StoryInsertTrigger::Trace("Jail", "end");
    if (IStoryInsertListener* story = IStoryInsertListener::Resolve(adv)) story->EndExtra();
}
