/*
 * Looks up the fixed title, description and question of a game-menu button in three tables of nine
 * entries, with the numeric value of the kind as the index. Each lookup passes one range check
 * first, so a bad kind throws before a table is read.
 */
#include "menus/gamemenu/GameMenuButtonKindExt.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr std::array<std::string_view, 9> kTexts{
    "JUMP/SKIP", "SAVE", "LOAD", "OPTION", "ARCHIVES", "MEMORABILIA", "BACK", "HELP", "TOP"};

constexpr std::array<std::string_view, 9> kDescriptions{
    "次の選択肢までスキップします\n\n※未読箇所はスキップ\nできません",
    "ゲームの途中経過を保存します\n\n※選択肢表示中は\n保存できません",
    "保存したセーブデータを\nロードします",
    "システム、サウンド、\nコンフィグなどの\nオプションを設定します",
    "アーカイブスを開き、\n用語集を確認します",
    "メモラビリアを開き、\n実績を確認します",
    "ゲームに戻ります",
    "ヘルプを開き、\n操作方法を確認します",
    "タイトル画面に戻ります\n\n※保存されていない途中経過は\n消えてしまいますので\nご注意ください",
};

// Only indices 0 and 8 hold a question.
constexpr std::array<std::string_view, 9> kConfirms{
    "次の選択肢まで\nスキップしますか？", "", "", "", "", "", "", "", "タイトル画面に戻りますか？"};

size_t Index(GameMenuButtonKind kind) {
    const auto i = static_cast<int32_t>(kind);
    // The signed value is checked before the cast to size_t, which would turn -1 into a huge
    // index.
    if (i < 0 || i >= static_cast<int32_t>(kTexts.size()))
        throw std::out_of_range("kind: " + std::to_string(i));
    return static_cast<size_t>(i);
}

}  // namespace

std::string_view GameMenuButtonKindExt::GetText(GameMenuButtonKind kind) {
    return kTexts[Index(kind)];
}

std::string_view GameMenuButtonKindExt::GetDescription(GameMenuButtonKind kind) {
    return kDescriptions[Index(kind)];
}

std::string_view GameMenuButtonKindExt::GetConfirm(GameMenuButtonKind kind) {
    return kConfirms[Index(kind)];
}
