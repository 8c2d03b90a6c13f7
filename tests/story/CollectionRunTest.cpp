// The glossary, the music room and the memorabilia in the whole program, reached from the
// title's gallery list and driven by scripted keys as a player drives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "support/PlayerRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::PlayerRun;

// A later launch (Ok skips the logos and the title movie; the title shows at frame 70). GALLERY
// opens the archives behind the loading dialog first; the margin after it leaves it time on a
// busy machine. Then: Archives, read entry 001 (the last unread one), back to the list and out;
// Music, play track 1 and leave; Memorabilia, two moves and Cancel.
constexpr const char* kWalk = R"(30 Ok
50 Ok
70 Ok
100 Down
110 Down
120 Ok
420 Down
430 Down
440 Ok
470 Ok
490 Cancel
510 Cancel
540 Down
550 Ok
580 Ok
600 Cancel
630 Down
640 Ok
670 Right
680 Down
690 Cancel
)";

// A player past the first start with glossary entry 001 open and unread (every other entry read
// or closed and not unread), the music room open with its first track.
std::string Progress() {
    std::string archive, music;
    for (int i = 0; i < 71; ++i) {
        archive += std::string(i ? "," : "") + (i == 0 ? R"({"isOpen":true,"unread":true})"
                                                       : R"({"isOpen":false,"unread":false})");
    }
    for (int i = 0; i < 25; ++i)
        music += std::string(i ? "," : "") + "{\"isOpen\":" + (i == 0 ? "true" : "false") + "}";
    return R"({"firstStart":{"isOpen":true},"unlockMusic":{"isOpen":true},"archive":[)" + archive +
           "],\"music\":[" + music + "]}";
}

}  // namespace

TEST(CollectionRun, GlossaryMusicRoomAndMemorabiliaFromTheTitlesGalleryList) {
    // The walk goes through the title's gallery list, which comes with the title's template.
    std::string scene;
    ASSERT_TRUE(platform::File::ReadAllText(
        std::string(ADV_SOURCE_DIR) + "/data/scenes/SampleScene.json", scene));
    if (scene.find("\"topMenu\": null") != std::string::npos)
        GTEST_SKIP() << "the title's slot is empty: there is no gallery list to walk from";
    testsupport::TempFolder saves;
    ASSERT_TRUE(platform::File::WriteAllText(saves / "glb", Progress()));
    const PlayerRun run = PlayerRun::Play(
        {"--frames", "740", "--save-dir", saves.Path(), "--trace"}, std::string(kWalk));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected{
        "menu ShowArchiveMenu 8",
        "archive detail 001",
        "archive list",
        "archive award 058 glb",
        "archive return top",
        "menu ShowTopMenu 7",
        "menu ShowMusicMenu 7",
        "music open",
        "music play 0 bgm_01-メインテーマ",
        "music theme bgm_01-メインテーマ",
        "music award 059 glb",
        "music return top",
        "menu ShowTopMenu 8",
        "menu ShowMemorabilia 4",
        "memorabilia rate 3",
        "memorabilia select 001 locked",
        "memorabilia select 002 locked",
        "memorabilia select 008 locked",
        "memorabilia return top",
        "menu ShowTopMenu 9",
    };
    std::vector<std::string> seen;
    for (const std::string& e : run.Events({"menu", "archive", "music", "memorabilia"})) {
        if (e.rfind("menu ShowTopMenu 0", 0) == 0) continue;  // the title at start
        seen.push_back(e);
    }
    EXPECT_EQ(seen, expected) << run.errors;
    // The glossary read and the room played: both memorabilia are in "glb", and the read mark
    // went with the first write.
    std::string text;
    ASSERT_TRUE(platform::File::ReadAllText(saves / "glb", text));
    platform::JsonValue glb;
    std::string error;
    ASSERT_TRUE(platform::Json::Parse(text, glb, error)) << error;
    EXPECT_EQ(glb["memorabilia"][57]["isOpen"], true);
    EXPECT_EQ(glb["memorabilia"][58]["isOpen"], true);
    EXPECT_EQ(glb["archive"][0]["unread"], false);
}
