/*
 * Pins which start-menu page EpisodePage::ForScene gives for a label, judged by the two digits
 * after "scene_", and that a label without a known two-digit number there gives none.
 */
#include "engine/EpisodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(EpisodePage, TheScenePrefixChoosesThePageOfItsEpisode) {
    using K = GameStartMenuButtonKind;
    struct Case {
        const char* label;
        std::optional<K> page;
    };
    // The rows sit at the edges of what is accepted: 04 and 05 fall on different pages, 05 and 10
    // share one, and 28 still has a page while 29 has none. One digit, three digits or a letter in
    // the number give nullopt.
    const std::vector<Case> cases{
        {"scene_00-01", K::Episodes},
        {"scene_04-12", K::Episodes},
        {"scene_05-01", K::Vardek},
        {"scene_10-03", K::Vardek},
        {"scene_06-01", K::Renno},
        {"scene_11-01", K::Renno},
        {"scene_07-02", K::Brisault},
        {"scene_12-03", K::Brisault},
        {"scene_08-01", K::Pellam},
        {"scene_13-01", K::Pellam},
        {"scene_09-01", K::Thornwick},
        {"scene_14-09", K::Thornwick},
        {"scene_15-01", K::Tidereach},
        {"scene_16-01", K::Emberlay},
        {"scene_17-01", K::Extra},
        {"scene_28-04", K::Extra},
        {"scene_12", K::Brisault},  // no "-": the whole name is the prefix
        {"scene_29-01", std::nullopt},
        {"scene_99-01", std::nullopt},
        {"scene_1-01", std::nullopt},
        {"scene_123-01", std::nullopt},
        {"scene_1a-01", std::nullopt},
        {"scene_", std::nullopt},
        {"xscene_01-01", std::nullopt},
        {"intro", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EpisodePage::ForScene(c.label), c.page) << c.label;
    }
}
