/*
 * Links volume gauges to audio sources once in Awake, after which the gauges drive the sources
 * without further calls from the page. Show and Dismiss only switch the page's object, fill the
 * text and select the first gauge.
 */
#include "menus/older/OptionMenuSound.h"

#include "menus/older/OptionMenuItemInteger.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

void OptionMenuSound::Bind(platform::Binder& b) {
    b.OptionalRef("bgmAS", bgmAS);
    b.OptionalRef("movieAS", movieAS);
    b.OptionalRef("soundAS", soundAS);
    b.OptionalRef("loopSoundAS", loopSoundAS);
    b.OptionalRef("seVoiceAS", seVoiceAS);
    b.OptionalRef("bgm", bgm);
    b.OptionalRef("movie", movie);
    b.OptionalRef("sound", sound);
    b.OptionalRef("voice", voice);
    b.OptionalRef("text", text);
    b.OptionalRef("eventSystem", eventSystem);
    b.Method("Show", [this] { Show(); });
    b.Method("Dismiss", [this] { Dismiss(); });
}

void OptionMenuSound::Awake() {
    // The returned listener holds a reference to the page's member, not a copy, so it uses
    // whatever source is bound when the gauge changes, and the page must outlive those calls. A
    // gauge at 7 gives volume 0.7.
    auto volume = [](platform::Ref<platform::AudioSource>& source) {
        return [&source](int v) {
            if (source) source->SetVolume(static_cast<float>(v) / 10.0f);
        };
    };
    // Registered here rather than in Show, where each opening would append another listener.
    if (movie) movie->OnValueChanged.push_back(volume(movieAS));
    if (sound) {
        // One gauge drives both sources, so they share a volume once it changes.
        sound->OnValueChanged.push_back(volume(soundAS));
        sound->OnValueChanged.push_back(volume(loopSoundAS));
    }
    if (voice) voice->OnValueChanged.push_back(volume(seVoiceAS));
}

void OptionMenuSound::Show() {
    Owner()->SetActive(true);
    if (text) text->SetText(Explanation);
    if (bgm) bgm->SelectThis();
}

void OptionMenuSound::Dismiss() {
    Owner()->SetActive(false);
}
