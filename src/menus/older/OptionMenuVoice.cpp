/*
 * Pairs gauges with audio sources by position, so the two bound lists must be in the same order.
 * Awake registers the listeners once, and Show opens the page on the first gauge.
 */
#include "menus/older/OptionMenuVoice.h"

#include "menus/older/OptionMenuItemInteger.h"
#include "platform/assets/Binder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

void OptionMenuVoice::Bind(platform::Binder& b) {
    b.Refs("voice", voice);
    b.Refs("audioSources", audioSources);
    b.OptionalRef("text", text);
    b.OptionalRef("eventSystem", eventSystem);
    b.Method("Show", [this] { Show(); });
    b.Method("Dismiss", [this] { Dismiss(); });
}

void OptionMenuVoice::Awake() {
    for (size_t i = 0; i < voice.size(); ++i) {
        if (!voice[i]) continue;
        // The index is captured by value because the loop variable is gone when the listener runs;
        // the source is looked up at that moment through the page, which must still exist.
        voice[i]->OnValueChanged.push_back([this, i](int v) {
            // A gauge without a source of its own sets nothing.
            if (i < audioSources.size() && audioSources[i])
                audioSources[i]->SetVolume(static_cast<float>(v) / 10.0f);
        });
    }
}

void OptionMenuVoice::Show() {
    Owner()->SetActive(true);
    if (text) text->SetText(Explanation);
    // The list may be empty, so its size is checked before the first entry is read.
    if (!voice.empty() && voice[0]) voice[0]->SelectThis();
}

void OptionMenuVoice::Dismiss() {
    Owner()->SetActive(false);
}
