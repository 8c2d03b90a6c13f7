/*
 * Drives the portraits of the story screen and checks what can be read back from them: slot,
 * sorting order, position, sprites, alpha, eye and mouth frames. Show picks or finds a portrait
 * and makes it current, and the static calls that follow (Fade, Pos, MoveX, Face, SetZ, Hide,
 * Emotion) act on that current one, so their order matters. Fades, moves, blinking and talking
 * advance as the world is stepped. The lip-sync tests add a mixer that runs on the frame clock and
 * a looping tone as the voice. The last test needs no story screen and builds single portraits
 * from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StoryScreenFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

using platform::Vector3;
using Z = Person2::Z;
using Emo = Person2::EmotionMode;

namespace storyscreen {
namespace {

class Portraits : public StoryScreen {
protected:
    // The body table is filled before the base set-up runs, so whatever the base reads from it is
    // already there.
    void SetUp() override {
        // Person 1 in three bodies; persons 2 to 8 in one each.
        bodies[101] = {1, 1, 1, 1};
        bodies[102] = {1, 1, 1, 2};  // same pose and size, other arm
        bodies[103] = {1, 2, 1, 1};  // another pose
        // Body 300 + p belongs to person p, so Show(303) brings up person 3 and Show(308) person
        // 8.
        for (int p = 2; p <= 8; ++p)
            bodies[300 + p] = {p, 1, 1, 1};
        StoryScreen::SetUp();
    }

    // The result is indexed by slot, not by depth: element 0 is the order of the portrait in slot
    // 0, wherever it is drawn.
    std::vector<int> Orders() const {
        std::vector<int> out;
        for (Person2* p : persons)
            out.push_back(p->SortingOrder());
        return out;
    }
    static float BodyAlpha(Person2* p) { return p->BodyRenderer()->GetColor().a; }
};

// The three levels start at 0 (back), 100 (middle) and 200 (front), and the portraits of a level
// are numbered upwards from there without gaps. Raising or moving one therefore renumbers those
// that were above it.
TEST_F(Portraits, SixSlotsTakeTheirPlacesAndSortByLevel) {
    for (int i = 0; i < Person2::Count; ++i) {
        ASSERT_NE(persons[static_cast<size_t>(i)], nullptr) << "slot " << i;
        EXPECT_EQ(persons[static_cast<size_t>(i)]->Owner()->Name(),
                  "Person" + std::to_string(i + 1));
    }
    EXPECT_EQ(Orders(), (std::vector<int>{100, 101, 102, 103, 104, 105}));

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int> orders;
    };
    // The steps build on each other, so a new one must start from the orders of the step before
    // it. In the first, slot 0 goes from 100 to 105 and the five others each drop by one.
    const Step steps[] = {
        {"show person 1: on top of the middle level",
         [] { Person2::Show(101); },
         {105, 100, 101, 102, 103, 104}},
        {"show person 2", [] { Person2::Show(302); }, {104, 105, 100, 101, 102, 103}},
        {"person 2 alone in front",
         [] { Person2::SetZ(Z::Front); },
         {104, 200, 100, 101, 102, 103}},
        {"person 2 alone at the back",
         [] { Person2::SetZ(Z::Back); },
         {104, 0, 100, 101, 102, 103}},
        {"person 1 again: already on top",
         [] { Person2::Show(101); },
         {104, 0, 100, 101, 102, 103}},
        {"person 2 shown again comes back on top of the middle",
         [] { Person2::Show(302); },
         {104, 105, 100, 101, 102, 103}},
        {"person 1 to the front",
         [] {
             // Show must come first, because SetZ moves the current portrait, which is still
             // person 2 at this point.
             Person2::Show(101);
             Person2::SetZ(Z::Front);
         },
         {200, 104, 100, 101, 102, 103}},
        {"person 2 joins it on top",
         [] {
             Person2::Show(302);
             Person2::SetZ(Z::Front);
         },
         {200, 201, 100, 101, 102, 103}},
        {"person 1 raised within the front",
         [] {
             // Person 1 has to end up last within the front level: person 2 closes up from 201 to
             // 200 and person 1 takes 201.
             Person2::Show(101);
             Person2::SetZ(Z::Front);
         },
         {201, 200, 100, 101, 102, 103}},
    };
    for (const Step& s : steps) {
        // The whole list is compared after each step, so a portrait that moved without being asked
        // to fails the test as well.
        s.act();
        EXPECT_EQ(Orders(), s.orders) << s.what;
    }
    EXPECT_EQ(Person2::GetPriorityOffset(Person2::GetPriorityLevel(Z::Back)), 0);
}

// Persons 2 to 7 take slots 0 to 5 in that order, so slot 5 holds person 7 and slot 1 holds person
// 3. Person 8 then finds no slot.
TEST_F(Portraits, TheSeventhPersonOverflowsAndMovesNobodyElse) {
    for (int p = 2; p <= 7; ++p) {
        Person2::Show(300 + p);
        Person2::Fade(0);
        // Each person gets its own x, ten times its number; person 7 stands at 70, which is
        // checked again after the overflow.
        Person2::Pos(10 * p, 0);
    }
    world.Step();
    Person2* sixth = persons[5];
    ASSERT_EQ(Person2::Current(), sixth);

    // The capture lives to the end of the test and its count adds up: 1 after the first overflow,
    // 2 after the second.
    testsupport::LogCapture log;
    Person2::Show(308);
    EXPECT_EQ(log.Count("showstand: buffer overflow"), 1);
    // The rest of that command must not reach the character shown before.
    EXPECT_EQ(Person2::Current(), nullptr);
    // With no current portrait these calls must do nothing. Each would leave a trace in the checks
    // below: another face, another position, an order from 200 on, or a lost person ID.
    Person2::Face(3);
    Person2::Pos(500, 200);
    Person2::MoveX(600, 10);
    Person2::SetZ(Z::Front);
    Person2::Hide(10);
    // Twelve frames outlast both the move and the fade of ten frames, so a call that had reached
    // the sixth portrait would show its full effect by now.
    world.StepFrames(12);
    EXPECT_EQ(sixth->currentPersonID, 7);
    EXPECT_EQ(sixth->currentFaceID, 1);
    EXPECT_EQ(sixth->Owner()->LocalPosition(), Vector3(70, 0, 37));
    EXPECT_LT(sixth->SortingOrder(), 200);

    // A portrait fading out is not free until its fade has ended.
    Person2::Show(303);
    // The fade takes 30 frames. After 29 the slot still counts as taken and person 8 is refused
    // again; one more frame frees slot 1, and the next Show takes it.
    Person2::Hide(30);
    world.StepFrames(29);
    Person2::Show(308);
    EXPECT_EQ(log.Count("showstand: buffer overflow"), 2);
    world.Step();
    Person2::Show(308);
    EXPECT_EQ(Person2::Current(), persons[1]);
    EXPECT_EQ(persons[1]->currentPersonID, 8);
}

// Showing a person who is already on screen has three outcomes: the same body keeps the portrait,
// another arm swaps the body in place, and another pose moves on to a second portrait.
TEST_F(Portraits, ShowReusesSwapsArmsAndHandsAPersonOverToAnotherPose) {
    Person2::Show(101);
    Person2::Fade(0);
    Person2::Pos(100, 40);
    // Only 10 of the 60 frames are stepped, so the move is still under way when Show is called
    // again and has to jump to its target, 300.
    Person2::MoveX(300, 60);
    world.StepFrames(10);
    Person2* first = Person2::Current();
    ASSERT_EQ(first, persons[0]);
    EXPECT_EQ(NameOf(first->BodyRenderer()->GetSprite()), "body 101");
    // The second field of the sprite name is the body ID and the last one the index of the
    // renderer, so the name shows whether the face parts belong to the current body.
    EXPECT_EQ(NameOf(first->EyeRenderers()[2]->GetSprite()), "eye 1/101/1/2");

    // The same body: the move ends at once, nothing else changes.
    Person2::Show(101);
    EXPECT_EQ(Person2::Current(), first);
    EXPECT_EQ(first->Owner()->LocalPosition().x, 300);
    EXPECT_EQ(NameOf(first->BodyRenderer()->GetSprite()), "body 101");

    // Another arm: the body changes in place with no fade, and face 1 comes back.
    Person2::Face(3);
    Person2::Show(102);
    EXPECT_EQ(Person2::Current(), first);
    EXPECT_EQ(NameOf(first->BodyRenderer()->GetSprite()), "body 102");
    // No frame has been stepped since Show, so a body that faded in again would not be opaque
    // here.
    EXPECT_FLOAT_EQ(BodyAlpha(first), 1.0f);
    EXPECT_EQ(first->currentFaceID, 1);
    EXPECT_EQ(NameOf(first->MouthRenderers()[0]->GetSprite()), "mouth 1/102/1/0");

    // Another pose: a second portrait takes over the place, the first fades out over 30 frames.
    first->Owner()->SetLocalPosition({300.7f, -40.2f, 0});
    Person2::Show(103);
    Person2* second = Person2::Current();
    ASSERT_EQ(second, persons[1]);
    EXPECT_EQ(second->Owner()->LocalPosition(), Vector3(300, -40, 37));
    // The person ID goes at once, although the fade still has 30 frames to run. An ID of -1
    // therefore does not mean that the portrait is invisible.
    EXPECT_EQ(first->currentPersonID, -1);
    world.StepFrames(15);
    EXPECT_GT(BodyAlpha(first), 0.0f);
    EXPECT_LT(BodyAlpha(first), 1.0f);
    // The fade ends on frame 30, and in that same frame the renderer is switched off and lets go
    // of its sprite.
    world.StepFrames(15);
    EXPECT_FLOAT_EQ(BodyAlpha(first), 0.0f);
    EXPECT_FALSE(first->BodyRenderer()->Enabled());
    EXPECT_EQ(first->BodyRenderer()->GetSprite(), nullptr);
}

TEST_F(Portraits, BlinkingFollowsTheSeededRandomSource) {
    // Eyes as shown by a visible portrait, frame by frame.
    auto run = [&](uint64_t seed) {
        // Seeding comes before the screen is built, so numbers drawn while the portraits are set
        // up are part of the repeatable sequence too.
        platform::Random::Seed(seed);
        platform::World w;
        platform::SceneObject* r = platform::Template::Load("StoryScreen").Instantiate(nullptr);
        w.Step();
        Person2* p = Person2::Instance(0);
        EXPECT_EQ(p->eyeState, 1);  // the cycle starts on the portrait's first frame
        EXPECT_EQ(p->nextEyeUpdate, 5);
        Person2::Show(101);
        Person2::Fade(0);
        std::vector<int> eyes;
        // The longest cycle is 240 open frames and a blink of 15, 255 together, so 1500 frames
        // hold at least five whole cycles.
        for (int f = 0; f < 1500; ++f) {
            w.Step();
            eyes.push_back(p->ShownEye());
        }
        platform::SceneObject::DestroyImmediate(r);
        return eyes;
    };
    const std::vector<int> eyes = run(7);
    EXPECT_EQ(eyes, run(7));
    EXPECT_NE(eyes, run(8));

    // Each blink shows half, closed, half for five frames each; blinks follow each other after
    // 120 to 240 open frames, or at once (a double blink).
    std::vector<int> gaps;
    size_t i = 0;
    // The recording starts inside the first blink. Skipping to the first open frame keeps that
    // partial blink from being compared with the full pattern.
    while (i < eyes.size() && eyes[i] != 0)
        ++i;
    int open = 0;
    int blinks = 0;
    for (; i < eyes.size(); ++i) {
        if (eyes[i] == 0) {
            ++open;
            continue;
        }
        // A blink cut off by the end of the recording cannot be compared, and copying it would
        // read past the end of the vector.
        if (i + 15 > eyes.size()) break;
        const std::vector<int> blink(eyes.begin() + static_cast<long>(i),
                                     eyes.begin() + static_cast<long>(i) + 15);
        EXPECT_EQ(blink, (std::vector<int>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1}));
        // The open frames before the first counted blink are left out; from the second blink on,
        // the count covers the whole stretch between two blinks.
        if (blinks > 0) gaps.push_back(open);
        ++blinks;
        open = 0;
        // Together with the loop's own increment this moves on by the 15 frames of the blink.
        i += 14;
    }
    // Without enough gaps the loop below would check little or nothing, so the test stops here.
    ASSERT_GE(gaps.size(), 5u);
    bool doubled = false, waited = false;
    for (const int g : gaps) {
        // The two halves of a double blink still have five open frames between them, so 5 is the
        // one short gap allowed; 6 to 119 fails.
        EXPECT_TRUE(g == 5 || (g >= 120 && g <= 240)) << "open for " << g << " frames";
        doubled = doubled || g == 5;
        waited = waited || g >= 120;
    }
    // Seed 7 gives both kinds within the run.
    EXPECT_TRUE(waited);
    EXPECT_TRUE(doubled);
}

// Adds a voice to the portraits. The mixer is updated once per frame from a world hook, so the
// sound moves on in step with the frames and the mouth can be checked frame by frame.
class LipSync : public Portraits {
protected:
    void SetUp() override {
        Portraits::SetUp();
        mixer.UseFrameClock();
        hook = world.AddHook(platform::World::Phase::PreUpdate, [this] { mixer.Update(); });
        // One second of a 440 Hz sine holds 440 whole waves, so the loop joins without a jump and
        // the loudness stays even however long it plays.
        std::vector<float> tone(static_cast<size_t>(platform::AudioClip::SampleRate));
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(2.0f * 3.1415927f * 440.0f * static_cast<float>(i) /
                                      platform::AudioClip::SampleRate);
        clip = platform::AudioClip::FromSamples("tone", 1, tone);
        source = platform::SceneObject::Create("voice")->AddComponent<platform::AudioSource>();
        source->SetClip(clip);
        source->SetLoop(true);
    }
    void TearDown() override {
        // The hook uses this fixture's mixer through the captured pointer, so it is removed before
        // the fixture is taken down.
        world.RemoveHook(hook);
        Portraits::TearDown();
    }
    // Portrait 101 shown at once and a frame on, with the tone playing as speaker 1's voice.
    Person2* ShowSpeaking() {
        Person2::Show(101);
        Person2::Fade(0);
        Person2* p = Person2::Current();
        // The portrait gets one frame on screen before the voice starts, so the frames counted by
        // the tests begin with the voice.
        world.Step();
        source->Play();
        Person2::SetVoice(1, source);
        return p;
    }
    // The mouth frame of the portrait on each of the next n frames.
    std::vector<int> Mouths(Person2* p, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            // The step comes before the reading, so the first entry is the mouth one frame after
            // the call.
            world.Step();
            out.push_back(p->ShownMouth());
        }
        return out;
    }

    platform::Mixer mixer;
    platform::World::HookId hook = 0;
    std::shared_ptr<platform::AudioClip> clip;
    platform::AudioSource* source = nullptr;
};

// The mouth is evaluated every third frame, so four evaluations last 12 frames. The 38 frames are
// 2 before the first evaluation and then three stretches of 12.
TEST_F(LipSync, ASteadyToneOpensHalfThenAlternatesEveryFourEvaluations) {
    Person2* p = ShowSpeaking();
    const std::vector<int> mouths = Mouths(p, 38);
    std::vector<int> expected(2, 0);         // before the first evaluation
    expected.insert(expected.end(), 12, 1);  // evaluations 1 to 4: half open
    expected.insert(expected.end(), 12, 0);  // 5 to 8: closed
    expected.insert(expected.end(), 12, 1);  // 9 to 12: half open again
    EXPECT_EQ(mouths, expected);

    // A voice that stops closes the mouth at once.
    source->Stop();
    EXPECT_EQ(Mouths(p, 1), (std::vector<int>{0}));
}

TEST_F(LipSync, SilenceClosesTheMouthOneStepPerEvaluation) {
    // A playing voice whose peak-to-peak amplitude is 0.005, below 0.01: level under -2.
    std::vector<float> quiet(48000, 0.004f);
    // Even samples are -0.001 and odd ones stay 0.004, which makes the 0.005 from peak to peak.
    // Its base-10 logarithm is about -2.3.
    for (size_t i = 0; i < quiet.size(); i += 2)
        quiet[i] = -0.001f;
    auto faint = platform::AudioClip::FromSamples("faint", 1, quiet);
    Person2* p = ShowSpeaking();
    Mouths(p, 6);  // two evaluations of the tone: half, half
    ASSERT_EQ(p->ShownMouth(), 1);
    // The portrait keeps its link to the source, so changing the clip is enough and SetVoice is
    // not needed again.
    source->SetClip(faint);
    source->Play();
    // Six frames hold two evaluations, enough to get from half open to closed.
    const std::vector<int> mouths = Mouths(p, 6);
    EXPECT_EQ(mouths.back(), 0);
    EXPECT_EQ(p->mouthId, 0);
}

TEST_F(LipSync, VoicesGoToThePortraitsOfTheSpeakerOnly) {
    Person2::Show(101);
    Person2::Fade(0);
    Person2* one = Person2::Current();
    Person2::Show(302);
    Person2::Fade(0);
    Person2* two = Person2::Current();
    Person2::Show(303);
    Person2::Hide(0);
    // This relies on Hide leaving the portrait current; the pointer is used below to check that a
    // hidden portrait gets no voice.
    Person2* hidden = Person2::Current();

    Person2::SetVoice(1, source);
    EXPECT_EQ(one->Voice(), source);
    EXPECT_EQ(two->Voice(), nullptr);
    // Number 99 addresses all the portraits on screen, whoever they show, but not the hidden one.
    Person2::SetVoice(99, source);
    EXPECT_EQ(one->Voice(), source);
    EXPECT_EQ(two->Voice(), source);
    EXPECT_EQ(hidden->Voice(), nullptr);
    // Nobody on screen is person 3, so no portrait receives the voice, and those that had it lose
    // it.
    Person2::SetVoice(3, source);
    EXPECT_EQ(hidden->Voice(), nullptr);
    EXPECT_EQ(one->Voice(), nullptr);
}

TEST_F(Portraits, EmotionsHoldEyesAndMouthAndTheTalkingRoutineRunsOnce) {
    Person2::Show(101);
    Person2::Fade(0);
    Person2* p = Person2::Current();
    world.Step();

    Person2::Emotion(Emo::KeepTalking);
    EXPECT_TRUE(p->IsTalking());
    const auto before = world.RunningRoutineCount();
    Person2::Emotion(Emo::KeepTalking);
    EXPECT_EQ(world.RunningRoutineCount(), before);  // one routine only
    // The routine's pattern, in seconds of game time: closed for 1 s, then half for 0.1 s and
    // open for 0.5 s.
    std::vector<int> mouths;
    // At 60 frames per second the mouth is closed for 60 frames, half open for 6 and open for 30.
    // Frames 50, 62 and 80 lie well inside these three stretches.
    for (int f = 0; f < 100; ++f) {
        world.Step();
        mouths.push_back(p->ShownMouth());
    }
    EXPECT_EQ(mouths[50], 0);
    EXPECT_EQ(mouths[62], 1);
    EXPECT_EQ(mouths[80], 2);

    // Closing the eyes alone keeps the routine.
    Person2::Emotion(Emo::KeepEyesClose);
    EXPECT_TRUE(p->IsTalking());
    // The longest wait between blinks is 240 frames, so 300 would include a blink if blinking went
    // on.
    world.StepFrames(300);
    EXPECT_EQ(p->ShownEye(), 2);  // no blinking while held closed

    // The modes combine as bits. Holding the mouth open conflicts with the talking routine, so
    // this combination ends it, while closed eyes alone did not.
    Person2::Emotion(static_cast<Emo>(static_cast<int>(Emo::KeepEyesClose) |
                                      static_cast<int>(Emo::KeepMouthOpen)));
    EXPECT_FALSE(p->IsTalking());
    world.StepFrames(3);
    EXPECT_EQ(p->ShownMouth(), 2);
    EXPECT_EQ(p->ShownEye(), 2);

    // Talking is started again before each of the three ways to end it, Normal, Hide and Clear, so
    // each is checked by itself.
    Person2::Emotion(Emo::KeepTalking);
    Person2::Emotion(Emo::Normal);
    EXPECT_FALSE(p->IsTalking());
    Person2::Emotion(Emo::KeepTalking);
    Person2::Hide(0);
    EXPECT_FALSE(p->IsTalking());
    Person2::Show(101);
    Person2::Emotion(Emo::KeepTalking);
    Person2::Clear();
    EXPECT_FALSE(p->IsTalking());
    EXPECT_EQ(p->currentPersonID, -1);
}

TEST(PortraitNames, APortraitWhoseNameDoesNotEndInOneToSixIsRefused) {
    platform::World world;
    // Each %s stands for the portrait's name, so the paths to its children fit whatever name is
    // being tried. The loop below fills them in; this is not a printf format.
    const char* kPortrait = R"({ "name": "%s", "components": [
        { "component": "SortingGroup" },
        { "component": "Person2", "sortingGroup": "%s", "body": "%s/B", "face": "%s/B",
          "parts": "%s/B", "mask": "%s/M",
          "eye": ["%s/B", "%s/B", "%s/B"], "mouth": ["%s/B", "%s/B", "%s/B"] } ],
        "children": [ { "name": "B", "components": [ { "component": "SpriteRenderer" } ] },
                      { "name": "M", "components": [ { "component": "SpriteMask" } ] } ] })";
    // The names cover a digit just above the range, one just below it, no digit at all, and the
    // highest that is accepted.
    for (const std::string name : {"Person7", "Person0", "Person", "Person6"}) {
        std::string json = kPortrait;
        // The search starts from the beginning after each replacement and still ends, because the
        // names do not contain %s themselves.
        for (size_t at = json.find("%s"); at != std::string::npos; at = json.find("%s"))
            json.replace(at, 2, name);
        // A new capture for each name keeps the message of a refused one from counting for the
        // next.
        testsupport::LogCapture log;
        platform::SceneObject* made =
            platform::Template::FromJson(json, "portrait").Instantiate(nullptr);
        EXPECT_EQ(made != nullptr, name == "Person6") << name;
        EXPECT_EQ(log.Contains("must have a name that ends in a digit from 1 to 6"),
                  name != "Person6")
            << name;
    }
    // The digit counts from 1 and the slot from 0.
    EXPECT_EQ(Person2::SlotOfName("Person3"), 2);
}

}  // namespace
}  // namespace storyscreen
