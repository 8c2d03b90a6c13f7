/*
 * Runs short scripts through the story player and checks what it did, mostly by searching the
 * trace of events that StoryWorld keeps with their frames. Most tests build a StoryWorld from
 * script text, start it, and then step single frames or read to the end. Others create only the
 * scene and call ComSet and ComJump directly with the values declared in kValues. Results that
 * outlive a command are read from GlobalData, PlayingData, the saved "glb" file and the requests
 * made to the menus. The return to the menus comes after a fade, so those checks first step 61
 * frames.
 */
#include "engine/AdvMain2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/ScenarioKind.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "nameentry/InputNameMenu.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/io/File.h"
#include "platform/ui/Canvas.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/TextWindow2.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

using testsupport::StoryWorld;
using Request = MenuManager::Request;

namespace {

// Turns a declared name into the ID that ComSet and ComJump take. The story that declares it must
// be loaded first. A failed expectation does not stop the test, so the message names the value
// that was not found.
int32_t Storage(std::string_view name) {
    const int32_t id = AssetLoader::GetStorageID(name);
    EXPECT_GT(id, 0) << name;
    return id;
}

int32_t Label(std::string_view name) {
    const int32_t id = AssetLoader::GetLabelID(name);
    EXPECT_GT(id, 0) << name;
    return id;
}

// Looks through the whole list, so other requests before or after the wanted one do not matter.
bool HasRequest(const MenuManager& menus, Request r) {
    for (const Request& q : menus.Requests()) {
        if (q == r) return true;
    }
    return false;
}

// A story whose only content is the values it declares, for calling ComSet and ComJump directly.
constexpr const char* kValues = R"(
declare valuestorage n g_notice_pellam g_notice_tidereach g_notice js_ban_2 g_photo_stillend g_ep_open g_ep_clear g_ep_readed g_all_clear_all g_room_music g_x_stillstart force g_notice_nowhere
*scene_00-01
"only line"
========
*end
)";

// For tests that press a button while the first message waits. Whether the second one appears
// shows if the story went on.
constexpr const char* kTwoMessages = R"(
*scene_00-01
"first"
"second"
jump end
========
*end
)";

}  // namespace

TEST(AdvMain2Waits, AWaitOfNFramesResumesOnTheUpdateAfterTheCountRunsOut) {
    StoryWorld story(R"(
*scene_00-01
wait 0
set after_zero = 1
wait 60
set after_sixty = 1
jump end
========
*end
)");
    story.Start();
    // Even a wait of 0 ends the frame: the command after it may not run during Start.
    EXPECT_FALSE(story.Traced("after_zero"));
    story.Step(70);
    const int64_t applied0 = story.FrameOf("command Wait frame=0");
    const int64_t applied60 = story.FrameOf("command Wait frame=60");
    EXPECT_EQ(story.FrameOf("set after_zero"), applied0 + 1);
    EXPECT_EQ(applied60, applied0 + 1);
    // The 60 frames are counted down first and the script resumes on the next update. If the wait
    // is applied in frame 1, the following set runs in frame 62, well within the 70 steps above.
    EXPECT_EQ(story.FrameOf("set after_sixty"), applied60 + 61);
    EXPECT_TRUE(story.adv->isEnd);
}

// A story insert holds the script until it hands back; nothing in the script starts one, so
// the wait is set here as an insert's start would.
TEST(AdvMain2Waits, AStoryInsertHoldsTheScriptUntilEndExtra) {
    StoryWorld story(R"(
*scene_00-01
set before = 1
wait 0
set after = 1
jump end
========
*end
)");
    story.MakeScene();
    // Creating the scene makes the player the current listener, which is how an insert finds it.
    EXPECT_EQ(IStoryInsertListener::Current(), story.adv);
    story.Start();
    story.Step(2);
    EXPECT_TRUE(story.Traced("set after"));
    story.adv->StartScenario(1);
    story.Step();
    story.adv->extraWait = true;
    // The first run has already traced these same events, so a search for their text would prove
    // nothing. The length of the trace shows whether anything ran during the 30 frames.
    const int64_t held = static_cast<int64_t>(story.trace.size());
    story.Step(30);
    EXPECT_EQ(static_cast<int64_t>(story.trace.size()), held) << "nothing runs while it holds";
    story.adv->EndExtra();
    EXPECT_FALSE(story.adv->extraWait);
    story.Step(3);
    EXPECT_TRUE(story.Traced("insert end"));
    EXPECT_TRUE(story.adv->isEnd);
}

// The left side of the comparison is a sum over stored names that start with the given name. With
// n = 2 and n_more = 3 the sum is 5, so "n == 5" jumps and "n == 2" does not. If no name matches,
// the sum is 0, which is why "n == 0" jumps when only "other" is set.
TEST(AdvMain2Jumps, AnEqualJumpAddsUpTheValuesWhoseNamesBeginWithItsName) {
    struct Case {
        const char* sets;
        const char* condition;
        bool taken;
    };
    // The last three cases expect no jump for the operators >, != and <=, although 9 > 1, 1 != 2
    // and 1 <= 1 hold as arithmetic.
    const std::vector<Case> cases{
        {"set n = 2\nset n_more = 3\n", "n == 5", true},
        {"set n = 2\nset n_more = 3\n", "n == 2", false},
        {"set other = 4\n", "n == 0", true},
        {"set other = 4\n", "n == 4", false},
        {"set n = 9\n", "n > 1", false},
        {"set n = 1\n", "n != 2", false},
        {"set n = 1\n", "n <= 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sets) + c.condition);
        // The missed branch comes first in the script, so it is message 1 and the jump target is
        // message 2. The "jump end" after the miss keeps it from running on into the hit branch.
        StoryWorld story(std::string("*scene_00-01\n") + c.sets + "jump hit if " + c.condition +
                         "\n\"miss\"\njump end\n*hit\n\"hit\"\njump end\n========\n*end\n");
        story.Start();
        story.ReadToEnd();
        EXPECT_EQ(story.Traced("message 2 hit"), c.taken);
        EXPECT_EQ(story.Traced("message 1 miss"), !c.taken);
        EXPECT_TRUE(story.adv->isEnd);
    }
}

TEST(AdvMain2Jumps, AnUnconditionalJumpMovesToTheLabelAndAJumpToEndEndsTheScenario) {
    StoryWorld story(R"(
*scene_00-01
jump scene_00-03
*scene_00-02
"skipped"
*scene_00-03
"landed"
jump end
========
*end
)");
    story.MakeScene();
    // Label IDs count from 1 in script order, so this starts at scene_00-01.
    story.adv->StartScenario(1);
    story.ReadToEnd();
    EXPECT_FALSE(story.Traced("skipped"));
    EXPECT_TRUE(story.Traced("landed"));
    EXPECT_TRUE(story.Traced("end"));
    EXPECT_TRUE(story.adv->isEnd);
    EXPECT_FALSE(story.adv->isAdv);
}

TEST(AdvMain2Jumps, TheTidereachNoticeIsTestedOnlyWhileItsEpisodeIsOpen) {
    StoryWorld story(kValues);
    story.MakeScene();
    // The value already equals the 2 that is compared below, so only the closed episode can keep
    // the first jump from being taken.
    GlobalData::Notice()[5] = 2;
    const int32_t label = Label("scene_00-01");
    story.adv->ComJump(label, Storage("g_notice_tidereach"), AdvMain2::Compare::Equal, 2, false,
                       true);
    EXPECT_TRUE(story.Traced("if g_notice_tidereach == 2: not taken"));
    GlobalData::Episode()[static_cast<size_t>(ScenarioKind::Tidereach)].isOpen = true;
    story.adv->ComJump(label, Storage("g_notice_tidereach"), AdvMain2::Compare::Equal, 2, false,
                       true);
    EXPECT_TRUE(story.Traced("if g_notice_tidereach == 2: taken"));
    // This route's notice is compared without its episode having been opened, so the extra
    // condition does not apply to it.
    GlobalData::Notice()[3] = 7;
    story.adv->ComJump(label, Storage("g_notice_pellam"), AdvMain2::Compare::Equal, 7, false, true);
    EXPECT_TRUE(story.Traced("if g_notice_pellam == 7: taken"));
}

TEST(AdvMain2Values, TheFirstNoticeValueOfARouteStaysAndOnlyItsSetWritesTheProgress) {
    StoryWorld story(kValues);
    story.MakeScene();
    const std::string glb = story.saves / "glb";
    story.adv->ComSet(Storage("g_notice_pellam"), 3);
    EXPECT_EQ(GlobalData::Notice()[3], 3);
    ASSERT_TRUE(platform::File::Exists(glb));
    // The file is removed so that its absence after the second set proves that nothing was saved.
    // The second value, 5, must also leave the stored 3 in place.
    ASSERT_TRUE(platform::File::Delete(glb));
    story.adv->ComSet(Storage("g_notice_pellam"), 5);
    EXPECT_EQ(GlobalData::Notice()[3], 3);
    EXPECT_FALSE(platform::File::Exists(glb));
}

TEST(AdvMain2Values, ProgressNamesOpenEpisodesTheMusicRoomAndStills) {
    StoryWorld story(kValues);
    story.MakeScene();
    auto set = [&](const char* name, int32_t value) { story.adv->ComSet(Storage(name), value); };

    set("g_ep_open", 3);
    set("g_ep_clear", 4);
    set("g_ep_readed", 5);
    set("g_room_music", 1);
    // For these three names the value is the index of the episode and the name selects which of
    // its flags is set.
    EXPECT_TRUE(GlobalData::Episode()[3].isOpen);
    EXPECT_TRUE(GlobalData::Episode()[4].complete);
    EXPECT_TRUE(GlobalData::Episode()[5].readed);
    EXPECT_TRUE(GlobalData::UnlockMusic().isOpen);

    set("g_photo_stillend", 120);
    // Stills are numbered from 1 and stored from 0, so 120 opens index 119. It also opens index
    // 19, and it leaves the first DifStill flag alone, which 117 then sets.
    EXPECT_TRUE(GlobalData::Photo()[119].isOpen);
    EXPECT_TRUE(GlobalData::Photo()[19].isOpen);
    EXPECT_FALSE(GlobalData::DifStill()[0]);
    set("g_photo_stillend", 117);
    EXPECT_TRUE(GlobalData::DifStill()[0]);
    set("g_photo_stillend", 3);
    EXPECT_TRUE(GlobalData::Photo()[2].isOpen);

    // The finale opens only once every second episode of the five characters is complete.
    set("g_all_clear_all", 0);
    EXPECT_FALSE(GlobalData::Episode()[15].isOpen);
    // Episodes 10 to 14 are the five that must be complete; until then the same set leaves episode
    // 15 closed.
    for (int e = 10; e <= 14; ++e)
        GlobalData::Episode()[static_cast<size_t>(e)].complete = true;
    // Earlier sets have written this file, so it is deleted to show that opening the finale saves
    // the progress again.
    ASSERT_TRUE(platform::File::Delete(story.saves / "glb"));
    set("g_all_clear_all", 0);
    EXPECT_TRUE(GlobalData::Episode()[15].isOpen);
    EXPECT_TRUE(platform::File::Exists(story.saves / "glb"));

    // Neither a replay mark nor the skip stop nor a notice name lands in the stored values.
    set("g_x_stillstart", 1);
    set("force", 1);
    // The check covers the progress names set above as well: they change GlobalData, and the value
    // storage stays empty.
    EXPECT_TRUE(PlayingData::CurrentState().valueStorage.Empty());
    const std::string saved = story.SavedFile("glb");
    EXPECT_NE(saved.find("\"unlockMusic\":{\"isOpen\":true"), std::string::npos) << saved;
}

// Each call is just outside what is accepted: an episode index past the list, still 0 where
// numbering starts at 1, a notice with an unknown route or none, and an ID beyond the declared
// names. Called directly, the commands throw; within a running story the player catches and logs
// the error.
TEST(AdvMain2Values, BadProgressValuesAreOutOfRange) {
    StoryWorld story(kValues);
    story.MakeScene();
    EXPECT_THROW(story.adv->ComSet(Storage("g_ep_open"), 29), std::out_of_range);
    EXPECT_THROW(story.adv->ComSet(Storage("g_photo_stillend"), 0), std::out_of_range);
    EXPECT_THROW(story.adv->ComSet(Storage("g_notice_nowhere"), 1), std::out_of_range);
    EXPECT_THROW(story.adv->ComSet(Storage("g_notice"), 1), std::out_of_range);
    EXPECT_THROW(story.adv->ComSet(99, 1), std::out_of_range);
    EXPECT_THROW(story.adv->ComJump(99, 0, AdvMain2::Compare::None, 0, false, true),
                 std::out_of_range);
}

TEST(AdvMain2Values, TheJumpSkipBanFollowsItsStoredValue) {
    StoryWorld story(kValues);
    story.MakeScene();
    story.adv->ComSet(Storage("js_ban_2"), 1);
    // The ban can be read from the player or worked out from a value storage, and the two must
    // agree after each change.
    EXPECT_TRUE(story.adv->JsBan());
    EXPECT_TRUE(AdvMain2::IsJsBan(PlayingData::CurrentState().valueStorage));
    story.adv->ComSet(Storage("js_ban_2"), 0);
    EXPECT_FALSE(story.adv->JsBan());
    EXPECT_FALSE(AdvMain2::IsJsBan(PlayingData::CurrentState().valueStorage));
    // A name with no special meaning goes into the value storage under its own name and can be
    // read back.
    story.adv->ComSet(Storage("n"), 4);
    int32_t n = 0;
    EXPECT_TRUE(PlayingData::CurrentState().valueStorage.TryGetValue("n", n));
    EXPECT_EQ(n, 4);
}

TEST(AdvMain2Errors, AFailingCommandIsLoggedAndDroppedAndTheStoryGoesOn) {
    StoryWorld story(R"(
*scene_00-01
op ComSet 99 1
"after a bad set"
op ComPhoneShow
"after a refused opcode"
bg 1
op ArgFadeIn
"after a misplaced argument"
jump end
========
*end
)");
    testsupport::LogCapture log;
    story.Start();
    story.ReadToEnd();
    EXPECT_TRUE(story.Traced("after a bad set"));
    EXPECT_TRUE(story.Traced("after a refused opcode"));
    EXPECT_TRUE(story.Traced("after a misplaced argument"));
    // Only the misplaced argument is dropped; the background command before it still runs.
    EXPECT_TRUE(story.Traced("command Bg picture=1"));
    // One log entry for each of the three failing commands, so none is reported twice or lost.
    EXPECT_EQ(log.Count("AdvMain2.Next"), 3);
    EXPECT_TRUE(story.adv->isEnd);
}

TEST(AdvMain2Errors, AScriptThatRunsPastItsEndEndsTheScenario) {
    StoryWorld story("*scene_00-01\n\"the last line\"\n");
    story.Start();
    // The last line is on screen and waits for the reader, so the scenario ends only after it has
    // been read.
    EXPECT_FALSE(story.adv->isEnd);
    story.ReadToEnd();
    EXPECT_TRUE(story.Traced("the last line"));
    EXPECT_TRUE(story.Traced("end"));
    EXPECT_TRUE(story.adv->isEnd);
    EXPECT_FALSE(story.adv->isAdv);
    // After the fade to black it returned to the episode page of the story it ended in.
    story.Step(61);
    EXPECT_TRUE(HasRequest(
        *story.menus,
        {"ShowGameStartMenu", static_cast<int32_t>(GameStartMenuButtonKind::Episodes), 0}));
    story.Step(3);
    // The trace line starts with a prefix that ends at the first space. It is cut off so that the
    // comparison does not depend on the frame.
    EXPECT_EQ(story.trace.back().substr(story.trace.back().find(' ') + 1),
              "menu ShowGameStartMenu 1");
}

TEST(AdvMain2Errors, ALoopWithoutAWaitEndsTheScenarioAfterTheCommandLimit) {
    StoryWorld story("*a\nset n = 1\njump a\n========\n*end\n");
    testsupport::LogCapture log;
    // No step follows: the limit must stop the loop within Start itself, or the test would hang
    // here.
    story.Start();
    const std::string reason =
        "no wait in " + std::to_string(AdvMain2::MaxCommandsPerFrame) + " commands";
    EXPECT_TRUE(log.Contains(reason));
    EXPECT_TRUE(story.adv->isEnd);
    EXPECT_FALSE(story.adv->isAdv);
    // Exactly the limit ran, all in the frame the story started in, and then the scenario ended.
    const auto count = [&](std::string_view event) {
        return std::count_if(story.trace.begin(), story.trace.end(), [&](const std::string& l) {
            return l.find(event) != std::string::npos;
        });
    };
    // The loop alternates one set and one jump, so each takes half of the limit.
    EXPECT_EQ(count(" command Set "), AdvMain2::MaxCommandsPerFrame / 2);
    EXPECT_EQ(count(" command Jump "), AdvMain2::MaxCommandsPerFrame / 2);
    const int64_t stopped = story.FrameOf("error AdvMain2.Next: " + reason);
    EXPECT_EQ(stopped, story.FrameOf("command Set"));
    EXPECT_EQ(story.FrameOf(" end"), stopped);
    // After the fade to black it goes back to the menus as any other end does (here the title:
    // no message gave a position in an episode).
    story.Step(61);
    EXPECT_TRUE(HasRequest(*story.menus,
                           {"ShowTopMenu", static_cast<int32_t>(TopMenuButtonKind::GameStart), 0}));
}

TEST(AdvMain2Errors, TheCommandLimitCountsOneFrameAtATime) {
    // More commands than the limit in all, but a wait between them: nothing is stopped.
    std::string run;
    // Three fifths of the limit run on each side of the wait. Together that is more than the
    // limit, but each frame stays below it; a limit of 1000 would give 600 and 600.
    for (int32_t i = 0; i < AdvMain2::MaxCommandsPerFrame * 3 / 5; ++i)
        run += "set n = 1\n";
    StoryWorld story("*scene_00-01\n" + run + "wait 0\n" + run + "\"done\"\njump end\n" +
                     "========\n*end\n");
    testsupport::LogCapture log;
    story.Start();
    story.Step(2);
    EXPECT_TRUE(story.Traced("message 1 done"));
    EXPECT_FALSE(log.Contains("no wait in"));
    EXPECT_FALSE(story.adv->isEnd);
}

TEST(AdvMain2Errors, StartingALabelOutsideTheListStartsNothing) {
    StoryWorld story(kValues);
    story.MakeScene();
    testsupport::LogCapture log;
    // IDs start at 1, so 0 and a negative number lie below the list and 99 lies above it. None of
    // them may throw; each is logged and the player stays idle.
    for (const int32_t id : {0, -2, 99}) {
        story.adv->StartScenario(id);
        EXPECT_FALSE(story.adv->isAdv);
        EXPECT_TRUE(log.Contains("label " + std::to_string(id) + " is not in the label list"));
    }
    story.Step(2);
    // Not even an end event may appear, because no scenario was started.
    EXPECT_TRUE(story.trace.empty());
}

TEST(AdvMain2Scenario, TheEndShowsThePageOfTheEpisodeJustPlayed) {
    struct Case {
        const char* label;
        const char* operation;
        int32_t kind;
    };
    using K = GameStartMenuButtonKind;
    // The number after "scene_" decides the page: 00 leads to the general episode page, 10 and 12
    // to a character's page, 15, 16 and 20 to pages of their own. A label without such a number,
    // as "intro", leads to the title.
    const std::vector<Case> cases{
        {"scene_00-01", "ShowGameStartMenu", static_cast<int32_t>(K::Episodes)},
        {"scene_10-02", "ShowGameStartMenu", static_cast<int32_t>(K::Vardek)},
        {"scene_12-01", "ShowGameStartMenu", static_cast<int32_t>(K::Brisault)},
        {"scene_15-01", "ShowGameStartMenu", static_cast<int32_t>(K::Tidereach)},
        {"scene_16-01", "ShowGameStartMenu", static_cast<int32_t>(K::Emberlay)},
        {"scene_20-01", "ShowGameStartMenu", static_cast<int32_t>(K::Extra)},
        {"intro", "ShowTopMenu", static_cast<int32_t>(TopMenuButtonKind::GameStart)},
    };
    std::string source;
    for (const Case& c : cases) {
        // Every label goes into one script, and each section jumps to the end so that it does not
        // run on into the next label.
        source += std::string("*") + c.label + "\n\"in " + c.label + "\"\njump end\n";
    }
    source += "========\n*end\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StoryWorld story(source);
        story.Start(c.label);
        story.ReadToEnd();
        ASSERT_TRUE(story.adv->isEnd);
        story.Step(61);  // the fade to black
        EXPECT_TRUE(HasRequest(*story.menus, {c.operation, c.kind, 0}));
    }
}

TEST(AdvMain2Messages, TheVariantOfALineThatFitsThePlayersNameIsShown) {
    const char* source = R"(
*scene_00-01
[Vardek] player "Good morning, オルレン."
[Vardek] noplayer "Good morning, （名前）."
jump end
========
*end
)";
    {
        StoryWorld story(source);
        story.Start();
        story.ReadToEnd();
        EXPECT_TRUE(story.Traced("message 1 [Vardek] Good morning, オルレン."));
        EXPECT_FALSE(story.Traced("message 2"));
        // The variant that is passed over still counts as read, although it never appears, while
        // the position stays at the message that was shown.
        EXPECT_TRUE(GlobalData::AlreadyRead()[2]);
        EXPECT_EQ(PlayingData::CurrentState().position, 1);
    }
    {
        StoryWorld story(source);
        // The name has to be set before Start, because the variant is chosen when the script
        // reaches the line. The first block sets no name and gets the line with オルレン.
        GlobalData::SetPlayerName("ミナ");
        story.Start();
        story.ReadToEnd();
        EXPECT_FALSE(story.Traced("message 1"));
        EXPECT_TRUE(GlobalData::AlreadyRead()[1]);
        // The placeholder in the line is replaced by the player's name, and the recorded text
        // below holds the finished line too.
        EXPECT_TRUE(story.Traced("message 2 [Vardek] Good morning, ミナ."));
        EXPECT_EQ(PlayingData::CurrentState().messageText, "Good morning, ミナ.");
        EXPECT_EQ(PlayingData::CurrentState().position, 2);
    }
}

TEST(AdvMain2Messages, AMessageRecordsItsEpisodeTextAndPosition) {
    StoryWorld story(R"(
*scene_00-01
[オルレン] "I am （名前）."
msg "Only for the log." logonly
jump end
========
*end
)");
    story.contents.episodesBasicDatas.resize(2);
    // The scene uses entry 1, hence two entries. The episode text joins the second field and the
    // first, giving "Vardek The Harbour".
    story.contents.episodesBasicDatas[1] = {"The Harbour", "Vardek", "", "", "", "", 1, 5};
    GlobalData::SetPlayerName("ミナ");
    story.Start();
    story.ReadToEnd();
    // The name is replaced for the speaker as well as in the text.
    EXPECT_TRUE(story.Traced("message 1 [ミナ] I am ミナ."));
    EXPECT_FALSE(story.Traced("message 2"));
    const PlayingSaveData& state = PlayingData::CurrentState();
    EXPECT_EQ(state.episodeText, "Vardek The Harbour");
    // A line marked logonly is not shown, yet it still becomes the recorded position and text.
    EXPECT_EQ(state.position, 2);
    EXPECT_EQ(state.messageText, "Only for the log.");
}

TEST(AdvMain2Buttons, SaveWithNothingWaitingDoesNothingAndLoadBeforeAQuickSavePlaysNG) {
    StoryWorld story("*scene_00-01\nwait 600\n\"later\"\n");
    story.Start();
    // Clears what starting the story requested, so that the checks below can compare the whole
    // list.
    story.menus->ClearRequests();
    story.Tap(platform::Key::F2);
    story.Step();
    EXPECT_TRUE(story.menus->Requests().empty());
    EXPECT_FALSE(story.Traced("dialog"));
    // -1 means that no quick save has been made; a position of a message would be 1 or more.
    EXPECT_EQ(story.adv->quickSavePos, -1);
    story.Tap(platform::Key::F1);
    const std::vector<Request> ng{{"PlayMenuSe", static_cast<int32_t>(MenuSe::NG), 0}};
    EXPECT_EQ(story.menus->Requests(), ng);
    EXPECT_TRUE(story.Traced("se NG"));
}

TEST(AdvMain2NameInput, TheStoryWaitsForTheNameEntryAndGoesOnWhenItCloses) {
    StoryWorld story("*scene_00-01\nnameinput\n\"after the name\"\njump end\n========\n*end\n");
    // The screen must be registered before the story starts. Without it the script does not wait,
    // as the next test shows.
    ASSERT_TRUE(platform::SceneLoader::RegisterScene(
        story.world, platform::AssetPaths::Scenes() + "/InputNameScene.json"));
    story.Start();
    EXPECT_TRUE(story.adv->inputNameMenu);
    story.Step(5);
    EXPECT_FALSE(story.Traced("after the name"));
    auto* menu = dynamic_cast<InputNameMenu*>(Global::InputNameMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->InputText(), "オルレン");
    // Confirming the unchanged name leaves at once.
    menu->OnDecide(InputNameMenu::startButtonID);
    // No frame is stepped in between: closing the name entry continues the script within the same
    // call.
    EXPECT_TRUE(story.Traced("after the name"));
    EXPECT_FALSE(story.adv->inputNameMenu);
    story.ReadToEnd();
    EXPECT_NE(story.SavedFile("glb").find("\"playerName\":\"オルレン\""), std::string::npos);
    // The scene itself is gone only after another frame, and with it the global pointer to the
    // menu.
    story.Step();
    EXPECT_EQ(story.world.Scenes().Find(IInputNameMenu::SceneName), nullptr);
    EXPECT_EQ(Global::InputNameMenu(), nullptr);
}

TEST(AdvMain2NameInput, WithoutANameEntryScreenTheStoryDoesNotWait) {
    StoryWorld story("*scene_00-01\nnameinput\n\"after the name\"\njump end\n========\n*end\n");
    testsupport::LogCapture log;
    story.Start();
    // The scene was not registered, so the load fails and is logged, and the script reaches its
    // next message within Start.
    EXPECT_TRUE(story.Traced("after the name"));
    EXPECT_TRUE(log.Contains("InputNameScene"));
}

TEST(AdvMain2Buttons, MenuWhileAMessageWaitsOpensTheInGameMenuAndHoldsTheStory) {
    StoryWorld story(kTwoMessages);
    story.Start();
    story.Step(60);
    story.Tap(platform::Key::Home);
    EXPECT_TRUE(story.adv->menuWait);
    EXPECT_TRUE(HasRequest(*story.menus,
                           {"ShowGameMenu", static_cast<int32_t>(GameMenuButtonKind::Back), 0}));
    EXPECT_TRUE(MenuManager::IsOpenAnyMenu());
    // The story's own input is switched off while the menu is open, so the Return pressed below
    // can't advance the message.
    EXPECT_FALSE(MyInput::Adv().Enabled());
    story.Step();
    story.Tap(platform::Key::Return);
    story.Step(10);
    EXPECT_FALSE(story.Traced("message 2"));
    story.Tap(platform::Key::Escape);
    EXPECT_FALSE(story.adv->menuWait);
    EXPECT_FALSE(MenuManager::IsOpenAnyMenu());
    story.Step();
    story.Tap(platform::Key::Return);
    // The same key that did nothing under the menu now closes the first message.
    EXPECT_FALSE(story.window->msgHideWait);
    EXPECT_TRUE(story.Traced("message 2"));
}

TEST(AdvMain2Buttons, TheOnScreenMenuButtonPressesMenuForOneFrame) {
    StoryWorld story(kTwoMessages);
    story.Start();
    story.Step(60);
    story.adv->OnMenuButtonClick();
    story.Step();
    EXPECT_TRUE(story.adv->menuWait);
    // The click stands in for the Menu button through an override. It must be gone after one
    // frame, or the menu would open again as soon as it was closed.
    EXPECT_FALSE(MyInput::Adv().Menu().Overridden());
}

TEST(AdvMain2Buttons, SaveWhileAMessageWaitsRecordsTheQuickSaveAndLoadThenAsksFirst) {
    StoryWorld story(kTwoMessages);
    testsupport::MenuInput::MakeEventSystem();  // the dialogs take the menu input
    story.Start();
    story.Step(60);
    story.Tap(platform::Key::F2);
    // The quick save keeps the number of the waiting message, here 1.
    EXPECT_EQ(story.adv->quickSavePos, 1);
    EXPECT_TRUE(story.Traced("dialog 0 ok クイックセーブしました"));
    // The confirmation holds the story until it is closed.
    EXPECT_TRUE(story.adv->waitForDialog);
    story.Step();
    // This press answers the dialog and not the message. The flag that holds the story is cleared
    // in the same frame.
    story.Tap(platform::Key::Return);
    EXPECT_TRUE(story.Traced("dialog 0 yes"));
    EXPECT_FALSE(story.adv->waitForDialog);
    story.Step();
    story.Tap(platform::Key::F1);
    // With a quick save present, loading asks first instead of playing the NG sound. The expected
    // text contains a backslash and an n, not a line break.
    EXPECT_TRUE(story.Traced("dialog 1 yesno クイックロードしても\\nよろしいですか？"));
    EXPECT_FALSE(story.Traced("se NG"));
}

TEST(AdvMain2Buttons, AReplayRefusesTheBacklogAndAsksBeforeEndingOnMenu) {
    StoryWorld story(kTwoMessages);
    story.Start();
    story.Step(60);
    // A still ID of 3 is what turns the running story into a replay; the script itself is
    // unchanged.
    story.adv->targetStillID = 3;
    story.Tap(platform::Key::End);
    EXPECT_TRUE(story.Traced("se NG"));
    story.Step();
    story.Tap(platform::Key::Home);
    EXPECT_FALSE(story.adv->menuWait);
    EXPECT_TRUE(story.Traced("dialog 1 yesno シーン再生を終了しても\\nよろしいですか？"));
    // Yes to that question ends the replay and returns to the gallery at the still.
    story.adv->OnDialogResult(true, 1);
    EXPECT_TRUE(story.adv->isEnd);
    story.Step(61);  // the fade to black
    // The last value of the request is the still the replay was started for, so the gallery opens
    // at it.
    EXPECT_TRUE(HasRequest(*story.menus, {"ShowGalleryMenu", 0, 3}));
}

// The factor is the smaller of width / 1280 and height / 720, so the whole canvas fits. For
// 1024x768 these are 0.8 and about 1.07, giving 0.8; for 2400x1080 they are 1.875 and 1.5, giving
// 1.5.
TEST(AdvMain2Screen, TheCanvasesScaleToTheScreensNarrowerSide) {
    StoryWorld story(kTwoMessages);
    story.Start();
    struct Case {
        int width, height;
        float factor;
    };
    for (const Case c : {Case{1024, 768, 0.8f}, Case{2560, 1440, 2.0f}, Case{2400, 1080, 1.5f}}) {
        platform::Screen::SetSize(c.width, c.height);
        // The scale follows the new size on the next frame, so each case needs this step before
        // the check.
        story.Step();
        EXPECT_FLOAT_EQ(story.adv->advUiCanvas->ScaleFactor(), c.factor) << c.width;
    }
    // The screen size is shared by the whole process, so it is put back for the tests that run
    // afterwards. The checks above use EXPECT, so a failure does not skip this line.
    platform::Screen::SetSize(1280, 720);
}
