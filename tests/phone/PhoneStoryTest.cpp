// The story phone as the script reaches it: named effects through the dispatcher, the passcode
// pad holding the story and jumping it, and the waits the message face shortens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AdvMain2.h"
#include "motion/Vibe.h"
#include "phone/EnterPasscode.h"
#include "phone/LockScreenContents.h"
#include "phone/MailContents.h"
#include "phone/MessageDatabase.h"
#include "phone/PasscodeScreenController.h"
#include "phone/PhoneCallController.h"
#include "phone/PhoneCallIncomingScreen.h"
#include "phone/PhoneCallOption.h"
#include "phone/PhoneMailController.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Key.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"
#include "presentation/effects/Effect.h"
#include "support/LogCapture.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

using platform::Key;
using testsupport::StoryWorld;

namespace {

// Null when no object carries a T; with several, the first in the order of AllObjects wins.
template <class T>
T* FindIn(const platform::World& world) {
    for (platform::SceneObject* o : world.AllObjects())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

// A pad that opens after a call face shows, with a branch for each outcome.
std::string PadStory(const std::string& failure = "pass_ng") {
    // The labels are given before mode=102 opens the pad, which needs them once its code is
    // complete. "after the pad" stands between the opening and both labels, so the story reaches
    // it only when the pad is left without a jump.
    return "*start\n"
           "effect PhoneCall mode=3\n"
           "effect PhoneCall labelName1=\"pass_ok\" labelName2=\"" +
           failure +
           "\"\n"
           "effect PhoneCall mode=102\n"
           "\"after the pad\"\n"
           "*pass_ok\n"
           "\"right\"\n"
           "*pass_ng\n"
           "\"wrong\"\n";
}

class PhoneStory : public ::testing::Test {
protected:
    void Open(const std::string& source,
              std::vector<MessageDatabase> messages = {{"m1", "こんにちは"}}) {
        story = std::make_unique<StoryWorld>(source);
        // The catalogue is filled before the scene is made and the story started, because a
        // script's opening effects run before Open returns and may already look a message up.
        story->state.phoneMessages.messageDatabases = std::move(messages);
        story->MakeScene();
        testsupport::MenuInput::MakeEventSystem();
        story->Start();
        story->Step(2);
    }
    // A frame runs after each key. A test that must see the pad right at a key press calls Tap
    // itself.
    void Keys(std::initializer_list<Key> keys) {
        for (Key k : keys) {
            story->Tap(k);
            story->Step();
        }
    }
    EnterPasscode* Pad() const {
        auto* call = FindIn<PhoneCallController>(story->world);
        return call ? call->passcodeScreen.Get()->enterPasscode.Get() : nullptr;
    }
    std::unique_ptr<StoryWorld> story;
};

}  // namespace

TEST_F(PhoneStory, TheRightCodeContinuesAtTheSuccessLabel) {
    Open(PadStory());
    ASSERT_TRUE(EnterPasscode::selectWait);
    EnterPasscode* pad = Pad();
    ASSERT_NE(pad, nullptr);
    // Nothing runs on while the pad waits, not even when asked to.
    story->Step(30);
    story->adv->Next();
    EXPECT_FALSE(story->Traced("after the pad"));
    // 5 is selected first: 5, down to 8, up twice and right to 3, left to 2.
    Keys({Key::Return, Key::Down, Key::Return, Key::Up, Key::Up, Key::Right, Key::Return,
          Key::Left});
    EXPECT_EQ(pad->EnterCode(), "583");
    // The fourth digit, 2, completes 5832 and decides the pad by itself; no confirming key
    // follows. The wait has ended by the next check, while the jump is looked for only after more
    // frames.
    Keys({Key::Return});
    EXPECT_FALSE(EnterPasscode::selectWait);
    EXPECT_TRUE(pad->unlockScreen.Get()->ActiveSelf());
    EXPECT_TRUE(pad->preventionBg.Get()->ActiveSelf());
    EXPECT_EQ(pad->hideIcons[3].Get()->GetSprite(), pad->hideIconOn) << "the dots stay filled";
    story->Step(3);
    EXPECT_TRUE(story->Traced("passcode right -> pass_ok"));
    EXPECT_TRUE(story->Traced("right"));
    EXPECT_FALSE(story->Traced("after the pad"));
    EXPECT_FALSE(pad->SuccessLabelName()) << "the names are forgotten";
}

TEST_F(PhoneStory, AWrongCodeShakesThePadAndContinuesAtTheFailureLabel) {
    Open(PadStory());
    EnterPasscode* pad = Pad();
    ASSERT_NE(pad, nullptr);
    platform::SceneObject* shaken = pad->vibeParent.Get();
    const platform::Vector3 place = shaken->LocalPosition();
    Keys({Key::Return, Key::Return, Key::Return});
    // Tap is called without the frame that Keys would add, so the checks see the pad just as it
    // refuses the code. That extra frame would also use up part of the shake and shift the counts
    // below.
    story->Tap(Key::Return);  // the fourth digit: 5555
    EXPECT_EQ(pad->EnterCode(), "") << "the dots empty at once";
    EXPECT_EQ(pad->hideIcons[0].Get()->GetSprite(), pad->hideIconOff);
    // This background comes on for a wrong code as it does for a right one; the unlock screen is
    // what tells the two apart.
    EXPECT_TRUE(pad->preventionBg.Get()->ActiveSelf());
    EXPECT_FALSE(pad->unlockScreen.Get()->ActiveSelf());
    EXPECT_EQ(Vibe::ShakenCount(), 1);
    // After 14 frames the shake still runs and after 14 + 2 = 16 it is over, which brackets a
    // length of 15.
    story->Step(14);
    EXPECT_EQ(Vibe::ShakenCount(), 1);
    story->Step(2);
    EXPECT_EQ(Vibe::ShakenCount(), 0) << "a shake of 15 frames";
    EXPECT_EQ(shaken->LocalPosition().x, place.x);
    EXPECT_TRUE(story->Traced("passcode wrong -> pass_ng"));
    EXPECT_TRUE(story->Traced("wrong"));
    EXPECT_FALSE(story->Traced("after the pad"));
}

TEST_F(PhoneStory, CancelTakesBackTheLastDigit) {
    Open(PadStory());
    EnterPasscode* pad = Pad();
    ASSERT_NE(pad, nullptr);
    // 5, 8, 9, Cancel, then 3 and 2: the code is 58 followed by 32.
    Keys({Key::Return, Key::Down, Key::Return, Key::Right, Key::Return});
    EXPECT_EQ(pad->EnterCode(), "589");
    Keys({Key::Escape});
    EXPECT_EQ(pad->EnterCode(), "58");
    EXPECT_EQ(pad->hideIcons[2].Get()->GetSprite(), pad->hideIconOff);
    // Cancel leaves the selection on 9, so going up twice passes 6 to reach 3, and left leads to
    // 2. The code grows from 58 to 5832.
    Keys({Key::Up, Key::Up, Key::Return, Key::Left, Key::Return});
    story->Step(3);
    EXPECT_TRUE(story->Traced("passcode right -> pass_ok"));
    // Cancel with nothing typed does nothing but redraw.
    EXPECT_EQ(pad->OnCancel(0), MenuSe::None);
    EXPECT_EQ(pad->OnChoice(3), MenuSe::None);
}

TEST_F(PhoneStory, ALabelThatNamesNothingDecidesThePadWithoutAJump) {
    testsupport::LogCapture log;
    Open(PadStory("no_such_label"));
    ASSERT_TRUE(EnterPasscode::selectWait);
    // 5555 is wrong, so the failure label is the one used, and here it is the one that does not
    // exist. The wait has to end even so, or the story would hang on a decided pad.
    Keys({Key::Return, Key::Return, Key::Return, Key::Return});
    story->Step(3);
    EXPECT_FALSE(EnterPasscode::selectWait);
    EXPECT_TRUE(log.Contains("names no label of the script"));
    // The story goes on from where the pad held it, never from the top.
    EXPECT_TRUE(story->Traced("after the pad"));
    EXPECT_FALSE(story->Traced("message 1 "));
}

TEST_F(PhoneStory, APadPutAwayWhileItWaitsHoldsTheStoryNoLonger) {
    Open(PadStory());
    ASSERT_TRUE(EnterPasscode::selectWait);
    // What a load or a fast-forward does: the effects are cleared and the faces switched off.
    story->adv->effect.Get()->Clear();
    EXPECT_FALSE(EnterPasscode::selectWait);
    story->adv->Next();
    EXPECT_TRUE(story->Traced("after the pad"));
}

TEST_F(PhoneStory, TheMessageEffectAddsABubbleOnceItsSetIsComplete) {
    // A set is examined when an integer arrives, not when a string does. The first one ends in
    // left=1 and yields its bubble at once; the second ends in fileName and stays open until
    // leader=7 brings the next integer.
    Open(
        "*start\n"
        "effect PhoneMail mode=0\n"
        "effect PhoneMail connection=2 wifi=1 battery=4\n"
        "effect PhoneMail et_t=1\n"
        "effect PhoneMail mailMode=0 icon=15 fileName=\"m1\" left=1\n"
        "effect PhoneMail mailMode=1 icon=3 left=0 fileName=\"m1\"\n"
        "\"between\"\n"
        "effect PhoneMail leader=7\n"
        "\"done\"\n");
    auto* mail = FindIn<PhoneMailController>(story->world);
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->Owner()->ActiveSelf());
    EXPECT_TRUE(PhoneMailController::phoneActive);
    EXPECT_TRUE(mail->lockScreen.Get()->Owner()->ActiveSelf());
    // The icons came with et_t, the last of the four.
    EXPECT_TRUE(mail->et_t.Get()->icon.Get()->Enabled());
    // battery=4 shows images[3]: the script counts the levels from one, the list from zero.
    EXPECT_EQ(mail->battery.Get()->icon.Get()->GetSprite(), mail->battery.Get()->images[3]);
    EXPECT_TRUE(story->Traced("phone mail mode 0"));
    EXPECT_TRUE(story->Traced("phone bubble mail left icon 0 m1")) << "an icon of 13 up is 0";
    // With "left" before "fileName" the second set waits for another integer.
    EXPECT_TRUE(story->Traced("between"));
    EXPECT_FALSE(story->Traced("phone bubble dm"));
    Effect* effect = story->adv->effect.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->mailMode, 1) << "kept for the next integer";
    story->ReadToEnd(200);
    EXPECT_TRUE(story->Traced("phone bubble dm right icon 3 m1"));
    EXPECT_EQ(effect->leader, Effect::UnsetVal) << "an unknown indicator value is dropped";
    EXPECT_EQ(effect->mailMode, Effect::UnsetVal);
    EXPECT_EQ(mail->ThreePointLeader(), nullptr);
}

TEST_F(PhoneStory, EffectClearPutsThePhoneAway) {
    Open(
        "*start\n"
        "effect PhoneCall mode=3\n"
        "effect PhoneCall name=\"ハル\"\n"
        "effect PhoneCall mode=0\n"
        "\"ringing\"\n"
        "effectclear\n"
        "\"gone\"\n");
    auto* call = FindIn<PhoneCallController>(story->world);
    ASSERT_NE(call, nullptr);
    EXPECT_TRUE(call->Owner()->ActiveSelf());
    EXPECT_EQ(call->registeredName.Get()->GetText(), "ハル");
    EXPECT_TRUE(call->incomingScreen.Get()->Owner()->ActiveSelf());
    story->ReadToEnd(200);
    // The face is switched off and not destroyed, which is why the pointer found earlier can still
    // be read for the reset name.
    EXPECT_FALSE(call->Owner()->ActiveSelf());
    EXPECT_EQ(call->registeredName.Get()->GetText(), "UNKNOWN");
}

TEST(PhoneWait, TheMessageFaceShortensWaitsInTheFastModes) {
    struct Case {
        int32_t frame;
        bool phone, nonStop, skip;
        float speed;
        int32_t expected;
    };
    // The rows fix the rule: with the phone up, and either non-stop on or skip on at speed 0.5, a
    // wait shrinks to a fifth. Whole-number division turns 4 into 0, no wait at all, and 35 into
    // 7, which shows that 6 is not a fixed value. The rows that keep 30 frames miss some part of
    // that condition.
    const Case cases[] = {
        {30, true, true, false, 1, 6},      {4, true, true, false, 1, 0},
        {30, true, false, true, 0.5f, 6},   {30, true, false, true, 1, 30},
        {30, false, true, false, 0.5f, 30}, {30, true, false, false, 0.5f, 30},
        {35, true, true, false, 1, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdvMain2::PhoneWaitFrames(c.frame, c.phone, c.nonStop, c.skip, c.speed),
                  c.expected)
            << c.frame << " " << c.phone << c.nonStop << c.skip << " " << c.speed;
    }
}
