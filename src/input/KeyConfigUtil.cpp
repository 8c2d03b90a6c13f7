#include "input/KeyConfigUtil.h"

#include <array>
#include <string>

#include "content/EnvironmentData.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "input/MyInputStandalone.h"

namespace {

using Button = MyInputContext::Button;

// The default button whose sources each key stands for, in the order of ConfigKeyType.
constexpr std::array<Button, ConfigKeyTypeCount> kKeyButtons{
    Button::Next,  // R: gamepad 5, Page Down
    Button::Prev,  // L: gamepad 4, Page Up
    Button::Log,   // Y: gamepad 2, End
    Button::Menu,  // X: gamepad 3, Home
    Button::Save,  // Minus: gamepad 7, F2
    Button::Load,  // Plus: gamepad 6, F1
};

}  // namespace

void KeyConfigUtil::ApplySaveData() {
    ApplySaveData(MyInput::Adv(), EnvironmentData::OptionKeyConfigData());
}

void KeyConfigUtil::ApplySaveData(MyInputContext& story, const OptionKeyConfigData& keyConfig) {
    OptionKeyConfigData keys = keyConfig;
    if (keys.Repair()) {
        Util::LogErr(
            "KeyConfigUtil: the key assignment is not a permutation of the six keys; "
            "the default assignment is used");
    }
    MyInputStandalone fresh;
    // Each action drives the story button of the same name as its default key's button.
    const std::array<std::pair<Button, ConfigKeyType>, 6> actions{{
        {Button::Next, keys.skip},
        {Button::Prev, keys.autoPlay},
        {Button::Log, keys.backLog},
        {Button::Menu, keys.menu},
        {Button::Save, keys.quickSave},
        {Button::Load, keys.quickLoad},
    }};
    for (const auto& [action, key] : actions) {
        if (std::shared_ptr<MyInputButton> button = Apply(&story, fresh, key)) {
            story.Set(action, std::move(button));
        }
    }
}

std::shared_ptr<MyInputButton> KeyConfigUtil::Apply(MyInputContext* parent, MyInputContext& context,
                                                    ConfigKeyType keyType) {
    const int k = static_cast<int>(keyType);
    if (k < 0 || k >= ConfigKeyTypeCount) return nullptr;
    const std::shared_ptr<MyInputButton>& button = context.Share(kKeyButtons[k]);
    button->ReParent(parent);
    return button;
}
