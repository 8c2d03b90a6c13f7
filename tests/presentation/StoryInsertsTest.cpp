// The story inserts (NumInput, SwitchView, Jail, Sniper), the slide-in banners and the empty
// actor, built in a fresh world and driven directly, as nothing in the story starts them. A
// stand-in for the interpreter counts the hand-backs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/StoryTrace.h"
#include "content/startup/StoryState.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AchievementNotification.h"
#include "presentation/GlossaryNotification.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/Jail.h"
#include "presentation/MySpriteRenderer.h"
#include "presentation/NumInput.h"
#include "presentation/PersonWithMySpriteRenderer.h"
#include "presentation/Sniper.h"
#include "presentation/SwitchView.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

// Counts the inserts' hand-backs, with the frame of each.
class FakeStory final : public Component, public IStoryInsertListener {
public:
    // Stores the frame rather than a bare count, so a test can check both how often an insert
    // handed back (the size) and exactly when (the entries).
    void EndExtra() override { frames.push_back(Time::FrameCount()); }
    std::vector<int64_t> frames;
};

// The texture and the sprite both carry the name, since the tests identify what is on screen by
// comparing a renderer's sprite name.
std::shared_ptr<Sprite> Named(const std::string& name) {
    auto texture = Texture::Create(4, 4);
    texture->SetName(name);
    auto sprite = Sprite::Create(texture, 100);
    sprite->SetName(name);
    return sprite;
}

// The samples are a constant, non-zero level; the content doesn't matter. The name does, because
// the trace reports a played effect as "se" plus the clip's name, as in "se click".
std::shared_ptr<AudioClip> Sound(const std::string& name) {
    const std::vector<float> samples(4800, 0.1f);
    return AudioClip::FromSamples(name, 1, samples);
}

class StoryInserts : public ::testing::Test {
protected:
    // Saves and tables stay unread, so no state from disk reaches a test. The sink is set before
    // any insert is built, so that the trace holds their first lines too.
    void SetUp() override {
        state.RegisterRecords({.readSaves = false, .loadTables = false});
        StoryTrace::SetSink([this](std::string_view line) { trace.emplace_back(line); });
        story = SceneObject::Create("Story")->AddComponent<FakeStory>();
    }
    // The sink captures this fixture. It has to be removed before the members go, because trace is
    // destroyed before world and a late line would land in a dead vector.
    void TearDown() override { StoryTrace::SetSink(nullptr); }

    // Gives the frame of the first line that contains the text. Each line must begin with its
    // frame number: stoll reads those digits and stops at the first other character. Frames are
    // never negative, so -1 can stand for "not traced".
    int64_t FrameOf(std::string_view text) const {
        for (const std::string& line : trace) {
            if (line.find(text) != std::string::npos) return std::stoll(line);
        }
        return -1;
    }
    // Counts matching lines, not matches: a line that holds the text twice adds one. Tests clear
    // trace first when they want the count for a single step of the scenario.
    int Count(std::string_view text) const {
        int n = 0;
        for (const std::string& line : trace)
            n += line.find(text) != std::string::npos;
        return n;
    }

    // The order matters. Members are destroyed from the bottom up, so the world and the components
    // in it go while the mixer and the story state still exist.
    StoryState state;
    Mixer mixer;
    World world;
    std::vector<std::string> trace;
    FakeStory* story = nullptr;
};

class NumInputTest : public StoryInserts {
protected:
    // The object stays inactive while its fields are filled, so the component can't run half
    // wired. InitExtra comes last, because it is what switches the object on and starts the timer
    // sound.
    void SetUp() override {
        StoryInserts::SetUp();
        SceneObject* o = SceneObject::Create("NumInput");
        o->SetActive(false);
        input = o->AddComponent<NumInput>();
        input->adv = story;
        input->audioSourceSingle = SceneObject::Create("Single")->AddComponent<AudioSource>();
        input->audioSourceLoop = SceneObject::Create("Loop")->AddComponent<AudioSource>();
        input->timerSound = Sound("timer");
        input->clickSound = Sound("click");
        input->inputAcceptedSound = Sound("accepted");
        input->correctSound = Sound("correct");
        input->incorrectSound = Sound("incorrect");
        // Sprite d sits at index d and is named after its digit, so Shown() returns the digit
        // itself as text, or "blank" for the base sprite.
        for (int d = 0; d < 10; ++d)
            input->digitSprites.push_back(Named(std::to_string(d)));
        input->digitSpriteBase = Named("blank");
        for (int d = 0; d < NumInput::DIGIT_NUM; ++d) {
            SceneObject* digit = SceneObject::Create("Digit", o);
            RectTransform::Ensure(digit);
            input->digitDisplays.push_back(digit->AddComponent<Image>());
        }
        for (int b = 0; b < 3; ++b) {
            SceneObject* button = SceneObject::Create("Button", o);
            RectTransform::Ensure(button);
            input->buttons.push_back(button->AddComponent<Button>());
        }
        // The tests enter 1 2 2 8 as the right code and 1 2 2 9 as the wrong one, which differs in
        // the last digit only.
        input->code = {1, 2, 2, 8};
        world.Step();
        input->InitExtra();
    }
    std::string Shown(int d) const {
        return input->digitDisplays[static_cast<size_t>(d)]->GetSprite()->Name();
    }
    // Presses the buttons one after another with no step between them, so all the digits arrive in
    // the same frame.
    void Enter(std::initializer_list<int> digits) {
        for (int d : digits)
            input->OnClickNumButton(d);
    }

    NumInput* input = nullptr;
};

TEST_F(NumInputTest, OpensWithTheTimerAndTheFirstDigitBlinking) {
    EXPECT_TRUE(input->Owner()->ActiveSelf());
    EXPECT_EQ(input->audioSourceLoop->Clip()->Name(), "timer");
    EXPECT_TRUE(input->audioSourceLoop->IsPlaying());
    EXPECT_TRUE(input->buttons[0]->Interactable());
    // One frame in four the digit at the cursor is blank; the others show their digit.
    int blank = 0;
    // Eight frames are two full blink periods of four, so exactly two blanks are due at whatever
    // phase the blinking starts.
    for (int f = 0; f < 8; ++f) {
        world.Step();
        blank += Shown(0) == "blank";
        EXPECT_EQ(Shown(1), "0");
    }
    EXPECT_EQ(blank, 2);
}

TEST_F(NumInputTest, AFifthDigitPlaysOnlyTheClickAndDeleteStepsBack) {
    Enter({1, 2, 2, 8});
    EXPECT_EQ(input->Ptr(), 4);
    EXPECT_EQ(Count("se accepted"), 4);
    // Drops the four lines of the digits that were taken, so that the counts below belong to the
    // fifth press alone.
    trace.clear();
    input->OnClickNumButton(5);
    EXPECT_EQ(Count("se click"), 1);
    EXPECT_EQ(Count("se accepted"), 0);
    // The extra digit must neither overwrite the last place nor move the cursor beyond it.
    EXPECT_EQ(input->Nums()[3], 8);
    // With four digits entered none blinks.
    for (int f = 0; f < 4; ++f) {
        // Four frames cover one whole blink period, so a digit that still blinked would be caught
        // blank at least once.
        world.Step();
        EXPECT_EQ(Shown(3), "8");
    }
    // Delete moves the cursor from 4 to 3 and sets the place it now points at back to 0, so the 8
    // is gone.
    input->OnClickDeleteButton();
    EXPECT_EQ(input->Ptr(), 3);
    EXPECT_EQ(input->Nums()[3], 0);
    // Enter does nothing with three digits; delete does nothing with none.
    trace.clear();
    input->OnClickEnterButton();
    EXPECT_FALSE(input->IsChecking());
    for (int i = 0; i < 5; ++i)
        input->OnClickDeleteButton();
    EXPECT_EQ(input->Ptr(), 0);
    // Six clicks are the one Enter and the five deletes, as a refused press clicks too. Only the
    // deletes that took the cursor from 3 to 0 add the accepted sound, hence three.
    EXPECT_EQ(Count("se click"), 6);
    EXPECT_EQ(Count("se accepted"), 3);
}

TEST_F(NumInputTest, ACorrectCodeStopsTheTimerAtOnceAndEndsFiveSecondsAfterTheCheck) {
    Enter({1, 2, 2, 8});
    input->OnClickEnterButton();
    // Taken without a step after the press, so it is the frame from which the length of the check
    // is measured.
    const int64_t entered = Time::FrameCount();
    EXPECT_TRUE(input->IsChecking());
    EXPECT_FALSE(input->buttons[1]->Interactable());
    // While it checks all four digits blink together, one frame blank in four.
    int together = 0;
    for (int f = 0; f < 8; ++f) {
        world.Step();
        const bool allBlank = Shown(0) == "blank" && Shown(1) == "blank" && Shown(2) == "blank" &&
                              Shown(3) == "blank";
        // Looking at the first and last digit is enough here: a frame in which only some digits
        // were blank fails one or other of the two conditions, or is seen by the count of blanks.
        const bool allDigits = Shown(0) == "1" && Shown(3) == "8";
        EXPECT_TRUE(allBlank || allDigits) << f;
        together += allBlank;
    }
    EXPECT_EQ(together, 2);
    // Stops at the very step that traces the result. If the line never comes, FrameOf stays -1 and
    // the distance check below fails instead of the loop running on.
    for (int f = 0; f < 60 && FrameOf("NumInput correct") < 0; ++f)
        world.Step();
    const int64_t correct = FrameOf("NumInput correct");
    // The check lasts 60 frames. One frame either way is allowed, for whether the frame of the
    // press is counted.
    EXPECT_NEAR(static_cast<double>(correct - entered), 60, 1);
    // The timer falls silent with the result, but the clip is taken off the source only when the
    // insert ends, which the last check of this test covers.
    EXPECT_FALSE(input->audioSourceLoop->IsPlaying());
    EXPECT_TRUE(story->frames.empty());
    // Ten frames more than the 300 expected, so the end falls inside the run and a second
    // hand-back shortly after it would show in the size.
    world.StepFrames(310);
    ASSERT_EQ(story->frames.size(), 1u);
    EXPECT_NEAR(static_cast<double>(story->frames[0] - correct), 300, 1);
    EXPECT_FALSE(input->Owner()->ActiveSelf());
    EXPECT_EQ(input->audioSourceLoop->Clip(), nullptr);
}

TEST_F(NumInputTest, AWrongCodeClearsItForAnotherTry) {
    Enter({1, 2, 2, 9});
    input->OnClickEnterButton();
    // Enough for the 60 frames of the check and a few more. By then the entry must be back at its
    // start: cursor 0, digits 0, buttons usable and the timer still running, with nothing handed
    // back.
    world.StepFrames(70);
    EXPECT_EQ(Count("NumInput incorrect"), 1);
    EXPECT_EQ(Count("se incorrect"), 1);
    EXPECT_FALSE(input->IsChecking());
    EXPECT_EQ(input->Ptr(), 0);
    EXPECT_EQ(input->Nums()[3], 0);
    EXPECT_TRUE(input->buttons[2]->Interactable());
    EXPECT_TRUE(input->audioSourceLoop->IsPlaying());
    EXPECT_TRUE(story->frames.empty());
}

class SwitchViewTest : public StoryInserts {
protected:
    // Returns the view still inactive, so the caller decides in which frame the run begins. The
    // number of pictures is open because the run depends on it: five wipes need six of them.
    SwitchView* Make(int pictures) {
        SceneObject* o = SceneObject::Create("SwitchView");
        o->SetActive(false);
        auto* view = o->AddComponent<SwitchView>();
        view->main = story;
        for (int i = 0; i < pictures; ++i)
            view->sp.push_back(Named("picture " + std::to_string(i)));
        view->fore = SceneObject::Create("Fore", o)->AddComponent<SpriteRenderer>();
        view->back = SceneObject::Create("Back", o)->AddComponent<SpriteRenderer>();
        view->fore->SetSharedMaterial(Material::Create("Sprites/Threshold"));
        return view;
    }
};

TEST_F(SwitchViewTest, ZoomsOutWipesFiveTimesZoomsInThenHandsBack) {
    SwitchView* view = Make(6);
    view->Owner()->SetActive(true);
    world.Step();  // its first frame: the run starts and takes its first step
    const int64_t start = FrameOf("SwitchView start");
    ASSERT_GE(start, 0);
    // Read only after the first step, because the view fills it once it runs. It is the material
    // whose threshold the wipes drive.
    Material* mat = view->mat.get();
    ASSERT_NE(mat, nullptr);
    // The step above already took the first of the 60 zoom-out steps, so 59 complete it, at frame
    // start + 59. The view then lies at its neutral place, scale and brightness.
    world.StepFrames(59);  // the zoom-out's 60th step
    EXPECT_FLOAT_EQ(view->Owner()->LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(view->Owner()->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(view->fore->GetColor().r, 1);
    EXPECT_EQ(view->back->GetSprite()->Name(), "picture 1");
    // Wipe k goes from picture k in front to picture k + 1 behind and takes 30 steps: one to set
    // the sprites, then 29 until the threshold is 1. The last wipe, k = 4, needs picture 5.
    for (int k = 0; k < 5; ++k) {
        world.Step();
        EXPECT_EQ(view->fore->GetSprite()->Name(), "picture " + std::to_string(k)) << k;
        EXPECT_EQ(view->back->GetSprite()->Name(), "picture " + std::to_string(k + 1)) << k;
        world.StepFrames(29);
        EXPECT_FLOAT_EQ(mat->GetFloat(SwitchView::ThresholdName), 1) << k;
    }
    // The zoom-in also takes 60 steps, and the back picture darkens to black meanwhile. This is
    // frame start + 269, with the view at its end pose but still active.
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(view->back->GetColor().r, 0);
    EXPECT_FLOAT_EQ(view->Owner()->LocalPosition().y, -557);
    EXPECT_FLOAT_EQ(view->Owner()->LocalScale().x, 6);
    EXPECT_TRUE(story->frames.empty());
    world.Step();
    ASSERT_EQ(story->frames.size(), 1u);
    // The hand-back has a frame of its own after the last zoom step: 60 + 150 + 60 = 270 frames
    // after the start.
    EXPECT_EQ(story->frames[0] - start, 60 + 5 * 30 + 60);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
}

// A run without its sixth picture is given up in its first frame, with a log line and a normal
// hand-back, so the story doesn't hang. The five further steps show that it hands back only once.
TEST_F(SwitchViewTest, FewerThanSixPicturesHandBackAtOnce) {
    testsupport::LogCapture log;
    SwitchView* view = Make(5);
    view->Owner()->SetActive(true);
    world.Step();
    EXPECT_TRUE(log.Contains("SwitchView: 5 pictures"));
    EXPECT_EQ(story->frames.size(), 1u);
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    world.StepFrames(5);
    EXPECT_EQ(story->frames.size(), 1u);
}

// The animated inserts: a clip tied to "start" calls their sound and end methods by events.
TEST_F(StoryInserts, JailAndSniperPullTheirTriggerForOneFrameAndEndByTheirClip) {
    // Both inserts play this one clip of ten frames. Its events call the methods by name, so the
    // test doesn't call ShotSound or EndExtra itself.
    std::string error;
    auto clip = AnimationClip::Parse(
        R"({ "length": 10, "events": [ { "frame": 2, "method": "ShotSound" },
                                       { "frame": 6, "method": "EndExtra" } ] })",
        "Insert", &error);
    ASSERT_NE(clip, nullptr) << error;
    SceneObject* jailObject = SceneObject::Create("Jail");
    auto* jailAnim = jailObject->AddComponent<Animator>();
    jailAnim->AddClip(clip);
    // Ties the trigger to the clip's name, "Insert", as given to Parse. Without it, setting
    // "start" would have no clip to play.
    jailAnim->AddTrigger("start", "Insert");
    auto* jail = jailObject->AddComponent<Jail>();
    jail->adv = story;
    SceneObject* sniperObject = SceneObject::Create("Sniper");
    auto* sniperAnim = sniperObject->AddComponent<Animator>();
    sniperAnim->AddClip(clip);
    sniperAnim->AddTrigger("start", "Insert");
    auto* sniper = sniperObject->AddComponent<Sniper>();
    sniper->adv = story;
    sniper->soundSource = sniperObject->AddComponent<AudioSource>();
    sniper->shotSound = Sound("shot");
    // Both are switched off before the first step, so InitExtra has to activate them as well as
    // pull the trigger.
    jailObject->SetActive(false);
    sniperObject->SetActive(false);
    world.Step();

    jail->InitExtra();
    sniper->InitExtra();
    EXPECT_TRUE(jailObject->ActiveSelf());
    // The trigger is still set in the frame of InitExtra and gone one step later. Left set, it
    // could start the clip again.
    EXPECT_TRUE(jailAnim->GetBool("start"));
    EXPECT_TRUE(sniperAnim->GetBool("start"));
    world.Step();
    EXPECT_FALSE(jailAnim->GetBool("start"));
    EXPECT_FALSE(sniperAnim->GetBool("start"));
    // Four steps since InitExtra, which is past the event on frame 2 and so far enough for the
    // shot to sound.
    world.StepFrames(3);
    EXPECT_TRUE(sniper->soundSource->IsPlaying());
    world.StepFrames(10);
    // Both inserts share one listener, so two entries mean one hand-back each; the trace counts
    // below confirm it by insert.
    EXPECT_EQ(story->frames.size(), 2u);
    EXPECT_FALSE(jailObject->ActiveSelf());
    EXPECT_FALSE(sniperObject->ActiveSelf());
    EXPECT_EQ(Count("insert Jail end"), 1);
    EXPECT_EQ(Count("insert Sniper end"), 1);
}

class BannerTest : public StoryInserts {
protected:
    // The banner starts at x 634, its resting place, and slides 300 to the left, to 334, when
    // shown. It is inactive until its text is set, then takes one step so that it is started
    // before a test calls Show.
    void SetUp() override {
        StoryInserts::SetUp();
        SceneObject* o = SceneObject::Create("Banner");
        RectTransform::Ensure(o);
        o->SetLocalPosition({634, 200, 0});
        SceneObject* label = SceneObject::Create("Text", o);
        RectTransform::Ensure(label);
        text = label->AddComponent<Text>();
        text->SetFontSize(24);
        o->SetActive(false);
        // The tests use the banner only through the SlideInBanner pointer, so they check the
        // slide, count and scroll; the concrete type shows in the trace as "banner achievement".
        banner = o->AddComponent<AchievementNotification>();
        banner->text = text;
        o->SetActive(true);
        world.Step();
    }
    float X() const { return banner->Owner()->LocalPosition().x; }
    // The text's own offset inside the banner, apart from the slide. It is 0 at rest and becomes
    // negative as a long text scrolls left.
    float TextX() const { return RectTransform::Of(text->Owner())->AnchoredPosition().x; }

    SlideInBanner* banner = nullptr;
    Text* text = nullptr;
};

TEST_F(BannerTest, AShortTextNeverScrollsAndLeavesAfterThreeHundredFrames) {
    EXPECT_EQ(text->GetText(), "");
    EXPECT_FLOAT_EQ(X(), 634);  // never shown: where the scene placed it
    banner->Show("思い出の品");
    // Guards the premise: a wider text would hold the count while it scrolled, and the frame
    // numbers below would be off.
    ASSERT_LE(text->PreferredWidth(), SlideInBanner::VisibleWidth);
    world.StepFrames(30);  // it arrives on the 30th step, which counts 1
    EXPECT_FLOAT_EQ(X(), 334);
    EXPECT_FLOAT_EQ(banner->Owner()->LocalPosition().y, 200);
    EXPECT_EQ(banner->FrameCount(), 1);
    // From 1 to 299 at one per step. The next step would make 300, at which the count falls to -1
    // and the banner begins the 30 steps back to 634.
    world.StepFrames(298);
    EXPECT_FLOAT_EQ(TextX(), 0);
    EXPECT_EQ(banner->FrameCount(), 299);
    world.Step();
    EXPECT_EQ(banner->FrameCount(), -1);
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(X(), 634);
    EXPECT_TRUE(FrameOf("banner achievement 思い出の品") >= 0);
}

TEST_F(BannerTest, ALongTextScrollsIntoViewBeforeTheCountGoesOn) {
    banner->Show("とても長いお知らせの文章がここに入ります、最後まで読めるように流れます");
    const float width = text->PreferredWidth();
    ASSERT_GT(width, SlideInBanner::VisibleWidth);
    // The count reaches 120 on the 149th step and is held there while the text scrolls.
    const int scroll = static_cast<int>(std::ceil((width - SlideInBanner::VisibleWidth) / 2));
    // The scroll moves 2 per step and its first step is the 149th, hence the - 1. With a text 101
    // too wide, scroll is ceil(50.5) = 51 and the last scroll step is 30 + 119 + 51 - 1 = 199.
    world.StepFrames(30 + 119 + scroll - 1);
    EXPECT_LE(width + TextX(), SlideInBanner::VisibleWidth);
    // The scroll stops as soon as the text's end is in view, so it overshoots by less than one
    // step of 2; 101 too wide moves 102 and ends 1 inside.
    EXPECT_GT(width + TextX(), SlideInBanner::VisibleWidth - 2);
    EXPECT_EQ(banner->FrameCount(), 119);
    // The count reads 119 after the hold, so 180 steps bring it to 299, and the step after that
    // ends the show as for a short text.
    world.StepFrames(180);
    EXPECT_EQ(banner->FrameCount(), 299);
    world.Step();
    EXPECT_EQ(banner->FrameCount(), -1);
}

TEST_F(BannerTest, ShowDuringAShowRestartsFromWhereItIs) {
    banner->Show("一つ目");
    world.StepFrames(10);
    const float midway = X();
    EXPECT_LT(midway, 634);
    EXPECT_GT(midway, 334);
    // Sets an offset by hand, as if the text had been scrolling, so the check after Show proves
    // that it is put back to 0.
    RectTransform::Of(text->Owner())->SetAnchoredPosition({-30, 0});
    banner->Show("二つ目");
    EXPECT_EQ(banner->FrameCount(), 0);
    EXPECT_FLOAT_EQ(TextX(), 0);
    EXPECT_EQ(text->GetText(), "二つ目");
    world.Step();
    EXPECT_LT(X(), midway);
    EXPECT_EQ(banner->FrameCount(), 0);
    // The slide takes its full 30 steps from the second Show, 1 + 29 here, although less of the
    // way is left. The count stays 0 until it arrives.
    world.StepFrames(29);
    EXPECT_FLOAT_EQ(X(), 334);
    EXPECT_EQ(banner->FrameCount(), 1);
}

}  // namespace

namespace {

// The talking character on a layered renderer: eyes open between blinks of three steps of 1/30 s
// (half, closed, half), a blink every 1 to 4 s; the mouth on frame 3 or 4, frame 5 never.
TEST_F(StoryInserts, ThePersonBlinksAndFlapsItsMouthOnItsLayers) {
    SceneObject* o = SceneObject::Create("Person");
    // Inactive until the layers have their sprites and both components are present, as the person
    // works on the renderer beside it.
    o->SetActive(false);
    auto* layers = o->AddComponent<MySpriteRenderer>();
    layers->baseSprite = Named("body");
    for (int i = 0; i < 6; ++i)
        layers->additionalSprites.push_back(Named("layer"));
    o->AddComponent<PersonWithMySpriteRenderer>();
    o->SetActive(true);
    std::string eyes;  // the eye layer shown, frame by frame
    int mouthChanges = 0, lastMouth = -1;
    // Twelve seconds at 60 frames each, 720 in all, to take in several of the random pauses
    // between blinks.
    for (int f = 0; f < 60 * 12; ++f) {
        world.Step();
        // Layers 0 to 2 are the eyes, open, half and closed, and 3 to 5 the mouth. Exactly one of
        // the eye layers may be on: none would leave a hole, two would overlap.
        int on = 0, shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (layers->SecondsEnabled(i)) {
                ++on;
                shown = i;
            }
        }
        ASSERT_EQ(on, 1) << f;
        // One character per frame, so that lengths and distances in the string are frame counts
        // and a blink can be found by a text search.
        eyes += static_cast<char>('0' + shown);
        const bool m3 = layers->SecondsEnabled(3), m4 = layers->SecondsEnabled(4);
        ASSERT_NE(m3, m4) << f;
        ASSERT_FALSE(layers->SecondsEnabled(5)) << f;
        const int mouth = m3 ? 3 : 4;
        // The -1 keeps the first frame, which has nothing before it, from counting as a change.
        mouthChanges += lastMouth >= 0 && mouth != lastMouth;
        lastMouth = mouth;
    }
    // Each blink is 1, 2, 1 for two frames each, and the eyes stay open 60 to 240 frames
    // between blinks.
    size_t pos = eyes.find("112211");
    ASSERT_NE(pos, std::string::npos) << eyes;
    int blinks = 0;
    while (pos != std::string::npos) {
        ++blinks;
        // Starts behind the six frames of this blink. What lies between the two finds is the pause
        // and must be open eyes throughout, so a partial or misshapen blink is caught as well.
        const size_t next = eyes.find("112211", pos + 6);
        if (next != std::string::npos) {
            const std::string open = eyes.substr(pos + 6, next - pos - 6);
            EXPECT_EQ(open.find_first_not_of('0'), std::string::npos) << open;
            // One frame of slack on either side of 60 and 240, for the rounding of seconds to
            // frames.
            EXPECT_GE(open.size(), 59u);
            EXPECT_LE(open.size(), 241u);
        }
        pos = next;
    }
    EXPECT_GE(blinks, 3);
    // The mouth is drawn anew every 4 frames; a random pick keeps its frame half the time.
    EXPECT_GT(mouthChanges, 30);
    // 720 frames hold 180 draws, and about 90 changes are expected. The wide bounds leave room for
    // chance, yet a mouth that stood still or changed at every frame would fail.
    EXPECT_LT(mouthChanges, 180);
}

}  // namespace
