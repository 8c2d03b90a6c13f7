/*
 * Plays an animated story insert with sounds. InitExtra sets it going through the shared trigger,
 * the animation's events call back for the sounds and for the end, and EndExtra switches the
 * object off and tells the story.
 */
#include "presentation/Sniper.h"

#include "platform/anim/Animator.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/OlderChoiceWindows.h"
#include "presentation/StoryInsertTrigger.h"

void Sniper::Bind(platform::Binder& b) {
    b.OptionalRef("adv", adv);
    b.Value("reloadSound", reloadSound);
    b.Value("shotSound", shotSound);
    b.Value("caseSound", caseSound);
    b.OptionalRef("soundSource", soundSource);
    b.OptionalRef("anim", anim);
    b.Method("InitExtra", [this] { InitExtra(); });
    b.Method("EndExtra", [this] { EndExtra(); });
}

void Sniper::Awake() {
    // An animator set in the scene is preferred, with the one on the same object as the fallback.
    // With neither, no event handlers are attached.
    if (!anim) anim = Owner()->GetComponent<platform::Animator>();
    platform::Animator* a = anim.Get();
    if (!a) return;
    a->SetEventHandler("EndExtra", [this](const platform::MethodArg&) { EndExtra(); });
    a->SetEventHandler("ReloadSound", [this](const platform::MethodArg&) { ReloadSound(); });
    a->SetEventHandler("ShotSound", [this](const platform::MethodArg&) { ShotSound(); });
    a->SetEventHandler("CaseSound", [this](const platform::MethodArg&) { CaseSound(); });
}

void Sniper::InitExtra() {
    StoryInsertTrigger::Pull(this, anim.Get(), "Sniper");
}

void Sniper::EndExtra() {
    // The object is switched off before the story hears of the end, so a story that starts the
    // insert again in reply does not have it switched off afterwards.
    Owner()->SetActive(false);
    StoryInsertTrigger::Trace("Sniper", "end");
    if (IStoryInsertListener* story = IStoryInsertListener::Resolve(adv)) story->EndExtra();
}

void Sniper::ReloadSound() {
    PlaySE(reloadSound);
}
void Sniper::ShotSound() {
    PlaySE(shotSound);
}
void Sniper::CaseSound() {
    PlaySE(caseSound);
}

void Sniper::PlaySE(const std::shared_ptr<platform::AudioClip>& clip) {
    platform::AudioSource* source = soundSource.Get();
    if (!source || !clip) return;
    // Set before each sound, so that a changed option counts from the next one.
    source->SetVolume(OlderChoiceWindows::SoundVolume());
    source->PlayOneShot(clip);
}
