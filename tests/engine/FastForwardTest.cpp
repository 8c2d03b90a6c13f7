// Restoring to a saved text, skipping read text, replaying a gallery still, and what happens to
// a fast-forward that can never stop: headless runs of the story screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Mask2.h"
#include "presentation/Sound2.h"
#include "presentation/TextWindow2.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

using testsupport::StoryWorld;
using Request = MenuManager::Request;

namespace {

// Long enough for the black fade, the fast-forward and the fade back in.
constexpr int kFastForwardFrames = 150;

int32_t Stored(std::string_view name) {
    int32_t value = 0;
    PlayingData::CurrentState().valueStorage.TryGetValue(name, value);
    return value;
}

// Counts the trace events that hold the text, at most one per event. Callers end a message number
// with a space, so that "message 2 " cannot match a "message 20".
int Count(const StoryWorld& story, std::string_view text) {
    int n = 0;
    for (const std::string& e : story.Events())
        n += e.find(text) != std::string::npos;
    return n;
}

// The frame of the scenario's end (-1 when it has not ended).
int64_t EndFrame(const StoryWorld& story) {
    // A trace line is the frame number, a space and the event, so "412 end" gives 412. The whole
    // event must be "end", which keeps out longer ones that merely begin with it.
    for (const std::string& line : story.trace) {
        const size_t space = line.find(' ');
        if (line.substr(space + 1) == "end") return std::stoll(line.substr(0, space));
    }
    return -1;
}

bool HasRequest(const MenuManager& menus, Request r) {
    for (const Request& q : menus.Requests()) {
        if (q == r) return true;
    }
    return false;
}

// Presses Ok whenever a message waits until the text has been traced.
void ReadUntil(StoryWorld& story, std::string_view text, int maxFrames = 600) {
    bool pressed = false;
    for (int f = 0; f < maxFrames && !story.Traced(text); ++f) {
        // After a press the key stays up for at least one frame, so that the next waiting message
        // gets a new press and not one long hold.
        const bool press = !pressed && story.window->textWait;
        platform::Input::Keys().SetHeld(platform::Key::Return, press);
        story.Step();
        pressed = press;
    }
    // Let one frame see the key released, so that a Tap in the calling test starts from a key that
    // is up.
    platform::Input::Keys().SetHeld(platform::Key::Return, false);
    story.Step();
    // A fatal assertion in a helper leaves the helper alone: the calling test still runs on after
    // this failure.
    ASSERT_TRUE(story.Traced(text)) << text;
}

// Sets flags and clears none, so texts that were already read stay read. A test that needs an
// exact set has to clear the flags first.
void MarkRead(const std::vector<int>& ids) {
    for (int id : ids)
        GlobalData::SetAlreadyRead(id);
}

// Text ids follow the source order, and the choice's caption takes one too: "one" is 1, "two" is
// 2, the choice "a" is 3 and "four" is 4. The messages are therefore 1, 2 and 4.
constexpr const char* kChoiceStory = R"(
declare valuestorage js_ban_2
*scene_00-01
"one"
[Vardek] "two" voice=1,1
select
choice "a" scene_00-02
endselect
*scene_00-02
"four"
jump end
========
*end
)";

}  // namespace

// Saves at text 2, reads on to text 4 while the script changes x and turns the ban on, then loads.
// The load must show text 2 again with the ban off, yet leave x at the 2 it reached later.
TEST(FastForward, QuickLoadRestoresTheSavedTextWithItsBanAndLeavesTheValuesAsTheyAre) {
    StoryWorld story(R"(
declare valuestorage x js_ban_2
*scene_00-01
"one"
"two"
set x = 1
"three"
set x = 2
set js_ban_2 = 1
"four"
jump end
========
*end
)");
    testsupport::MenuInput::MakeEventSystem();
    story.Start();
    ReadUntil(story, "message 2 two");
    story.Step(30);
    story.Tap(platform::Key::F2);
    EXPECT_EQ(story.adv->quickSavePos, 2);
    story.Step();
    story.Tap(platform::Key::Return);  // closes the confirmation
    EXPECT_TRUE(story.Traced("dialog 0 yes"));
    ReadUntil(story, "message 4 four");
    story.Step(30);
    ASSERT_TRUE(story.adv->JsBan());
    ASSERT_EQ(Stored("x"), 2);

    story.Tap(platform::Key::F1);
    EXPECT_TRUE(story.Traced("dialog 1 yesno"));
    story.Step();
    story.Tap(platform::Key::Left);  // No is selected first
    story.Step();
    story.Tap(platform::Key::Return);
    EXPECT_TRUE(story.Traced("dialog 1 yes"));
    // Black, with the story input off, until the restore has run.
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::AllDisabled);
    story.Step(kFastForwardFrames);

    EXPECT_TRUE(story.Traced("fastforward start restore 2"));
    EXPECT_TRUE(story.Traced("fastforward stop target 2"));
    // Once from the reading and once from the restore, which shows the message anew.
    EXPECT_EQ(Count(story, "message 2 two"), 2);
    EXPECT_TRUE(story.window->textWait);
    EXPECT_FALSE(story.adv->waitingJumpSkip);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
    EXPECT_FALSE(story.adv->JsBan());
    EXPECT_EQ(Stored("js_ban_2"), 0);
    // The stored values are not rebuilt: the sets passed by are dropped unapplied.
    EXPECT_EQ(Stored("x"), 2);
    EXPECT_EQ(Count(story, "set x = 1"), 1);
}

// Puts CanExecJumpSkip through its conditions by setting the state it reads before each call. A
// target of -1 asks for a skip, which needs the current and the next text read, no ban and no
// waiting choice. A text id asks for a restore, which passes over those conditions but is still
// refused during a replay or when no label holds the text.
TEST(FastForward, JumpSkipIsRefusedUnlessBothTextsAreReadAndNothingForbidsIt) {
    StoryWorld story(kChoiceStory);
    // Texts count as read until the script has named them: read on until it has.
    story.Start();
    ReadUntil(story, "message 2 ");
    AdvMain2& adv = *story.adv;
    struct Case {
        const char* name;
        std::vector<int> read;
        int32_t target;
        std::string label;
        bool ban, choiceWaits, replay;
        bool allowed;
    };
    const std::vector<Case> cases{
        {"the current text unread", {2}, -1, "scene_00-01", false, false, false, false},
        {"the next text unread", {1}, -1, "scene_00-01", false, false, false, false},
        {"both read", {1, 2}, -1, "scene_00-01", false, false, false, true},
        {"the ban", {1, 2}, -1, "scene_00-01", true, false, false, false},
        {"a choice waits", {1, 2}, -1, "scene_00-01", false, true, false, false},
        {"a replay", {1, 2}, -1, "scene_00-01", false, false, true, false},
        {"a restore, unread and banned", {}, 4, "", true, true, false, true},
        {"a restore during a replay", {}, 4, "", false, false, true, false},
        {"a restore to a text no label holds", {}, 999, "", false, false, false, false},
        {"a label too short for a scene code", {1, 2}, -1, "abc", false, false, false, false},
        {"a scene the script lacks", {1, 2}, -1, "scene_09-09", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start each row with nothing read, since flags set by an earlier row would otherwise
        // remain.
        std::fill(GlobalData::AlreadyRead().begin(), GlobalData::AlreadyRead().end(), false);
        for (int id : c.read)
            GlobalData::SetAlreadyRead(id);
        // Text 1 is the current one in every row, so a read list of {2} leaves the current text
        // unread and {1} leaves the next one unread.
        PlayingData::CurrentState().position = 1;
        adv.jsBan = c.ban;
        ChoiceMenuManager::selectWait = c.choiceWaits;
        // A replay is marked by a still id, and -1 means none. Id 0 is used because it is the
        // lowest that must count as a replay.
        adv.targetStillID = c.replay ? 0 : -1;
        EXPECT_EQ(adv.CanExecJumpSkip(c.target, c.label, false), c.allowed);
    }
    // selectWait is static and would outlive this story. With all three back to their resting
    // values, the refusal below can come only from its target, 999.
    ChoiceMenuManager::selectWait = false;
    adv.targetStillID = -1;
    adv.jsBan = false;

    // A refused fast-forward changes nothing: no fade, the input as it was.
    MyInput::ChangeContext(MyInput::Context::Adv);
    EXPECT_FALSE(adv.ExecJumpSkip(999, "", false));
    EXPECT_TRUE(story.Traced("fastforward refused"));
    EXPECT_FALSE(adv.mask->AnimWait());
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
}

// Texts 1 to 3 are read, so no unread text ends the skip early and it runs as far as the choice.
// The message just before, text 2, has to be on screen by then, or the player would face a choice
// without its question.
TEST(FastForward, ASkipStopsAtAReadChoiceWithTheMessageBeforeItShownAtOnce) {
    StoryWorld story(kChoiceStory);
    story.Start();
    story.Step(5);
    MarkRead({1, 2, 3});
    // Every voice the story starts, from here on.
    std::vector<int32_t> voices;
    Sound2::SetVoiceHandler(
        [&](int32_t person, platform::AudioSource*) { voices.push_back(person); });
    ASSERT_TRUE(story.adv->ExecJumpSkip(-1, "scene_00-01", false));
    story.Step(kFastForwardFrames);
    // Taken off once the run is over, since the handler refers to a vector local to this test.
    Sound2::SetVoiceHandler({});
    EXPECT_TRUE(story.Traced("fastforward start skip scene_00-01 from 1"));
    EXPECT_TRUE(story.Traced("fastforward stop choice"));
    EXPECT_TRUE(ChoiceMenuManager::selectWait);
    ASSERT_NE(story.adv->choice.Get(), nullptr);
    EXPECT_TRUE(story.adv->choice->IsShown());
    // No reveal and no voice: the message comes with animSkip, which the window and the voice
    // both follow.
    EXPECT_TRUE(story.Traced("command Message text=2 name=1 voice=1,1 animskip"));
    EXPECT_TRUE(voices.empty()) << voices.size() << " voices played";
    // The line and its voice are in the backlog, so the voice can still be heard from there.
    ASSERT_NE(story.backlog, nullptr);
    const auto& logs = story.backlog->Logs();
    const auto line =
        std::find_if(logs.begin(), logs.end(), [](const Backlog::Log& l) { return l.textId == 2; });
    ASSERT_NE(line, logs.end());
    EXPECT_EQ(line->voicePersonNo, 1);
    EXPECT_EQ(line->voiceNo, 1);
    EXPECT_FALSE(story.Traced("message 4"));
    ChoiceMenuManager::selectWait = false;
}

// Texts 2 and 3 are two variants of one line, and under the default name the player variant, text
// 2, is the one shown. A restore that asks for 3 must accept 2 in its place, because 3 does not
// come up under this name.
TEST(FastForward, ARestoreToTheCallNoPlayerVariantWithTheDefaultNameLandsOnCallPlayer) {
    StoryWorld story(R"(
*scene_00-01
"zero"
[Vardek] player "Hello, Orlen."
[Vardek] noplayer "Hello, you."
"after"
jump end
========
*end
)");
    story.Start();
    story.Step(5);
    ASSERT_TRUE(story.adv->ExecJumpSkip(3, "", false));
    story.Step(kFastForwardFrames);
    EXPECT_TRUE(story.Traced("fastforward stop target 2"));
    EXPECT_EQ(Count(story, "message 2 "), 1);
    EXPECT_FALSE(story.Traced("message 3 "));
    EXPECT_TRUE(story.window->textWait);
}

// The markers hold the still's id plus one: the replay of still 4 passes the marker with 4, which
// belongs to another still, starts showing at the one with 5 and ends at the end marker with 5.
// That leaves texts 4 and 5 to be shown out of 1 to 6.
TEST(FastForward, AReplayShowsFromItsStartMarkerAndReturnsToTheGalleryAtItsEnd) {
    StoryWorld story(R"(
declare valuestorage g_photo_stillstart g_photo_stillend
*scene_00-01
"outside"
jump end
*scene_00-02
"top of the scene"
set g_photo_stillstart = 4
"another still"
set g_photo_stillstart = 5
"shown first"
"shown second"
set g_photo_stillend = 5
"after the end"
jump end
========
*end
)");
    story.MakeScene();
    // Five entries make 4 the last valid index. Its jumpLabel tells the replay which scene to run
    // from.
    ContentsDatabase::PhotoDatas().resize(5);
    ContentsDatabase::PhotoDatas()[4].jumpLabel = "scene_00-02";
    story.adv->StartStillScene(4);
    story.Step(kFastForwardFrames);
    EXPECT_TRUE(story.Traced("fastforward start replay 4 scene_00-02"));
    EXPECT_TRUE(story.Traced("fastforward stop replay 4"));
    EXPECT_TRUE(story.Traced("message 4 shown first"));
    for (const char* skipped : {"message 1 ", "message 2 ", "message 3 "})
        EXPECT_FALSE(story.Traced(skipped)) << skipped;
    story.ReadToEnd();
    story.Step(70);
    EXPECT_TRUE(story.Traced("message 5 shown second"));
    EXPECT_FALSE(story.Traced("message 6 "));
    // The 4 is the id of the still just replayed, handed back to the gallery.
    EXPECT_TRUE(HasRequest(*story.menus, {"ShowGalleryMenu", 0, 4}));
    EXPECT_EQ(story.adv->targetStillID, -1);
}

// A fast-forward runs behind a black screen, so one that finds no stop must still bring the
// picture back and leave the story in order. Each row accepts the request first and fails only
// while running.
TEST(FastForward, OneThatCanNeverStopFadesInAndEndsTheScenarioSayingWhy) {
    struct Case {
        const char* name;
        const char* source;
        std::vector<int> read;
        int32_t target;
        const char* why;
    };
    // Target 3 is the caption of the choice, which never comes as a message. The second script
    // simply runs out, having no end label. The third jumps back to its own start with every text
    // read, so nothing but the limit on commands can end it.
    const std::vector<Case> cases{
        {"a restore whose target text never comes",
         kChoiceStory,
         {},
         3,
         "the target text never came"},
        {"a skip that runs past the script's end",
         "*scene_00-01\n\"one\"\n\"two\"\n\"three\"\n",
         {1, 2, 3},
         -1,
         "the script ended before a stop"},
        {"a skip round a loop of read text",
         "*scene_00-01\n\"one\"\n\"two\"\njump scene_00-01\n========\n*end\n",
         {1, 2},
         -1,
         "no stop in 2000000 commands"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryWorld story(c.source);
        testsupport::LogCapture log;
        story.Start();
        story.Step(5);
        MarkRead(c.read);
        ASSERT_TRUE(story.adv->ExecJumpSkip(c.target, "scene_00-01", false));
        // Longer than the other runs, 150 + 90 = 240 frames, because the fade-in and the
        // scenario's end after it have to fit in behind the stop.
        story.Step(kFastForwardFrames + 90);
        const std::string stop = std::string("fastforward stop ") + c.why;
        EXPECT_TRUE(story.Traced(stop));
        EXPECT_TRUE(log.Contains(c.why));
        // The screen faded back in before the scenario ended.
        EXPECT_GE(EndFrame(story), story.FrameOf(stop) + 60);
        EXPECT_TRUE(story.adv->isEnd);
        EXPECT_FALSE(story.adv->waitingJumpSkip);
        EXPECT_EQ(story.adv->jumpType, AdvMain2::JumpType::NoJump);
        // Either menu counts as the way out; the test does not fix which one is asked for.
        EXPECT_TRUE(HasRequest(*story.menus, {"ShowTopMenu", 0}) ||
                    HasRequest(*story.menus, {"ShowGameStartMenu", 1}));
    }
}

// Texts 1 to 3 are read and text 4, "right", is not, so the skip stops there if it takes the jump.
// The condition must see route as 1 although that set is still parked; otherwise the skip would
// run through the read text "wrong" to the end.
TEST(FastForward, ASkipTakesTheBranchReadingWouldTakeWithTheSetsBeforeTheJump) {
    StoryWorld story(R"(
declare valuestorage route
*scene_00-01
"one"
"two"
set route = 1
jump scene_00-03 if route == 1
*scene_00-02
"wrong"
jump end
*scene_00-03
"right"
jump end
========
*end
)");
    story.Start();
    story.Step(5);
    MarkRead({1, 2, 3});
    ASSERT_TRUE(story.adv->ExecJumpSkip(-1, "scene_00-01", false));
    story.Step(kFastForwardFrames);
    EXPECT_TRUE(story.Traced("jump scene_00-03 if route == 1: taken"));
    EXPECT_TRUE(story.Traced("fastforward stop unread 4"));
    EXPECT_TRUE(story.Traced("message 4 right"));
    // The set itself was parked and applied at the stop.
    EXPECT_EQ(Stored("route"), 1);
}
