/*
 * Maps each story action to its help text and to its field in the key record. Reading a key uses
 * the same field lookup as writing one, so the two cannot disagree about which field belongs to an
 * action. A value outside the enum, such as a row number cast to a kind, ends in one shared throw.
 */
#include "menus/options/OptionConfigMenuButtonExt.h"

#include <stdexcept>
#include <string>

#include "content/EnvironmentData.h"

namespace {

// Being noreturn, it lets the functions below end without a return value. A cast value of 6 gives
// the message "kind: 6".
[[noreturn]] void BadKind(OptionConfigMenuButtonKind kind) {
    throw std::out_of_range("kind: " + std::to_string(static_cast<int32_t>(kind)));
}

}  // namespace

std::string_view OptionConfigMenuButtonExt::GetDescription(OptionConfigMenuButtonKind kind) {
    switch (kind) {
        case OptionConfigMenuButtonKind::Skip:
            return "スキップのON/OFFを行うボタンを設定します";
        case OptionConfigMenuButtonKind::AutoPlay:
            return "オートプレイを行うボタンを設定します";
        case OptionConfigMenuButtonKind::BackLog:
            return "バックログを展開するボタンを設定します";
        case OptionConfigMenuButtonKind::Menu:
            return "メニューを展開するボタンを設定します";
        case OptionConfigMenuButtonKind::QuickSave:
            return "クイックセーブを行うボタンを設定します";
        case OptionConfigMenuButtonKind::QuickLoad:
            return "クイックロードを行うボタンを設定します";
    }
    BadKind(kind);
}

ConfigKeyType OptionConfigMenuButtonExt::GetKeyContent(OptionConfigMenuButtonKind kind) {
    return KeyField(EnvironmentData::OptionKeyConfigData(), kind);
}

// The result refers into the record passed in: assigning through it changes that record, and it
// must not outlive it.
ConfigKeyType& OptionConfigMenuButtonExt::KeyField(OptionKeyConfigData& keys,
                                                   OptionConfigMenuButtonKind kind) {
    switch (kind) {
        case OptionConfigMenuButtonKind::Skip:
            return keys.skip;
        case OptionConfigMenuButtonKind::AutoPlay:
            return keys.autoPlay;
        case OptionConfigMenuButtonKind::BackLog:
            return keys.backLog;
        case OptionConfigMenuButtonKind::Menu:
            return keys.menu;
        case OptionConfigMenuButtonKind::QuickSave:
            return keys.quickSave;
        case OptionConfigMenuButtonKind::QuickLoad:
            return keys.quickLoad;
    }
    BadKind(kind);
}
