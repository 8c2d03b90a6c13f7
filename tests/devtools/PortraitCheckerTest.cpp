/*
 * Tests the portrait viewer in its own scene, and its lip sync separately. The fixture writes
 * small archives, loads the scene, points the enumerator at them and steps until the viewer is
 * ready with slot 0. The viewer tests then call the click handlers and read back sprites, fields
 * and labels; voices advance with the world's steps through a hook that updates the mixer. The lip
 * sync tests need no world: they feed levels or samples straight in and follow the mouth frame,
 * which is passed in and changed in place.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "PortraitFixture.h"
#include "devtools/DevtoolsComponents.h"
#include "devtools/portrait/EnumerateAssets.h"
#include "devtools/portrait/LipSync.h"
#include "devtools/portrait/PortraitChecker.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/LogCapture.h"

using platform::SceneObject;
using Size = PortraitChecker::Size;

namespace {

// Negated, this is the level of complete silence, since the logarithm of zero is minus infinity.
const float kInf = std::numeric_limits<float>::infinity();

// An empty layer reads as "-", so a test can expect a missing picture without handling null.
std::string NameOf(const std::shared_ptr<platform::Sprite>& s) {
    return s ? s->Name() : "-";
}

// The viewer's own scene over the fixture archives, stepped until the viewer has the enumerator.
class PortraitCheckerTest : public ::testing::Test {
protected:
    // Declared before the world and so destroyed after it.
    platform::Mixer mixer;
    platform::World world;
    devtest::PortraitFixture fixture;
    // These three point into the loaded scene and are not owned by the fixture.
    platform::Scene* scene = nullptr;
    PortraitChecker* checker = nullptr;
    EnumerateAssets* assets = nullptr;
    platform::World::HookId hook = 0;

    // The hook captures the fixture, so it is taken off before the fixture's members are
    // destroyed.
    void TearDown() override { world.RemoveHook(hook); }

    void SetUp() override {
        // With the frame clock a voice's progress depends on the number of steps, not on how fast
        // the machine runs. The frame counts in the voice tests rely on this.
        mixer.UseFrameClock();
        // The mixer moves on before the components update, so that within a step they see the
        // voice state of that same frame.
        hook = world.AddHook(platform::World::Phase::PreUpdate, [this] { mixer.Update(); });
        fixture.Write();
        DevtoolsComponents::Register();
        platform::SceneLoader::RegisterScene(
            world, std::string(ADV_SOURCE_DIR) + "/data/scenes/dev/PortraitChecker.json",
            "dev/PortraitChecker");
        // Lives as long as SetUp and supplies the first logged error as the message if the viewer
        // does not become ready.
        testsupport::LogCapture log;
        scene = world.Scenes().LoadAdditive("dev/PortraitChecker");
        ASSERT_NE(scene, nullptr);
        checker = scene->FindRoot("MainCamera")->GetComponent<PortraitChecker>();
        assets = scene->FindRoot("Assets")->GetComponent<EnumerateAssets>();
        ASSERT_NE(checker, nullptr);
        ASSERT_NE(assets, nullptr);
        // Has to come after the load, which creates the enumerator, and before the first step,
        // which lets it begin reading.
        fixture.Point(*assets);
        // The actor number turns 0 when the viewer is ready. It is checked after each step, so the
        // tests begin right at that frame, which the blink check in the first test depends on. The
        // limit of 600 steps turns a stuck load into a failure instead of a hang.
        for (int i = 0; i < 600 && checker->ActorId() != 0; ++i) {
            Step();
            // Time for the archive worker.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_EQ(checker->ActorId(), 0) << (log.Errors().empty() ? "" : log.Errors().front());
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step();
        }
    }
    // The first part of the path names a root of the scene and the rest is looked up below it:
    // "Canvas/Buttons/Voice" takes root "Canvas", then "Buttons/Voice". A path without a slash is
    // the root itself.
    SceneObject* Find(const std::string& path) const {
        const size_t slash = path.find('/');
        SceneObject* root = scene->FindRoot(path.substr(0, slash));
        return slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
    }
    // Reads what the renderer is showing now, whereas the viewer's Eye and Mouth arrays hold the
    // frames it can choose from.
    std::string Sprite(const std::string& path) const {
        return NameOf(Find(path)->GetComponent<platform::SpriteRenderer>()->GetSprite());
    }
    std::string Field(const std::string& path) const {
        return Find(path)->GetComponent<platform::InputField>()->GetText();
    }
    // The texts come in child order, so comparing them checks the order of the buttons as well.
    std::vector<std::string> Labels(const std::string& container) const {
        std::vector<std::string> out;
        for (SceneObject* child : Find(container)->Children())
            out.push_back(child->GetComponentInChildren<platform::Text>(true)->GetText());
        return out;
    }
    platform::InputField* VoiceField() const {
        return Find("Canvas/Buttons/Voice")->GetComponent<platform::InputField>();
    }
    // Steps (at most a second) while voice n is the one last started.
    void StepWhileVoice(int n) {
        for (int i = 0; i < 60 && checker->VoiceNum() == n; ++i)
            Step();
    }
    // The viewer looks at the toggles when a voice ends, so changing them during playback decides
    // what follows that voice.
    void SetToggles(bool next, bool repeat) {
        Find("Canvas/Buttons/Next")->GetComponent<platform::Toggle>()->SetIsOn(next);
        Find("Canvas/Buttons/Repeat")->GetComponent<platform::Toggle>()->SetIsOn(repeat);
    }
};

TEST_F(PortraitCheckerTest, ReadyShowsSlotZeroLargeFrontFaceOneOverTheFixedBackground) {
    EXPECT_EQ(checker->Lms(), Size::Large);
    EXPECT_EQ(checker->BodyId(), 0);
    EXPECT_EQ(checker->EmotionId(), 1);
    EXPECT_EQ(checker->AppendixId(), PortraitChecker::APPENDIX_NONE);
    EXPECT_EQ(Sprite("Portrait/Background"), "bg_01a-自宅_リビング（昼間）");
    EXPECT_EQ(Sprite("Portrait/Body"), "c00_01a1");
    // Array indexes count from 0 and the frame numbers in picture names from 1: index 0 is E01 and
    // index 2 is M03. In the same way eye state 1 shows E02.
    EXPECT_EQ(NameOf(checker->Eye()[0]), "C00_01A_01_E01");
    EXPECT_EQ(NameOf(checker->Mouth()[2]), "C00_01A_01_M03");
    Step();  // the first frame after Ready begins a blink
    EXPECT_EQ(checker->EyeState(), 1);
    EXPECT_EQ(Sprite("Portrait/Eye"), "C00_01A_01_E02");
    EXPECT_EQ(Field("Canvas/Buttons/InfoBody"), "C00_01A1");
    EXPECT_EQ(Field("Canvas/Buttons/InfoFace"), "01");
    EXPECT_EQ(Labels("Canvas/Buttons/BodyLayout"), (std::vector<std::string>{"Front", "Side"}));
    // Faces with a small eye frame 01 in this facing, by name: face 2 stands twice (costumes 1
    // and 2), face 3 although no large picture of it exists.
    EXPECT_EQ(Labels("Canvas/EmotionScrollView/EmotionLayout"),
              (std::vector<std::string>{" 01 ", " 02 ", " 03 ", " 02 "}));
    EXPECT_TRUE(Find("Canvas/Buttons/Parts")->ActiveSelf());
}

// The borrowed slot supplies the picture alone. The name field and the voice names keep the chosen
// slot's own number, as in "C30_01A1" and "30_0001".
TEST_F(PortraitCheckerTest, SlotsWithoutPortraitsBorrowThemButKeepTheirVoices) {
    testsupport::LogCapture log;
    checker->OnClickChgActor(30);
    EXPECT_EQ(Sprite("Portrait/Body"), "c05_01a1");
    EXPECT_EQ(Field("Canvas/Buttons/InfoBody"), "C30_01A1");
    EXPECT_TRUE(checker->PlayVoice(1));  // 30_0001; slot 5 has no voices
    EXPECT_FALSE(checker->PlayVoice(2));
    EXPECT_TRUE(log.Contains("NOT FOUND: 30_0002"));
    // Slots 25 to 42 borrow from the slot 25 below: 25 gives 0, 30 gives 5 and 42 gives 17. The
    // neighbours on both sides, 24 and 43, return themselves.
    EXPECT_EQ(PortraitChecker::GetAgencyActor(25), 0);
    EXPECT_EQ(PortraitChecker::GetAgencyActor(42), 17);
    EXPECT_EQ(PortraitChecker::GetAgencyActor(43), 43);
    EXPECT_EQ(PortraitChecker::GetAgencyActor(24), 24);
}

// Changing the size keeps the face and the part, while changing the body goes back to face 1 and
// no part. The chosen numbers are kept apart from the pictures, so a number may stay chosen
// although its layer is empty.
TEST_F(PortraitCheckerTest, ChoicesKeepOrResetTheFaceAndThePart) {
    checker->OnClickEmotion(2);
    checker->OnClickAppendix(1);
    EXPECT_EQ(NameOf(checker->Appendix()), "C00_01A-parts01_照れ");
    // Face 2 has two eye frames and one mouth frame: nothing of face 1 stays in the arrays.
    EXPECT_EQ(NameOf(checker->Eye()[1]), "C00_01A_02_E02");
    EXPECT_EQ(checker->Eye()[2], nullptr);
    EXPECT_EQ(checker->Mouth()[1], nullptr);

    // A size change keeps both numbers; without a picture of them the layers stay empty.
    checker->OnClickSmall();
    EXPECT_EQ(checker->EmotionId(), 2);
    EXPECT_EQ(checker->AppendixId(), 1);
    // The size is the prefix of the name: C for large, B for medium and none for small.
    EXPECT_EQ(NameOf(checker->Appendix()), "00_01A-parts01_照れ");
    EXPECT_EQ(Sprite("Portrait/Body"), "00_01a1");
    checker->OnClickLarge();
    checker->OnClickAppendix(1);  // the chosen part's button again removes it
    EXPECT_EQ(checker->AppendixId(), PortraitChecker::APPENDIX_NONE);
    EXPECT_EQ(checker->Appendix(), nullptr);
    checker->OnClickAppendix(2);
    checker->OnClickMedium();  // no medium part 2 and no medium side body: shown empty
    EXPECT_EQ(checker->Appendix(), nullptr);
    checker->OnClickBody(1);
    EXPECT_EQ(Sprite("Portrait/Body"), "-");
    EXPECT_EQ(checker->EmotionId(), 1);
    EXPECT_EQ(checker->AppendixId(), PortraitChecker::APPENDIX_NONE);
    // The name is put together from the choices, not taken from a picture, so it is shown although
    // the body layer is empty. Body 1, the side view, appears as the second B.
    EXPECT_EQ(Field("Canvas/Buttons/InfoBody"), "B00_01B1");

    // The chosen slot again changes nothing.
    checker->OnClickLarge();
    // Face 3 on body 1 differs from the starting choice on both counts, so a reset caused by
    // choosing the slot again would show.
    checker->OnClickEmotion(3);
    checker->OnClickChgActor(0);
    EXPECT_EQ(checker->EmotionId(), 3);
    EXPECT_EQ(checker->BodyId(), 1);
}

// A window hides the show/hide button as well, so the panels cannot be toggled behind it.
TEST_F(PortraitCheckerTest, WindowsHideThePanelsAndClosingShowsThemAgain) {
    checker->OnClickShowHide();
    EXPECT_FALSE(Find("Canvas/Buttons")->ActiveSelf());
    checker->OnClickOpenActor();
    EXPECT_EQ(Find("Canvas/ActorWindow/Content")->ChildCount(), 44);
    EXPECT_EQ(Labels("Canvas/ActorWindow/Content")[0], "Heroine");
    EXPECT_FALSE(Find("Canvas/ShowHide")->ActiveSelf());
    checker->OnClickOpenActor();  // made afresh, not added
    EXPECT_EQ(Find("Canvas/ActorWindow/Content")->ChildCount(), 44);
    checker->OnClickCloseActor();
    // Closing the window brings the panels back even though they were hidden by hand before it
    // opened, and the button's text returns to match.
    EXPECT_TRUE(Find("Canvas/Buttons")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/ShowHide")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/ActorWindow")->ActiveSelf());
    EXPECT_EQ(Find("Canvas/ShowHide/Text")->GetComponent<platform::Text>()->GetText(), "＜");

    checker->OnClickOpenAppendix();
    EXPECT_EQ(Labels("Canvas/AppendixWindow/Content"), (std::vector<std::string>{"照れ", "汗"}));
    checker->OnClickCloseAppendix();
    EXPECT_TRUE(Find("Canvas/Config")->ActiveSelf());
}

TEST_F(PortraitCheckerTest, VoiceNumbersStepWithinTheSlotsRange) {
    checker->OnClickChgActor(2);  // voices 3, 5 and 7
    // Steps count over the range from 3 to 7, five numbers. 5 + 12 = 17 is 14 above 3, and 14
    // modulo 5 is 4, giving 7. 5 - 13 = -8 is 11 below 3; the C++ remainder of -11 by 5 would be
    // -1 and lead out of the range, while the true modulo is 4, giving 7 again. A text that is
    // empty, not a number or too large for an int stays as it is.
    struct Case {
        const char* from;
        int vect;
        const char* to;
    } cases[] = {
        {"7", 1, "3"},   {"3", -1, "7"},  {"12", 1, "3"},
        {"12", -1, "7"}, {"4", 1, "5"},   {"5", 12, "7"},
        {"5", -13, "7"},  // a true modulo keeps large steps in range
        {"", 1, ""},     {"1a", 1, "1a"}, {"99999999999", 1, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " by " + std::to_string(c.vect));
        VoiceField()->SetText(c.from);
        checker->OnClickVoiceDelta(c.vect);
        EXPECT_EQ(VoiceField()->GetText(), c.to);
    }
    // A slot without voices puts -1, which play refuses.
    checker->OnClickChgActor(1);
    // A number has to be in the field first, because a text that cannot be read is left alone and
    // would not show the -1.
    VoiceField()->SetText("1");
    checker->OnClickVoiceDelta(1);
    EXPECT_EQ(VoiceField()->GetText(), "-1");
    checker->OnClickPlayVoice();
    EXPECT_FALSE(checker->VoicePlaying());
    VoiceField()->SetText("70000");  // beyond a voice number
    checker->OnClickPlayVoice();
    EXPECT_FALSE(checker->VoicePlaying());
}

// Slot 0 has voices 1 to 3. With Next alone the playback stops after 3, and with Repeat as well it
// goes on from 3 to 1.
TEST_F(PortraitCheckerTest, TheNextVoiceFollowsAndTheLastEndsOrWrapsAround) {
    SetToggles(true, false);
    VoiceField()->SetText("2");
    checker->OnClickPlayVoice();
    ASSERT_TRUE(checker->VoicePlaying());
    int mouthChanges = 0, last = 0;
    // Ends on the step in which the voice number changes, so the checks below see voice 3 just
    // started.
    for (int i = 0; i < 40 && checker->VoiceNum() == 2; ++i) {
        Step();
        mouthChanges += checker->MouthId() != last;
        last = checker->MouthId();
    }
    EXPECT_GT(mouthChanges, 0);  // the tone opens the mouth
    EXPECT_EQ(checker->VoiceNum(), 3);
    EXPECT_EQ(VoiceField()->GetText(), "3");
    // Long enough for voice 3 to finish. The mouth has to be closed afterwards, whatever frame the
    // last evaluation left.
    Step(40);
    EXPECT_FALSE(checker->VoicePlaying());  // 3 is the last one
    EXPECT_EQ(checker->MouthId(), 0);

    SetToggles(true, true);
    // The field still reads 3, so this starts the last voice again and its end tests the wrap.
    checker->OnClickPlayVoice();
    ASSERT_EQ(checker->VoiceNum(), 3);
    StepWhileVoice(3);
    EXPECT_TRUE(checker->VoicePlaying());
    EXPECT_EQ(checker->VoiceNum(), 1);
    EXPECT_EQ(VoiceField()->GetText(), "1");

    // Repeat alone plays the same voice again; both off ends.
    SetToggles(false, true);
    const int64_t started = checker->CommonFrame();
    Step(20);
    EXPECT_EQ(checker->VoiceNum(), 1);
    EXPECT_TRUE(checker->VoicePlaying());
    EXPECT_GT(checker->CommonFrame(), started);
    SetToggles(false, false);
    // Voice 1 runs out within these 20 frames, and with both toggles off nothing replaces it.
    Step(20);
    EXPECT_FALSE(checker->VoicePlaying());
}

// Intervals are kept in frames and shown in seconds: 120 frames read "2.0" and 600 read "10.0".
// The mouth delta is shown in frames. More clicks are made than a bound needs, so the value has to
// stop there and not wrap.
TEST_F(PortraitCheckerTest, TuningButtonsStopAtTheirBoundsAndRewriteTheirTexts) {
    auto text = [&](const char* path) {
        return Find(path)->GetComponent<platform::Text>()->GetText();
    };
    EXPECT_EQ(text("Canvas/Config/BlinkMin"), "2.0");
    EXPECT_EQ(text("Canvas/Config/BlinkMax"), "4.0");
    // The minimum rises from 120 and stops at 240, the current maximum. The two limit each other,
    // so the minimum cannot pass the maximum.
    for (int i = 0; i < 30; ++i)
        checker->OnClickNextEyeBlinkIntervalMin(true);
    EXPECT_EQ(checker->EyeBlinkIntervalMin(), 240);
    checker->OnClickNextEyeBlinkIntervalMax(false);  // not below the minimum
    EXPECT_EQ(checker->EyeBlinkIntervalMax(), 240);
    // With the minimum out of the way the maximum has a fixed upper bound of its own, 600 frames.
    for (int i = 0; i < 100; ++i)
        checker->OnClickNextEyeBlinkIntervalMax(true);
    EXPECT_EQ(checker->EyeBlinkIntervalMax(), 600);
    EXPECT_EQ(text("Canvas/Config/BlinkMax"), "10.0");
    for (int i = 0; i < 100; ++i)
        checker->OnClickNextEyeBlinkIntervalMin(false);
    EXPECT_EQ(checker->EyeBlinkIntervalMin(), 0);
    EXPECT_EQ(text("Canvas/Config/BlinkMin"), "0.0");
    for (int i = 0; i < 100; ++i)
        checker->OnClickEyeBlinkDelta(false);
    // The blink delta stops at 1, so it cannot reach zero.
    EXPECT_EQ(checker->EyeBlinkDelta(), 1);
    for (int i = 0; i < 100; ++i)
        checker->OnClickMouthDelta(true);
    EXPECT_EQ(checker->MouthDelta(), 60);
    EXPECT_EQ(text("Canvas/Config/MouthDelta"), "60");
}

// With equal bounds the random interval can only be 120 frames, which leaves two possible pauses:
// 120, or 5 when a blink follows at once. The seed makes the sequence repeatable.
TEST_F(PortraitCheckerTest, BlinksPauseForTheIntervalOrFollowAtOnceTwoTimesInTen) {
    platform::Random::Seed(7);
    for (int i = 0; i < 20; ++i)
        checker->OnClickNextEyeBlinkIntervalMax(false);  // min = max = 120
    ASSERT_EQ(checker->EyeBlinkIntervalMin(), checker->EyeBlinkIntervalMax());
    // The frame of each blink's end and of the next one's start.
    std::vector<int64_t> pauses;
    int64_t ended = -1;
    int previous = checker->EyeState();
    // A pause averages about 97 frames (0.2 * 5 + 0.8 * 120), so 200 of them take about 19,400
    // frames plus the blinks. The limit of 60,000 leaves ample room and still ends the loop if
    // blinking stops.
    for (int i = 0; i < 60000 && pauses.size() < 200; ++i) {
        Step();
        const int state = checker->EyeState();
        // A blink runs through states 1, 2 and 3 and ends by returning to 0.
        if (previous == 3 && state == 0) ended = checker->CommonFrame();
        // The first blink has no earlier end to measure from; the -1 in "ended" keeps it out of
        // the list.
        if (previous == 0 && state == 1 && ended >= 0)
            pauses.push_back(checker->CommonFrame() - ended);
        previous = state;
    }
    ASSERT_EQ(pauses.size(), 200u);
    int atOnce = 0;
    for (int64_t p : pauses) {
        EXPECT_TRUE(p == 5 || p == 120) << p;
        atOnce += p == 5;
    }
    // With a chance of 0.2, 200 pauses give a mean of 40 and a standard deviation of about 5.7, so
    // both limits lie more than three deviations away.
    EXPECT_GT(atOnce, 20);  // about 40 of 200
    EXPECT_LT(atOnce, 70);
}

// The last two numbers of an image are its x and y. The face lies 130 - 100 = 30 to the right, and
// its y is taken the other way round, 50 - 20 = 30, because picture rows count downwards and the
// scene's y upwards. Swapping the two changes both signs.
TEST(PortraitLayout, CalcGivesTheFacesPlaceOnItsBodyWithYReversed) {
    const PortraitDatabase::Image body{nullptr, 0, 100, 50}, face{nullptr, 0, 130, 20};
    EXPECT_EQ(PortraitChecker::Calc(body, face), platform::Vector2(30, 30));
    EXPECT_EQ(PortraitChecker::Calc(face, body), platform::Vector2(-30, -30));
}

// ---- lip sync ---------------------------------------------------------------------------------

TEST(LipSync, LevelsOpenAndCloseByRiseFallAndTheSilenceFloor) {
    // The silence check goes before the rise: from -2.5 to -2.001 is a rise of almost 0.5, yet the
    // mouth closes. A previous level of minus infinity makes the rise infinite, so a first level
    // above the floor opens the mouth. Closing stops at frame 0.
    struct Case {
        float previous, level;
        int mouth, expected;
    } cases[] = {
        {-1.0f, -0.85f, 1, 2},   // a rise of 0.15 opens one step
        {-0.85f, -1.2f, 1, 0},   // a fall of 0.35 closes one step
        {-1.0f, -0.95f, 1, 1},   // a rise up to 0.1 leaves it
        {-1.0f, -1.2f, 1, 1},    // and a fall up to 0.25
        {-2.5f, -2.0f, 0, 1},    // -2 itself is not silence: the rise decides
        {-2.5f, -2.001f, 1, 0},  // just below it is
        {-1.0f, -kInf, 2, 1},    // silence closes one step
        {-kInf, -1.5f, 0, 1},    // the first evaluation of a voice opens
        {-kInf, -2.5f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.level));
        LipSync s;
        s.VoiceStart();
        // Written after VoiceStart, so that the case's own values stand whatever the start has
        // set.
        s.previousLevel = c.previous;
        // Matches no mouth frame, so the rule that changes a repeated frame stays out of these
        // cases.
        s.previousMouthId = -1;  // no repeat in play
        int mouth = c.mouth;
        s.ApplyLevel(c.level, mouth);
        EXPECT_EQ(mouth, c.expected);
    }
}

// The first level opens the mouth. A frame that has stood for four evaluations is then changed on
// the next, so changes fall at indexes 4, 8 and 12. Without this a held tone would freeze the
// mouth.
TEST(LipSync, ASteadyLevelChangesTheMouthEveryFourEvaluations) {
    LipSync s;
    s.VoiceStart();
    int mouth = 0;
    std::vector<int> frames;
    for (int i = 0; i < 13; ++i) {
        s.ApplyLevel(-1.0f, mouth);
        frames.push_back(mouth);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0}));
    // At the silence floor frame 0 stays.
    LipSync floor;
    floor.VoiceStart();
    mouth = 0;
    for (int i = 0; i < 10; ++i)
        floor.ApplyLevel(-2.0f, mouth);
    // At level -1 the tenth evaluation above gives frame 1; here the mouth stays closed, since
    // this rule does not reopen it at the floor.
    EXPECT_EQ(mouth, 0);
}

// 1024 samples over 200 columns make 5.12 samples a column: sample 5 falls at 0.98 and so in
// column 0, sample 6 at 1.17 in column 1, and sample 1023 at 199.8 in column 199.
TEST(LipSync, ColumnsFoldSamplesAndEvaluationsComeEveryMouthDeltaFrames) {
    LipSync s;
    s.VoiceStart();
    int mouth = 0;
    s.voiceSamples.fill(0.0f);
    s.voiceSamples[5] = 0.5f;     // column 0
    s.voiceSamples[6] = -0.5f;    // column 1
    s.voiceSamples[1023] = 1.0f;  // column 199
    s.mouthDelta = 3;
    // The arguments are the current frame, the voice's start frame and the mouth. An evaluation is
    // due when their difference is a multiple of mouthDelta, here at frames 10 and 13.
    s.Step(10, 10, mouth);  // the start frame counts
    EXPECT_FLOAT_EQ(s.maxDisp[0], 0.5f);
    EXPECT_FLOAT_EQ(s.minDisp[1], -0.5f);
    EXPECT_FLOAT_EQ(s.maxDisp[199], 1.0f);
    EXPECT_FLOAT_EQ(s.value, std::log10(1.5f));
    EXPECT_EQ(mouth, 1);
    // The new samples are in place from frame 11, but the columns keep the old ones until the
    // evaluation at frame 13.
    s.voiceSamples.fill(0.25f);
    s.Step(11, 10, mouth);
    s.Step(12, 10, mouth);
    EXPECT_FLOAT_EQ(s.maxDisp[0], 0.5f);  // not evaluated yet
    s.Step(13, 10, mouth);
    EXPECT_FLOAT_EQ(s.maxDisp[0], 0.25f);
    // Silence: the level is minus infinity, the mouth closes a step per evaluation and no
    // column has a span.
    s.voiceSamples.fill(0.0f);
    // Now each frame is evaluated, so two steps are enough to take the mouth from 2 to 0.
    s.mouthDelta = 1;
    mouth = 2;
    s.Step(14, 10, mouth);
    EXPECT_EQ(mouth, 1);
    s.Step(15, 10, mouth);
    EXPECT_EQ(mouth, 0);
    EXPECT_TRUE(std::isinf(s.value) && s.value < 0);
    for (int i = 0; i < LipSync::LENGTH; ++i)
        EXPECT_EQ(s.maxDisp[static_cast<size_t>(i)], s.minDisp[static_cast<size_t>(i)]);
}

}  // namespace
