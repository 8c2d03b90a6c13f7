// The named-effect dispatcher on the story screen: which part a name starts, how the parameter
// slots fill and empty, and what a complete set does to the effect's material.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "engine/AdvMain2.h"
#include "motion/NewsTextScroll.h"
#include "motion/effects/SwipeController.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/Graphic.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/IPhoneCallEffect.h"
#include "presentation/effects/IPhoneMailEffect.h"
#include "support/StoryWorld.h"

using testsupport::StoryWorld;

namespace {

// A phone face that writes down the screen changes and the showing and hiding it is asked for.
class PhoneFaceRecord : public platform::Component, public IPhoneCallEffect, public IPhoneMailEffect {
public:
    // Recorded as "screen" and the number, so screen 2 reads "screen 2". The mode table compares
    // these strings, so changing the wording here means changing every row there.
    void SwitchScreen(int mode) override { calls.push_back("screen " + std::to_string(mode)); }
    void ShowPhone() override { calls.emplace_back("show"); }
    void HidePhone() override { calls.emplace_back("hide"); }
    void BlackOutHidePhone() override { calls.emplace_back("black out"); }
    // This and the other empty overrides only satisfy the two interfaces. Text, icon and message
    // calls leave no trace in calls, so a row with an empty list proves only that no screen
    // change, show, hide or black out was asked for.
    void SetText(const std::string&) override {}
    void SetPhoneBg(const std::string&) override {}
    void SetLabelName(std::string, std::string) override {}
    void SetOptionIcon(int, int, int, int) override {}
    void Clear() override {}
    void SetNameText(const std::string&) override {}
    void SetSummaryText(const std::string&) override {}
    void SetScreenBg(const std::string&) override {}
    void PopSendMailWindow() override {}
    void SetSpeedVal(float) override {}
    void AddMessage(int, int32_t, bool, const std::string&) override {}
    void PopThreePointLeader(bool) override {}
    void PopDmThreePointLeader(bool) override {}

    // In the order received. Comparing the whole vector makes an extra call or a swapped pair fail
    // as well as a missing one.
    std::vector<std::string> calls;
};

// Every name the cases use appears in the script, so that the compiler gives it an id; the story
// itself waits at its first message while the cases drive the dispatcher.
constexpr const char* kNames =
    "*start\n"
    "\"waiting\"\n"
    "*names\n"
    "effect Blur mode=2 value=40 start=0 end=80 frame=30 option=1\n"
    "effect BlendColor main=\"a\"\n"
    "effect ScreenNoise\n"
    "effect Snow\n"
    "effect Rain\n"
    "effect Swipe_UtoD_IN\n"
    "effect EyeClose\n"
    "effect Scope_01_Park\n"
    "effect Fireworks\n"
    "effect NoSuchEffect\n"
    "effect PhoneCall\n"
    "effect PhoneMail\n";

class NamedEffect : public ::testing::Test {
protected:
    void SetUp() override {
        // The script must be loaded before a case calls Id or TextId, as both search the tables
        // that come from it.
        story = std::make_unique<StoryWorld>(kNames);
        story->MakeScene();
        story->Start();
        story->Step();
        effect = story->adv->effect.Get();
        // A fatal failure in SetUp keeps gtest from running the test body, so the cases can use
        // effect without checking it.
        ASSERT_NE(effect, nullptr);
    }
    // The id of an effect or parameter name.
    static int32_t Id(const std::string& name) {
        // Effect names and parameter names share one table, so "Blur" and "mode" are both found
        // here. The null check allows for ids without a name. A name that is not found fails the
        // test but lets it run on with id 0.
        for (int32_t id = 1; id < 200; ++id) {
            const std::string* n = AssetLoader::GetEffectName(id);
            if (n && *n == name) return id;
        }
        ADD_FAILURE() << "no id for " << name;
        return 0;
    }
    void Show(const std::string& name) { effect->ShowEffect(Id(name)); }
    void Param(const std::string& name, int32_t value) { effect->ShaderParameter(Id(name), value); }
    // The text id of a text of the script.
    static int32_t TextId(const std::string& text) {
        // The search starts at 0, unlike the one in Id, so the value for "not found" has to be -1.
        for (int32_t id = 0; id < 200; ++id) {
            if (AssetLoader::GetText(id) == text) return id;
        }
        ADD_FAILURE() << "no text " << text;
        return -1;
    }
    // Must also find parts that are switched off, because the checks after a Clear read ActiveSelf
    // on parts that have ended. Without a StoryScreen object the result is null, and Part passes a
    // null on.
    platform::SceneObject* Object(const std::string& name) const {
        for (platform::SceneObject* o : story->world.AllObjects()) {
            if (o->Name() == "StoryScreen") return o->Find("BackEffectCanvas/Effects/" + name);
        }
        return nullptr;
    }
    platform::Graphic* Part(const std::string& name) const {
        platform::SceneObject* o = Object(name);
        return o ? o->GetComponent<platform::Graphic>() : nullptr;
    }
    // Needs a part that exists and has a material. The value comes from the material itself, so it
    // shows what the dispatcher really wrote.
    static float Float(platform::Graphic* g, const char* property) {
        return g->GetMaterial()->GetFloat(platform::Shader::PropertyToID(property));
    }
    // The empty value differs by slot: -1 for value, mode and option, 0 for start, end and frame,
    // and no text for text1. Mode 0 can therefore be told from an empty mode slot, while a start
    // of 0 looks the same as no start at all.
    bool AllUnset() const {
        return effect->val == -1 && effect->startVal == 0 && effect->endVal == 0 &&
               effect->frameVal == 0 && effect->modeVal == -1 && effect->optionVal == -1 &&
               !effect->text1;
    }

    // Owns the scene that effect points into, so effect must not be used once this is reset.
    std::unique_ptr<StoryWorld> story;
    Effect* effect = nullptr;
};

}  // namespace

// Sends the same two parameters in both orders. The value is what completes the set, so only a
// mode already in its slot at that moment can bring its preset along.
TEST_F(NamedEffect, BlurTakesItsModePresetOnlyWhenTheModeComesFirst) {
    Show("Blur");
    platform::Graphic* blur = Part("Blur");
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->Enabled());
    EXPECT_FLOAT_EQ(Float(blur, "_OnMask"), 0);
    Param("mode", 2);
    EXPECT_EQ(effect->modeVal, 2) << "kept until a set is complete";
    // Completes the set with mode 2 waiting: the preset turns the mask on and sets the size to
    // 0.6, and 40 % of a range that ends at 10 gives a blur of 4. After that the slots are empty
    // again.
    Param("value", 40);
    EXPECT_FLOAT_EQ(Float(blur, "_OnMask"), 1);
    EXPECT_FLOAT_EQ(Float(blur, "_Size"), 0.6f);
    EXPECT_FLOAT_EQ(Float(blur, "_Blur"), 4) << "40 % of the blur's range, at once";
    EXPECT_TRUE(AllUnset());

    // The first half left _OnMask at 1. The 0 expected below therefore also shows that clearing
    // and showing again takes the old preset off the material.
    effect->Clear();
    Show("Blur");
    Param("value", 40);
    // The value before it was already a complete set and has been used up. The mode finds empty
    // slots and waits there without touching the material.
    Param("mode", 2);
    EXPECT_FLOAT_EQ(Float(blur, "_OnMask"), 0) << "no preset without a mode before the value";
    EXPECT_FLOAT_EQ(Float(blur, "_Blur"), 4);
    EXPECT_EQ(effect->modeVal, 2) << "left for the next set";
}

// No single parameter is the trigger: the ease starts as soon as the last missing one of the three
// arrives. The second half uses this to show what a different order does.
TEST_F(NamedEffect, AnEaseStartsWithTheLastOfStartEndAndFrame) {
    Show("Blur");
    platform::Graphic* blur = Part("Blur");
    // Equal to the slot's empty value, so this line alone changes nothing that AllUnset could see.
    Param("start", 0);
    Param("end", 80);
    EXPECT_EQ(effect->endVal, 80) << "waits for the frame count";
    // The third of the three, so the ease from 0 to 8 (80 % of 10) starts here and the slots are
    // emptied at once, not when the ease ends.
    Param("frame", 30);
    EXPECT_TRUE(AllUnset());
    // Half of the 30 frames. The wide bounds of 1 and 7 only ask that the blur is on its way, so
    // the shape of the curve may change without breaking the test. The 20 frames that follow bring
    // the total to 35, past the end.
    story->Step(15);
    EXPECT_GT(Float(blur, "_Blur"), 1);
    EXPECT_LT(Float(blur, "_Blur"), 7);
    story->Step(20);
    EXPECT_FLOAT_EQ(Float(blur, "_Blur"), 8);

    // With the frame count first, "start" completes the set (80 against an unset end of 0), and
    // the "end" that follows stays in the emptied slots.
    Param("frame", 30);
    // The frame count is already there, so this starts an ease from 80 down to 0 over 30 frames
    // and empties the frame slot.
    Param("start", 80);
    EXPECT_EQ(effect->frameVal, 0);
    // Too late for the running ease. If it did change the target, the blur would finish at 4 and
    // not at the 0 checked below.
    Param("end", 40);
    EXPECT_EQ(effect->endVal, 40);
    story->Step(35);
    EXPECT_FLOAT_EQ(Float(blur, "_Blur"), 0);
}

// For this mode the set is complete once both mode and value are there, whichever comes last. The
// value is used as it is: 1 gives an alpha of 1, where the blur takes its value as a percentage.
TEST_F(NamedEffect, BlendColorModeFourTakesItsColourAndAPlainAlphaInEitherOrder) {
    for (const bool modeFirst : {true, false}) {
        SCOPED_TRACE(modeFirst ? "mode first" : "value first");
        // Also runs before anything has been shown in the first pass, so Clear has to cope with an
        // effect that has no current name.
        effect->Clear();
        Show("BlendColor");
        if (modeFirst) {
            Param("mode", 4);
            Param("value", 1);
        } else {
            Param("value", 1);
            EXPECT_EQ(effect->val, 1) << "no mode yet: kept";
            Param("mode", 4);
        }
        platform::Graphic* blend = Part("BlendColor");
        EXPECT_TRUE(blend->Enabled());
        EXPECT_FLOAT_EQ(Float(blend, "_SrcFactor"), 5);
        EXPECT_FLOAT_EQ(Float(blend, "_DstFactor"), 10);
        EXPECT_FLOAT_EQ(Float(blend, "_OnColor"), 1);
        EXPECT_FLOAT_EQ(Float(blend, "_Alpha"), 1);
        const platform::Color c =
            blend->GetMaterial()->GetColor(platform::Shader::PropertyToID("_Color"));
        // Compared on the 0 to 255 scale, with a small tolerance because the colour is stored as
        // fractions of 1.
        EXPECT_NEAR(c.r * 255, 171, 0.01);
        EXPECT_NEAR(c.g * 255, 106, 0.01);
        EXPECT_NEAR(c.b * 255, 106, 0.01);
        EXPECT_TRUE(AllUnset());
    }
}

// Option 2 and option 1 show different icons and treat the text that follows differently: only
// option 2 hands it to the ticker.
TEST_F(NamedEffect, ScreenNoiseOptionsShowTheirIconsAndFeedTheTicker) {
    auto* news = Object("NewsTicker")->GetComponent<NewsTextScroll>();
    ASSERT_NE(news, nullptr);
    Show("ScreenNoise");
    EXPECT_TRUE(Part("Noise")->Enabled());
    // Shows the icon at once but stays in its slot, because the text that arrives later needs it
    // to decide whether the ticker runs.
    Param("option", 2);
    EXPECT_TRUE(Part("LiveIcon")->Enabled());
    EXPECT_EQ(effect->optionVal, 2) << "kept for the ticker's text";
    // Takes two ids, the parameter name "main" and the text "a", both known from the BlendColor
    // line of kNames. With option 2 waiting, the text completes the set, starts the ticker and
    // empties the slots.
    effect->ShaderText(Id("main"), TextId("a"));
    EXPECT_TRUE(news->Running());
    EXPECT_TRUE(AllUnset());

    // Has to stop the ticker and hide the icon as well, or the checks for option 1 below would see
    // what option 2 left behind.
    effect->Clear();
    EXPECT_FALSE(news->Running());
    EXPECT_FALSE(Part("LiveIcon")->Enabled());
    Show("ScreenNoise");
    Param("option", 1);
    EXPECT_TRUE(Part("RecIcon")->Enabled());
    // The same text as before, but with option 1 nothing takes it up, so it stays in text1.
    effect->ShaderText(Id("main"), TextId("a"));
    EXPECT_FALSE(news->Running());
    EXPECT_EQ(effect->text1, "a") << "stays in its slot until a clear";
}

TEST_F(NamedEffect, AWipeRestartsOverTheFrameCountItIsGiven) {
    // The wipe runs in its own controller, reached through the story engine and not through a part
    // under Effects.
    auto* swipe = story->adv->swipe.Get();
    ASSERT_NE(swipe, nullptr);
    Show("Swipe_UtoD_IN");
    EXPECT_TRUE(story->Traced("effect show Swipe_UtoD_IN wipe"));
    // Acts on the running wipe at once and starts it again over 120 frames, which is why the slot
    // stays at 0.
    Param("frame", 120);
    EXPECT_EQ(effect->frameVal, 0) << "not stored";
    // 90 lies between the two lengths: a wipe of 60 frames would be over and one of 120 still
    // runs. With the 40 frames after it the total is 130, past the end of the longer one.
    story->Step(90);
    EXPECT_TRUE(swipe->SomeAnimation()) << "60 frames would have ended it";
    story->Step(40);
    EXPECT_FALSE(swipe->SomeAnimation());
}

// Shows effects from several groups without a Clear between them, so it checks both that they run
// side by side and that one Clear ends them together.
TEST_F(NamedEffect, EachGroupStartsItsPartAndClearEndsThemAll) {
    Show("EyeClose");
    EXPECT_TRUE(story->Traced("effect show EyeClose mask"));
    Show("Scope_01_Park");
    EXPECT_TRUE(Object("Scope")->ActiveSelf());
    EXPECT_TRUE(story->Traced("effect show Scope_01_Park scope"));
    Show("Snow");
    Show("Rain");
    Show("Fireworks");
    Show("Blur");
    EXPECT_TRUE(Object("Snow")->ActiveSelf()) << "effects pile up";
    EXPECT_TRUE(Object("Rain")->ActiveSelf());
    EXPECT_TRUE(Object("Fireworks")->ActiveSelf());
    // The name is that of the last effect shown, though the earlier ones are still active.
    // Parameters go to this one.
    EXPECT_EQ(effect->PrevEffectName(), "Blur");
    // Left waiting on purpose, to show below that a Show keeps the slots and that a parameter
    // without a current effect empties them.
    Param("mode", 1);

    Show("NoSuchEffect");
    EXPECT_FALSE(effect->PrevEffectName()) << "an unknown name leaves no current effect";
    EXPECT_EQ(effect->modeVal, 1) << "showing touches no slot";
    // With no current effect nothing can use the value. It is dropped together with the mode 1
    // that was still waiting from the blur.
    Param("value", 3);
    EXPECT_TRUE(AllUnset()) << "parameters with no effect are dropped";

    // Sets up a current effect and a waiting mode again, so that Clear has a name, a slot and
    // running parts to get rid of.
    Show("Blur");
    Param("mode", 1);
    effect->Clear();
    EXPECT_FALSE(Object("Snow")->ActiveSelf());
    EXPECT_FALSE(Object("Rain")->ActiveSelf());
    EXPECT_FALSE(Object("Fireworks")->ActiveSelf());
    EXPECT_FALSE(Object("Scope")->ActiveSelf());
    EXPECT_FALSE(Part("Blur")->Enabled());
    EXPECT_FALSE(effect->PrevEffectName());
    EXPECT_TRUE(AllUnset());
    EXPECT_TRUE(story->Traced("effect clear"));
}

// Mode 2 of the call follows the black out in time: the blur jumps to half, holds there for 30
// frames and only then fades.
TEST_F(NamedEffect, APhoneBlackOutHoldsTheBackBlurThenEasesItAway) {
    Show("PhoneCall");
    // Put in a slot that the phone does not use, to show that handling a phone mode empties the
    // mode slot alone.
    Param("start", 5);
    Param("mode", 2);
    EXPECT_EQ(effect->modeVal, -1);
    EXPECT_EQ(effect->startVal, 5) << "the phone never clears the other slots";
    platform::Graphic* back = Part("BackBlur");
    EXPECT_TRUE(back->Enabled());
    // Frame 25 is still inside the hold. The next 25 reach frame 50, which leaves 20 frames after
    // the hold for the blur to get to 0.
    story->Step(25);
    EXPECT_FLOAT_EQ(Float(back, "_Blur"), 5) << "held at 50 % for 30 frames";
    story->Step(25);
    EXPECT_FLOAT_EQ(Float(back, "_Blur"), 0);
}

TEST_F(NamedEffect, EachPhoneModeEasesTheBackBlurSwitchesTheScreenAndShowsOrHidesThePhone) {
    // How the back blur moves, told apart by two samples taken after the mode is sent: one after 5
    // frames and one after 55.
    enum class Blur { Keep, In, Out, OutAfterBlackOut };
    struct Row {
        int mode;
        Blur blur;
        std::vector<std::string> calls;
    };
    // Modes 14 and 104 have no entry of their own, so they stand for unknown numbers: no call to
    // the face and no change to the blur.
    const std::vector<Row> call = {
        {0, Blur::Keep, {"screen 0"}},
        {1, Blur::Keep, {"screen 1"}},
        {2, Blur::OutAfterBlackOut, {"black out"}},
        {3, Blur::In, {"screen 2", "show"}},
        {4, Blur::Keep, {"screen 3"}},
        {5, Blur::Keep, {"screen 4"}},
        {6, Blur::Keep, {"screen 2"}},
        {7, Blur::In, {"show"}},
        {8, Blur::Out, {"hide"}},
        {9, Blur::Keep, {"screen 6"}},
        {10, Blur::Keep, {"screen 5"}},
        {11, Blur::Keep, {"screen 7"}},
        {12, Blur::Keep, {"screen 8"}},
        {13, Blur::Keep, {"screen 9"}},
        {14, Blur::Keep, {}},
        {99, Blur::Keep, {"screen 99"}},
        {100, Blur::Keep, {"screen 100"}},
        {101, Blur::Keep, {"screen 101"}},
        {102, Blur::Keep, {"screen 102"}},
        {103, Blur::Keep, {"screen 103"}},
        {104, Blur::Keep, {}},
    };
    // The numbers mean other things than in the call table: black out is 5 here and 2 there, and
    // 99 does nothing here but switches the screen there. Only 7 and 8 show and hide the phone in
    // both.
    const std::vector<Row> mail = {
        {0, Blur::In, {"screen 0", "show"}},
        {1, Blur::Keep, {"screen 1"}},
        {2, Blur::In, {"screen 2", "show"}},
        {3, Blur::Keep, {"screen 3"}},
        {4, Blur::Keep, {"screen 4"}},
        {5, Blur::OutAfterBlackOut, {"black out"}},
        {6, Blur::Keep, {"screen 5"}},
        {7, Blur::In, {"show"}},
        {8, Blur::Out, {"hide"}},
        {9, Blur::Keep, {"screen 6"}},
        {10, Blur::Keep, {"screen 7"}},
        {11, Blur::Keep, {}},
        {99, Blur::Keep, {}},
    };
    // One object serves both interfaces, so a single list records whatever the dispatcher asks
    // for, whichever phone effect is current.
    auto* face = platform::SceneObject::Create("PhoneFace")->AddComponent<PhoneFaceRecord>();
    effect->phoneCall = face;
    effect->phoneMail = face;
    platform::Graphic* back = Part("BackBlur");
    ASSERT_NE(back, nullptr);
    // The pairs hold pointers to the tables, so the rows are not copied. All rows run one after
    // another in the same scene.
    for (const auto& [name, rows] : {std::pair{"PhoneCall", &call}, std::pair{"PhoneMail", &mail}}) {
        for (const Row& row : *rows) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(row.mode));
            Show(name);
            // The blur at 50 % first, so that every way of moving it shows.
            Param("mode", 7);
            // Long enough for the ease that mode 7 starts to reach 5. The assertion ends the whole
            // test if it does not, since the samples below mean nothing without that baseline.
            story->Step(20);
            ASSERT_FLOAT_EQ(Float(back, "_Blur"), 5);
            // Drops the "show" that mode 7 has just recorded, which would otherwise stand in front
            // of every row's own calls.
            face->calls.clear();
            Param("mode", row.mode);
            EXPECT_EQ(face->calls, row.calls);
            // Early enough to catch a blur that has started again from 0 or begun to fall, and
            // well inside the 30 frames of the black-out hold.
            story->Step(5);
            const float early = Float(back, "_Blur");
            story->Step(50);
            const float late = Float(back, "_Blur");
            switch (row.blur) {
                case Blur::Keep:
                    EXPECT_FLOAT_EQ(early, 5);
                    EXPECT_FLOAT_EQ(late, 5);
                    break;
                // The late sample is the same as for Keep. Only the early one tells a restart from
                // a blur that was left alone.
                case Blur::In:  // again from nothing
                    EXPECT_LT(early, 5);
                    EXPECT_FLOAT_EQ(late, 5);
                    break;
                case Blur::Out:
                    EXPECT_LT(early, 5);
                    EXPECT_FLOAT_EQ(late, 0);
                    break;
                case Blur::OutAfterBlackOut:  // held, then eased away
                    EXPECT_FLOAT_EQ(early, 5);
                    EXPECT_FLOAT_EQ(late, 0);
                    break;
            }
        }
    }
}
