#pragma once

#include <optional>
#include <string_view>

#include "menus/GameStartMenuButtonKind.h"

// Where the player returns when a scenario ends: the page of the episode selection that holds
// the episode just played, chosen by the scene label's prefix ("scene_NN", NN being the
// episode's number).
class EpisodePage {
public:
    // The page's button for a scene label such as "scene_12-03"; nothing for a label of no
    // episode (the title menu is shown instead).
    static std::optional<GameStartMenuButtonKind> ForScene(std::string_view sceneLabel);
};
