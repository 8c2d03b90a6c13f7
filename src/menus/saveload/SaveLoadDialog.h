#pragma once

#include <cstdint>
#include <string_view>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class LoadMenu;
class SaveMenu;

namespace platform {
class Binder;
class Selectable;
class Text;
}  // namespace platform

// The question the save and load menus ask about a used slot, with Yes and No (No focused
// first; moving between them is silent). It answers its screen once, then goes. A yes that the
// screen refuses sounds NG rather than Decide.
class SaveLoadDialog final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr int32_t yesButtonID = 1;
    static constexpr int32_t noButtonID = 0;
    static constexpr std::string_view saveText = "保存したデータを上書きします\nよろしいですか？";
    static constexpr std::string_view loadText = "保存したデータを読み込みます\nよろしいですか？";

    void Bind(platform::Binder& b);

    void SetDialogData(SaveMenu* screen, int32_t index);
    void SetDialogData(LoadMenu* screen, int32_t index);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    int32_t SelectID() const { return selectID; }

    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Selectable> yesButton;
    platform::Ref<platform::Selectable> noButton;

private:
    void Prepare(std::string_view question, int32_t index);
    // False when the screen refused a yes.
    bool Answer(bool yes);

    platform::Ref<SaveMenu> saveMenu;
    platform::Ref<LoadMenu> loadMenu;
    int32_t selectID = 0;
    bool answered = false;
};
