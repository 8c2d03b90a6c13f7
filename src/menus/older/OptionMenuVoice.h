#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OptionMenuItemInteger;

namespace platform {
class AudioSource;
class Binder;
class EventSystem;
class Text;
}  // namespace platform

// The older voice page: gauge i sets the volume of audio source i (value / 10).
class OptionMenuVoice final : public platform::Component {
public:
    static constexpr const char* Explanation =
        "各キャラクターのボイス音量、ボイスON/OFFを設定します。";

    std::vector<platform::Ref<OptionMenuItemInteger>> voice;
    std::vector<platform::Ref<platform::AudioSource>> audioSources;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::EventSystem> eventSystem;

    void Show();
    void Dismiss();
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
};
