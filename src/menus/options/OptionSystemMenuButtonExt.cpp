/*
 * Supplies the Japanese help text for each system row, which the page shows when that row is
 * chosen. The switch has no default, so a compiler with the matching warning enabled can point out
 * a new kind left without text.
 */
#include "menus/options/OptionSystemMenuButtonExt.h"

#include <stdexcept>
#include <string>

std::string_view OptionSystemMenuButtonExt::GetDescription(OptionSystemMenuButtonKind kind) {
    switch (kind) {
        case OptionSystemMenuButtonKind::SkipMode:
            return "既読のみスキップするか、全てスキップするか選択します";
        case OptionSystemMenuButtonKind::SkipSpeed:
            return "スキップ時のスピードを調整します";
        case OptionSystemMenuButtonKind::AutoPlaySpeed:
            return "オートプレイ時のスピードを調整します";
        case OptionSystemMenuButtonKind::TextSpeed:
            return "テキストの表示スピードを調整します";
        case OptionSystemMenuButtonKind::TextWindowAlpha:
            return "テキストウインドウの透明度を調整します";
        case OptionSystemMenuButtonKind::ColorChange:
            return "既読テキストの色変更のON/OFFを選択します";
        case OptionSystemMenuButtonKind::AutomaticSleep:
            // The one text with a line break in it.
            return "「無効化する」にすると、オートプレイ中に\n自動スリープに入らなくなります";
    }
    throw std::out_of_range("kind: " + std::to_string(static_cast<int32_t>(kind)));
}
