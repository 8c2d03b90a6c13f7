#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OptionMenuItemInteger;

namespace platform {
class AudioSource;
class Binder;
class EventSystem;
class Text;
}  // namespace platform

// The older sound page: its gauges set the volumes of the sources they stand for (value / 10).
// The music gauge has no source of its own.
class OptionMenuSound final : public platform::Component {
public:
    static constexpr const char* Explanation = "各項目の音量を設定します。";

    platform::Ref<platform::AudioSource> bgmAS, movieAS, soundAS, loopSoundAS, seVoiceAS;
    platform::Ref<OptionMenuItemInteger> bgm, movie, sound, voice;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::EventSystem> eventSystem;

    void Show();
    void Dismiss();
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
};
