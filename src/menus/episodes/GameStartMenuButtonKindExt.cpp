/*
 * Turns button kinds into the texts and episode numbers of the episode selection, and episode
 * numbers back into buttons and start labels. It keeps no state: the lookups are arithmetic on the
 * kinds' numeric values over constant tables, so the order of the kinds and of the table rows must
 * agree. EpisodeOf and ButtonOf are counterparts; the character and finale entries are shared
 * between panels, which is why EpisodeOf also needs the selected episode button.
 */
#include "menus/episodes/GameStartMenuButtonKindExt.h"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace {

using K = GameStartMenuButtonKind;

constexpr int Value(K kind) {
    return static_cast<int>(kind);
}

// Rows follow the kinds from Episodes to UserName, since GetText indexes by the distance from
// Episodes: Vardek, kind 2, reads row 1.
constexpr std::array<std::string_view, 10> kHeadings{
    "EPISODES",  "VARDEK",    "RENNO",    "BRISAULT", "PELLAM",
    "THORNWICK", "TIDEREACH", "EMBERLAY", "EXTRA",    "USER NAME"};

constexpr std::string_view kSomeMemorabilia = "特定のメモラビリア（複数）を取得すると解放されます";

// The hints of CommonExtra1..12. Those of 7..12 name one memorabilia entry each.
constexpr std::array<std::string_view, 12> kUnOpenTexts{
    kSomeMemorabilia,
    kSomeMemorabilia,
    kSomeMemorabilia,
    "メモラビリア002を取得＆全ての本編シナリオをクリアすると解放されます",
    "メモラビリア003を取得＆全ての本編シナリオをクリアすると解放されます",
    "メモラビリア004を取得＆全ての本編シナリオをクリアすると解放されます",
    "メモラビリア029を取得すると解放されます",
    "メモラビリア022を取得すると解放されます",
    "メモラビリア027を取得すると解放されます",
    "メモラビリア032を取得すると解放されます",
    "メモラビリア036を取得すると解放されます",
    "メモラビリア039を取得すると解放されます",
};

// The titles of the twelve extra episodes of the demo story.
constexpr std::array<std::string_view, 12> kIsOpenTexts{
    "[Rainy Classroom] 雨の日の教室",
    "[Rooftop Lunch] 屋上のお昼ごはん",
    "[Library Afternoon] 図書室の午後",
    "[2 a.m. Call] 午前二時の電話",
    "[Summer Festival] 商店街の夏祭り",
    "[Ten Years Ago] ナツメ先生の十年前",
    "[Audience of One] 観客ひとりのリハーサル",
    "[Run Together] いっしょに走ろう",
    "[The Manuscript] ミオの原稿",
    "[Starry Soda] 星空ソーダ",
    "[Astronomy Club] 天文部、はじめました",
    "[The Seventh Bookmark] 七枚目の栞",
};

// Guards the two extra tables: for a kind below CommonExtra1 the index would go negative and wrap
// to a huge size_t.
bool IsExtraEntry(K kind) {
    return kind >= K::CommonExtra1 && kind <= K::CommonExtra12;
}

}  // namespace

std::string_view GameStartMenuButtonKindExt::GetText(GameStartMenuButtonKind kind) {
    if (kind < K::Episodes || kind > K::UserName) throw std::out_of_range("kind");
    return kHeadings[static_cast<size_t>(Value(kind) - Value(K::Episodes))];
}

std::string_view GameStartMenuButtonKindExt::GetUnOpenText(GameStartMenuButtonKind kind) {
    if (!IsExtraEntry(kind)) return {};
    return kUnOpenTexts[static_cast<size_t>(Value(kind) - Value(K::CommonExtra1))];
}

std::string_view GameStartMenuButtonKindExt::GetIsOpenText(GameStartMenuButtonKind kind) {
    if (!IsExtraEntry(kind)) return {};
    return kIsOpenTexts[static_cast<size_t>(Value(kind) - Value(K::CommonExtra1))];
}

std::optional<int> GameStartMenuButtonKindExt::EpisodeOf(GameStartMenuButtonKind kind,
                                                         GameStartMenuButtonKind episodeSelected) {
    if (kind >= K::CommonEpChapter0 && kind <= K::CommonEpChapter4)
        return Value(kind) - Value(K::CommonEpChapter0);
    // Vardek is kind 2, so its two entries give 2 + 3 = 5 and 5 + 5 = 10; Thornwick, kind 6, gives
    // 9 and 14.
    if (kind == K::CharacterEpCh1 || kind == K::CharacterEpCh2) {
        if (!IsCharacter(episodeSelected)) return std::nullopt;
        // The A episodes are 5..9, the B episodes 10..14.
        return Value(episodeSelected) + 3 + (kind == K::CharacterEpCh2 ? 5 : 0);
    }
    if (kind == K::FinaleEpCh) {
        if (episodeSelected == K::Tidereach) return 15;
        if (episodeSelected == K::Emberlay) return 16;
        return std::nullopt;
    }
    // Kinds 20..31 become episodes 17..28.
    if (IsExtraEntry(kind)) return Value(kind) - 3;
    return std::nullopt;
}

GameStartMenuButtonKind GameStartMenuButtonKindExt::ButtonOf(int episode) {
    if (episode >= 0 && episode <= 4) return K::Episodes;
    // The remainder folds a character's A and B episodes onto one button: 7 and 12 both leave 2,
    // and 2 + 2 is Brisault, kind 4.
    if (episode >= 5 && episode <= 14) return static_cast<K>((episode - 5) % 5 + Value(K::Vardek));
    if (episode == 15) return K::Tidereach;
    if (episode == 16) return K::Emberlay;
    if (episode >= 17 && episode <= 28) return K::Extra;
    throw std::out_of_range("episode");
}

std::string GameStartMenuButtonKindExt::StartLabel(int episode) {
    if (episode < 1 || episode > 28) return {};
    char label[16];
    // Single digits get a leading zero: episode 7 gives scene_07-01, whose 11 characters and
    // terminator fit the 16 bytes.
    std::snprintf(label, sizeof label, "scene_%02d-01", episode);
    return label;
}
