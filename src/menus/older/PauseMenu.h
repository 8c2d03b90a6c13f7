#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Button;
class EventSystem;
class SceneObject;
class Text;
}  // namespace platform

// The older pause menu: eight buttons with an explanation each; resume and option dismiss it,
// and so does Cancel of the menu input while the menu context is on.
class PauseMenu final : public platform::Component {
public:
    static constexpr std::array<const char*, 8> Explanations = {
        "次の選択肢・未読テキストまでスキップします。",
        "現在の状況をセーブします。",
        "以前の状況をロードします。",
        "各種設定を行います。",
        "タイトルに戻ります。",
        "用語集を表示します。",
        "トロフィーを表示します。",
        "ゲーム画面に戻ります。"};

    platform::Ref<platform::Button> jump, save, load, option, title, glossary, achievement, resume;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::EventSystem> eventSystem;
    std::vector<std::string> explanations{Explanations.begin(), Explanations.end()};

    // Shows the menu with resume selected; returns resume's object.
    platform::SceneObject* Show();
    void Dismiss();
    void OnSelect(int index);
    void OnClickResume() { Dismiss(); }
    void OnClickOption() { Dismiss(); }
    void OnClickJump() {}
    void OnClickSave() {}
    void OnClickLoad() {}
    void OnClickTitle() {}
    void OnClickGlossary() {}
    void OnClickAchievement() {}

    void Bind(platform::Binder& b);

protected:
    void Update() override;
};
