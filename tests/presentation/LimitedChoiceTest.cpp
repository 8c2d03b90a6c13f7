// The timed choice on the real story scene: its buttons, the countdown sound, the number and the
// ring, the pause under the backlog and the menus, deciding and running out of time.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/AdvMain2.h"
#include "engine/GameComponents.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/LimitGauge.h"
#include "presentation/LimitedChoice.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

// The time-out entry comes first in the script: the buttons show the other two.
std::string Story(int seconds) {
    return "*scene_00-01\ntimedselect " + std::to_string(seconds) +
           "\nchoice \"黙っている\" scene_00-03 delay=1\nchoice \"答える\" scene_00-02\n"
           "choice \"逃げる\" scene_00-03\nendselect\n*scene_00-02\n\"答えた。\"\njump end\n"
           "*scene_00-03\n\"黙った。\"\njump end\n========\n*end\n";
}

class LimitedChoiceTest : public ::testing::Test {
protected:
    void Open(int seconds) {
        ChoiceMenuManager::selectWait = false;
        story.reset();
        story = std::make_unique<testsupport::StoryWorld>(Story(seconds));
        GameComponents::Register();
        events = testsupport::MenuInput::MakeEventSystem();
        story->MakeScene();
        manager = story->global.choiceMenu.Get();
        ASSERT_NE(manager, nullptr);
        story->Start();
        choice = manager->Owner()->GetComponentInChildren<LimitedChoice>();
        ASSERT_NE(choice, nullptr);
        // Clips of their own, in case this build has no built-in sounds: a second of silence
        // each, so that they end and play again while the choice waits.
        const std::vector<float> second(platform::AudioClip::SampleRate, 0.0f);
        choice->shortCountDown = platform::AudioClip::FromSamples("short", 1, second);
        choice->longCountDown = platform::AudioClip::FromSamples("long", 1, second);
        story->Step(2);
        gauge = manager->Owner()->GetComponentInChildren<LimitGauge>();
        ASSERT_NE(gauge, nullptr);
    }
    void TearDown() override { ChoiceMenuManager::selectWait = false; }

    platform::Text* Label(size_t i) const {
        return choice->limitedButtons[i]->Owner()->Find("Text")->GetComponent<platform::Text>();
    }
    std::string Number() const { return gauge->timeText->GetText(); }
    float Segment(size_t k) const { return gauge->aroundChildren[k]->GetColor().a; }
    platform::AudioSource* Countdown() const { return LimitedChoice::CountdownSource(); }
    bool CountdownPlaying() const {
        platform::AudioSource* s = Countdown();
        return s && s->IsPlaying() && choice->HoldsCountdown(s);
    }

    // The sources play on it; it outlives the story.
    platform::Mixer mixer;
    std::unique_ptr<testsupport::StoryWorld> story;
    platform::EventSystem* events = nullptr;
    ChoiceMenuManager* manager = nullptr;
    LimitedChoice* choice = nullptr;
    LimitGauge* gauge = nullptr;
};

TEST_F(LimitedChoiceTest, ButtonsShowTheEntriesThatAreNotTheTimeOutAndReportTheirOwn) {
    Open(8);
    EXPECT_TRUE(ChoiceMenuManager::selectWait);
    EXPECT_EQ(choice->limitFrame, 480);
    EXPECT_EQ(Label(0)->GetText(), "答える");
    EXPECT_EQ(Label(1)->GetText(), "逃げる");
    EXPECT_FALSE(choice->limitedButtons[2]->Owner()->ActiveSelf()) << "the time-out has none";
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    story->Step(30);
    events->SetSelectedGameObject(choice->limitedButtons[0]->Owner());
    story->Tap(Key::Return);
    EXPECT_TRUE(manager->IsDecided());
    EXPECT_FALSE(CountdownPlaying()) << "deciding stops the countdown";
    story->Step(120);
    EXPECT_TRUE(story->Traced("choice ComJump(scene_00-02, 0, None, 0, true, true)"));
    EXPECT_TRUE(story->Traced("message 4 答えた。"));
    EXPECT_FALSE(ChoiceMenuManager::selectWait);
    EXPECT_FALSE(manager->IsShown());
    // The backlog holds the chosen text in place of the open choice.
    ASSERT_FALSE(story->backlog->Logs().empty());
    EXPECT_EQ(story->backlog->Logs()[0].textId, -2);
}

TEST_F(LimitedChoiceTest, TheCountdownClipFollowsTheLimit) {
    struct Case {
        int seconds;
        bool shortClip;
    };
    for (const Case c : {Case{10, true}, Case{11, false}}) {
        Open(c.seconds);
        ASSERT_NE(Countdown(), nullptr);
        ASSERT_TRUE(choice->shortCountDown && choice->longCountDown);
        EXPECT_EQ(Countdown()->Clip().get(),
                  (c.shortClip ? choice->shortCountDown : choice->longCountDown).get())
            << c.seconds;
        EXPECT_TRUE(CountdownPlaying());
    }
}

TEST_F(LimitedChoiceTest, TheCountdownIsSilentOnceTheChoiceIsHiddenFromOutside) {
    Open(8);
    ASSERT_TRUE(CountdownPlaying());
    manager->HideImmediately();  // as a fast-forward does
    story->Step(2);
    EXPECT_FALSE(CountdownPlaying());
    Open(8);
    ASSERT_TRUE(CountdownPlaying());
    story->adv->ResetAll(false, false);
    story->Step(2);
    EXPECT_FALSE(CountdownPlaying());
}

TEST_F(LimitedChoiceTest, TheNumberTheRingAndTheSoundPauseUnderTheBacklog) {
    Open(8);
    // The gauge waits 20 frames, then the number counts down a second at a time and one of the
    // 12 segments starts to light every 480 / 12 = 40 frames.
    ASSERT_EQ(gauge->aroundChildren.size(), 12u);
    EXPECT_EQ(LimitGauge::SegmentFrames(480, 12), 40);
    story->Step(19 + 1);  // the first segment lights at the countdown's start
    EXPECT_EQ(Number(), "8");
    story->Step(39);
    EXPECT_EQ(story->FrameOf("choice ring 1") - story->FrameOf("choice ring 0"), 40);
    story->Step(30);
    EXPECT_EQ(Number(), "7");
    const float lighting = Segment(1);
    EXPECT_GT(lighting, 0);
    EXPECT_LT(lighting, 1);

    story->Tap(Key::End);
    ASSERT_TRUE(story->backlog->IsShown());
    story->Step(200);
    EXPECT_EQ(Number(), "7");
    EXPECT_FALSE(story->Traced("choice ring 3"));
    EXPECT_FALSE(Countdown()->IsPlaying());
    EXPECT_TRUE(choice->HoldsCountdown(Countdown()));
    EXPECT_FLOAT_EQ(Segment(1), 1) << "a lighting segment goes on fading in";

    story->Tap(Key::Escape);
    story->Step(2);
    EXPECT_TRUE(CountdownPlaying());
    story->Step(60);
    EXPECT_EQ(Number(), "6");
}

TEST_F(LimitedChoiceTest, RunningOutOfTimeReportsTheTimeOutEntry) {
    Open(2);
    story->Step(20 + 120 + 2);
    EXPECT_EQ(Number(), "0");
    EXPECT_TRUE(story->Traced("choice timeout 0"));
    EXPECT_TRUE(choice->timeOut);
    story->Step(120);
    EXPECT_TRUE(story->Traced("choice ComJump(scene_00-03, 0, None, 0, true, true)"));
    EXPECT_TRUE(story->Traced("黙った。"));
    EXPECT_FALSE(story->Traced("答えた。"));
}

TEST(LimitGaugeSegments, MoreSegmentsThanFramesTakeAFrameEach) {
    EXPECT_EQ(LimitGauge::SegmentFrames(480, 12), 40);
    EXPECT_EQ(LimitGauge::SegmentFrames(5, 12), 1);
    EXPECT_EQ(LimitGauge::SegmentFrames(0, 12), 1);
}

}  // namespace
