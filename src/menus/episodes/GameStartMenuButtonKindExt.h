#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menus/GameStartMenuButtonKind.h"

// The fixed texts of the episode selection's buttons, which episode each button stands for, and
// where each episode starts.
class GameStartMenuButtonKindExt {
public:
    // The heading of an episode button (1..10); std::out_of_range ("kind") for any other kind.
    static std::string_view GetText(GameStartMenuButtonKind kind);
    // The hint of a locked extra (20..31); empty for any other kind.
    static std::string_view GetUnOpenText(GameStartMenuButtonKind kind);
    // The title of an open extra (20..31); empty for any other kind.
    static std::string_view GetIsOpenText(GameStartMenuButtonKind kind);

    // The episode (ScenarioKind value) an entry stands for while the panel of episodeSelected is
    // shown; nothing for the return and episode buttons, the sixth common entry, and character
    // or finale entries under a panel of another kind.
    static std::optional<int> EpisodeOf(GameStartMenuButtonKind kind,
                                        GameStartMenuButtonKind episodeSelected);
    // The episode button whose panel holds an episode (0..28); std::out_of_range otherwise.
    static GameStartMenuButtonKind ButtonOf(int episode);
    // The start label of episodes 1..28: "scene_NN-01". The Prologue starts by the new game's
    // label id and has none here (empty).
    static std::string StartLabel(int episode);

    static bool IsCharacter(GameStartMenuButtonKind kind) {
        return kind >= GameStartMenuButtonKind::Vardek &&
               kind <= GameStartMenuButtonKind::Thornwick;
    }
    static bool IsFinale(GameStartMenuButtonKind kind) {
        return kind == GameStartMenuButtonKind::Tidereach ||
               kind == GameStartMenuButtonKind::Emberlay;
    }
};
