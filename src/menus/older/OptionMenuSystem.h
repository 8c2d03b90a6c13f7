#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class OptionMenuItemBoolean;
class OptionMenuItemInteger;
class TextWindow2;

namespace platform {
class Binder;
class EventSystem;
class Text;
}  // namespace platform

// The older system page: two switches and four gauges, an explanation per row; the window
// alpha gauge sets the text window's alpha (10 - value).
class OptionMenuSystem final : public platform::Component {
public:
    static constexpr std::array<const char*, 6> Explanations = {
        "既読のみスキップするか、全てスキップするか選択します。",
        "スキップの速度を設定します。",
        "オートプレイの速度を設定します。",
        "文字の表示速度を設定します。",
        "テキストウィンドウの透過度を設定します。",
        "既読メッセージに色をつけることができます。"};

    platform::Ref<OptionMenuItemBoolean> skipMode, readColor;
    platform::Ref<OptionMenuItemInteger> skipSpeed, autoSpeed, textSpeed, windowAlpha;
    platform::Ref<platform::Text> text;
    platform::Ref<TextWindow2> textWindow;
    platform::Ref<platform::EventSystem> eventSystem;
    std::vector<std::string> explanations{Explanations.begin(), Explanations.end()};

    void Show();
    void Dismiss();
    void OnSelect(int index);
    void Bind(platform::Binder& b);

protected:
    void Start() override;
};
