// The call face and what both faces share, driven as the named-effect dispatcher drives them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "motion/Easing.h"
#include "phone/OtherScreenContents.h"
#include "phone/PasscodeScreenController.h"
#include "phone/PhoneAlphaMotion.h"
#include "phone/PhoneCallCallingScreen.h"
#include "phone/PhoneCallController.h"
#include "phone/PhoneCallIncomingScreen.h"
#include "phone/PhoneCallOption.h"
#include "phone/PhoneMotion.h"
#include "phone/PhoneRectMotion.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MenuInput.h"

using platform::SceneObject;

namespace {

// Drives the call face through its controller and its alpha motion, stepping the world frame by
// frame, and reads the result back from active flags, texts, sprites and the group's alpha. SetUp
// instantiates the face under a canvas and lets one frame pass. SwitchScreen picks the screens
// while a fade runs on its own in the alpha motion, so the two can overlap. A ring leaves a flag,
// read with Incoming, that decides how the next answer behaves, so the order of SwitchScreen calls
// matters. One test leaves the face out and steps the position motion alone.
class PhoneCallFace : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* canvas = testsupport::MenuInput::MakeCanvas();
        root = platform::Template::Load("PhoneCall").Instantiate(canvas);
        ASSERT_NE(root, nullptr) << "the call face template does not load";
        call = root->GetComponent<PhoneCallController>();
        motion = root->GetComponent<PhoneAlphaMotion>();
        group = root->GetComponent<platform::CanvasGroup>();
        ASSERT_TRUE(call && motion && group);
        world.Step();
    }
    bool On(const platform::Ref<SceneObject>& o) const { return o.Get()->ActiveSelf(); }
    template <class T>
    bool On(const platform::Ref<T>& c) const {
        // For a component the owner's active flag counts, not the component's own Enabled, which
        // the option icon test reads directly.
        return c.Get()->Owner()->ActiveSelf();
    }
    // The screen elements in the mode table's order.
    std::string Shown() const {
        // Each name carries a trailing space, so expected strings end in one too. The whole string
        // is compared, so a screen wrongly left on fails a test just as a missing one does.
        std::string s;
        const std::pair<const char*, bool> parts[] = {{"rec ", On(call->recIcon)},
                                                      {"header ", On(call->header)},
                                                      {"headerBg ", On(call->headerBg)},
                                                      {"incoming ", On(call->incomingScreen)},
                                                      {"video ", On(call->videochat)},
                                                      {"camera ", On(call->cameraScreen)},
                                                      {"black ", On(call->blackBG)},
                                                      {"other ", On(call->otherScreen)},
                                                      {"calling ", On(call->callingScreen)},
                                                      {"contacts ", On(call->contactScreen)},
                                                      {"passcode ", On(call->passcodeScreen)}};
        for (const auto& [name, on] : parts)
            if (on) s += name;
        return s;
    }
    float Alpha() const { return group->Alpha(); }

    platform::World world;
    SceneObject* root = nullptr;
    PhoneCallController* call = nullptr;
    PhoneAlphaMotion* motion = nullptr;
    platform::CanvasGroup* group = nullptr;
};

}  // namespace

TEST_F(PhoneCallFace, ItWakesTransparentAndHideMotionHoldsThenFades) {
    EXPECT_EQ(Alpha(), 0);
    motion->frameTime = 10;
    motion->start = 0;
    motion->end = 1;
    motion->HideMotion(30);
    // The shown alpha at once and for 30 frames, then the steps 1..10 on the curve, the hidden
    // alpha at step 11 and once more on the frame after.
    std::vector<float> seen{Alpha()};
    for (int f = 0; f < 45; ++f) {
        world.Step();
        seen.push_back(Alpha());
    }
    for (int f = 0; f < 30; ++f)
        EXPECT_EQ(seen[f], 1) << f;
    // The first entry was taken before any step, so seen[n] is the alpha after n frames. Step t
    // lies at 29 + t: t = 1 at seen[30], t = 10 at seen[39]. A hide runs from end to start, hence
    // 1 to 0.
    for (int t = 1; t <= 10; ++t)
        EXPECT_FLOAT_EQ(seen[29 + t], Easing::OutCubic(static_cast<float>(t), 1, 0, 10)) << t;
    EXPECT_EQ(seen[40], 0);
    EXPECT_EQ(seen[41], 0);
    EXPECT_FALSE(motion->LastFade());
}

TEST_F(PhoneCallFace, ClearInTheWaitStaysTransparentAndANewerFadeRunsBesideAnOlder) {
    motion->HideMotion(30);
    world.StepFrames(10);
    motion->Clear();
    EXPECT_EQ(Alpha(), 0);
    // Ten of the 30 waiting frames are gone, so 60 more reach well past the point where the fade
    // would have begun.
    world.StepFrames(60);
    EXPECT_EQ(Alpha(), 0) << "the stopped fade must never come back";

    // A show started while a hide runs: both write until the older ends; the show ends last.
    motion->frameTime = 20;
    motion->HideMotion(0);
    world.StepFrames(5);
    motion->ShowMotion();
    // Both fades take 20 steps and the show began 5 frames later, so 25 frames take it past its
    // end, and its value is the one that stays.
    world.StepFrames(25);
    EXPECT_EQ(Alpha(), motion->end);
}

// The fade's position twin: the same steps and curve on the local y alone; Clear leaves the
// place where the stopped motion put it.
TEST(PhoneRectMotionSteps, EasesTheLocalYAloneAndClearKeepsThePlace) {
    platform::World world;
    SceneObject* o = SceneObject::Create("Face");
    // x and z are not zero, so a motion that wrote the whole position instead of y would be
    // noticed.
    o->SetLocalPosition({7, 0, 3});
    auto* motion = o->AddComponent<PhoneRectMotion>();
    motion->rect = o;
    motion->frameTime = 10;
    motion->start = 0;
    motion->end = 100;
    world.Step();
    motion->ShowMotion();
    EXPECT_FLOAT_EQ(o->LocalPosition().y, Easing::OutCubic(1.0f, 0, 100, 10));
    // ShowMotion has already written step 1 inside the call, so the first world step brings t = 2
    // and nine steps reach t = 10. The two frames after the loop settle y on exactly 100.
    for (int t = 2; t <= 10; ++t) {
        world.Step();
        EXPECT_FLOAT_EQ(o->LocalPosition().y, Easing::OutCubic(static_cast<float>(t), 0, 100, 10))
            << t;
    }
    world.StepFrames(2);
    EXPECT_EQ(o->LocalPosition().y, 100);
    EXPECT_EQ(o->LocalPosition().x, 7);
    EXPECT_EQ(o->LocalPosition().z, 3);

    motion->HideMotion(0);
    world.StepFrames(3);
    // Three frames into a motion of 10 steps, y lies strictly between the ends. That lets the last
    // check tell staying in place from a jump to either end.
    const float stoppedAt = o->LocalPosition().y;
    EXPECT_LT(stoppedAt, 100);
    EXPECT_GT(stoppedAt, 0);
    motion->Clear();
    world.StepFrames(20);
    EXPECT_EQ(o->LocalPosition().y, stoppedAt);
}

TEST_F(PhoneCallFace, OptionIconsFollowTheirValues) {
    PhoneCallOption* connection = call->connection.Get();
    const auto& sprites = connection->images;
    ASSERT_EQ(sprites.size(), 4u);
    platform::Image* icon = connection->icon.Get();
    struct Case {
        int value;
        bool shown;
        int sprite;
    };
    // Values 1 to 4 show the sprite at value - 1: 4 gives sprites[3] and 1 gives sprites[0].
    // Values outside that range, such as 5, 0 and -2, switch the icon off; their -1 is never used
    // as an index.
    for (const Case& c : {Case{4, true, 3}, Case{1, true, 0}, Case{5, false, -1},
                          Case{0, false, -1}, Case{-2, false, -1}}) {
        call->SetOptionIcon(c.value, 1, 1, 1);
        EXPECT_EQ(icon->Enabled(), c.shown) << c.value;
        if (c.shown) {
            EXPECT_EQ(icon->GetSprite(), sprites[static_cast<size_t>(c.sprite)]);
        }
    }
    platform::Image* mark = call->et_t.Get()->icon.Get();
    const auto markSprite = mark->GetSprite();
    // The mark has no upper limit or sign check: 0 hides it, while 1, -3 and 7 all show it. The
    // connection icon differs, as 5 and -2 hide that one.
    for (const auto& [value, shown] : {std::pair{0, false}, {1, true}, {-3, true}, {7, true}}) {
        call->SetOptionIcon(1, 1, 1, value);
        EXPECT_EQ(mark->Enabled(), shown) << value;
        EXPECT_EQ(mark->GetSprite(), markSprite) << "the mark's sprite never changes";
    }
}

TEST_F(PhoneCallFace, AWallpaperNotInTheListFallsBackOnAllThree) {
    const auto wall = [&](platform::Image* i) { return i->GetSprite()->Name(); };
    platform::Image* other = call->otherScreen.Get()->phoneBg.Get();
    platform::Image* calling = call->callingScreen.Get()->phoneBg.Get();
    // A listed wallpaper goes in first, so the fallback is seen to replace it and not to keep the
    // last good one.
    call->SetPhoneBg("phone-screen02");
    EXPECT_EQ(wall(call->phoneBg.Get()), "phone-screen02");
    EXPECT_EQ(wall(other), "phone-screen02");
    EXPECT_EQ(wall(calling), "phone-screen02");
    // The second name differs from a listed one only in its capitals, which shows that the lookup
    // is case-sensitive.
    for (const char* missing : {"no-such-screen", "Phone-Screen02"}) {
        call->SetPhoneBg(missing);
        EXPECT_EQ(wall(call->phoneBg.Get()), PhoneCallController::defaultBg) << missing;
        EXPECT_EQ(wall(other), PhoneCallController::defaultBg);
        EXPECT_EQ(wall(calling), PhoneCallController::defaultBg);
    }
}

TEST_F(PhoneCallFace, TheModeTableSwitchesItsScreens) {
    struct Case {
        int mode;
        const char* shown;
    };
    // The rows run on one face without a reset, so each also checks that the screens of the row
    // before are switched off. Numbers without a screen of their own, here 104 and -1, end on
    // black like 2. Mode 1 has no row because its result depends on an earlier ring.
    const Case cases[] = {
        {0, "header headerBg incoming "},
        {2, "black "},
        {3, "rec header "},
        {4, "header headerBg camera "},
        {5, "header headerBg other "},
        {7, "header headerBg calling "},
        {9, "header headerBg contacts "},
        {100, "header headerBg passcode "},
        {104, "black "},
        {-1, "black "},
        {8, "header headerBg calling "},
        {6, "header headerBg incoming "},
    };
    for (const Case& c : cases) {
        call->SwitchScreen(c.mode);
        EXPECT_EQ(Shown(), c.shown) << "mode " << c.mode;
    }
    // 7 and 8 differ in the calling screen's buttons and state text.
    PhoneCallCallingScreen* calling = call->callingScreen.Get();
    call->SwitchScreen(7);
    EXPECT_TRUE(calling->decline.Get()->ActiveSelf());
    EXPECT_FALSE(calling->redial.Get()->ActiveSelf());
    EXPECT_EQ(calling->modeText.Get()->GetText(), "calling...");
    call->SwitchScreen(8);
    EXPECT_FALSE(calling->decline.Get()->ActiveSelf());
    EXPECT_TRUE(calling->redial.Get()->ActiveSelf());
    EXPECT_EQ(calling->modeText.Get()->GetText(), "no answering");
    // 100 to 103 pick the passcode sub-screens.
    PasscodeScreenController* pad = call->passcodeScreen.Get();
    call->SwitchScreen(103);
    EXPECT_TRUE(pad->lockScreen.Get()->ActiveSelf());
    EXPECT_FALSE(pad->showPascodeScreen.Get()->ActiveSelf());
    // Coming from 103, this switch has to turn the lock screen off again as well as show the other
    // one.
    call->SwitchScreen(100);
    EXPECT_TRUE(pad->showPascodeScreen.Get()->ActiveSelf());
    EXPECT_FALSE(pad->lockScreen.Get()->ActiveSelf());
}

TEST_F(PhoneCallFace, AnAnswerAfterARingWaitsFifteenFrames) {
    // Without a ring first the video call shows at once.
    call->SwitchScreen(1);
    EXPECT_EQ(Shown(), "header headerBg video ");
    // After a ring: the press, 15 frames, then the video call.
    call->SwitchScreen(0);
    EXPECT_TRUE(call->Incoming());
    call->SwitchScreen(1);
    // The flag drops at the press, not when the video call appears, so during the wait Incoming is
    // already false while the incoming screen is still up.
    EXPECT_FALSE(call->Incoming());
    PhoneCallIncomingScreen* ringing = call->incomingScreen.Get();
    EXPECT_FLOAT_EQ(ringing->acceptIcon.Get()->GetColor().r, 0.8f);
    world.StepFrames(14);
    EXPECT_EQ(Shown(), "header headerBg incoming ");
    world.Step();
    EXPECT_EQ(Shown(), "header headerBg video ");
    EXPECT_NEAR(ringing->halo.Get()->GetColor().a, 0, 1e-5) << "the halo has faded by then";

    // Mode 6 in the wait: no video call, "call ended", and the next answer waits again.
    call->SwitchScreen(0);
    call->SwitchScreen(1);
    world.StepFrames(5);
    call->SwitchScreen(6);
    // Mode 6 sets the flag again, which is why the answer further down waits instead of switching
    // at once.
    EXPECT_TRUE(call->Incoming());
    // With the 5 frames before, this makes 25, past the 15 of the wait, so an answer still pending
    // would have shown the video call.
    world.StepFrames(20);
    EXPECT_EQ(Shown(), "header headerBg incoming ");
    EXPECT_EQ(call->buttomText.Get()->GetText(), "call ended");
    EXPECT_FALSE(call->acceptObj.Get()->ActiveSelf());
    call->SwitchScreen(1);
    EXPECT_TRUE(call->AnswerWait());

    // Two rings: the second is the press, and the answer then switches at once.
    call->SwitchScreen(0);
    // Mode 0 toggles the flag: the first call sets it, this one clears it, and mode 1 then finds
    // no ring to wait for.
    call->SwitchScreen(0);
    EXPECT_FALSE(call->Incoming());
    call->SwitchScreen(1);
    EXPECT_EQ(Shown(), "header headerBg video ");
}

TEST_F(PhoneCallFace, ModeNinetyNineIsOpaqueAtOnceButARunningFadeWritesOverIt) {
    // Twenty steps keep the fade unfinished when 99 comes after 3 frames. Mode 99 sets the alpha
    // once and does not stop the fade, so the next frame's step puts it below 1 again.
    motion->frameTime = 20;
    call->ShowPhone();
    world.StepFrames(3);
    const std::string before = Shown();
    call->SwitchScreen(99);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(Shown(), before) << "99 switches nothing";
    world.Step();
    EXPECT_LT(Alpha(), 1) << "the fade still runs";
}

TEST_F(PhoneCallFace, BlackOutHidesTheStatusBarAtOnceAndFadesFromFrameThirty) {
    motion->frameTime = 10;
    // Mode 0 puts the header up first, so the black-out has a status bar to hide.
    call->SwitchScreen(0);
    call->ShowPhone();
    world.StepFrames(20);
    ASSERT_EQ(Alpha(), 1);
    call->BlackOutHidePhone();
    EXPECT_EQ(Shown(), "black ");
    world.StepFrames(29);
    EXPECT_EQ(Alpha(), 1);
    // The frames add up to 41. As with HideMotion(30) above, the alpha holds through frame 29,
    // runs its curve in frames 30 to 39 and is 0 from frame 40.
    world.StepFrames(12);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(PhoneCallFace, ClearLeavesTheCallingNameAndTheWallpaper) {
    call->SetText("ハル");
    call->SetPhoneBg("phone-screen02");
    call->SwitchScreen(0);
    // Answering the ring starts the 15-frame wait, so Clear has a pending answer to stop; the 20
    // frames at the end would let it through otherwise.
    call->SwitchScreen(1);
    call->Clear();
    EXPECT_EQ(call->registeredName.Get()->GetText(), "UNKNOWN");
    EXPECT_EQ(call->SpeakerName.Get()->GetText(), "UNKNOWN");
    // The calling screen keeps the name from the last SetText, so after Clear it can still show
    // the previous caller while the other two labels read UNKNOWN.
    EXPECT_EQ(call->callingScreen.Get()->nameText.Get()->GetText(), "ハル");
    EXPECT_EQ(call->phoneBg.Get()->GetSprite()->Name(), "phone-screen02");
    EXPECT_FALSE(call->Incoming());
    EXPECT_TRUE(call->blackBG.Get()->ActiveSelf());
    world.StepFrames(20);
    EXPECT_FALSE(call->videochat.Get()->ActiveSelf()) << "the answer wait was stopped";
    EXPECT_EQ(Alpha(), 0);
}
