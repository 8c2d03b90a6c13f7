// The caption effect frame by frame: its dissolve, the centred text's fade-out, the subtitle's
// fade-in and the "days later" count-up.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/effects/FewDaysAndCountUp.h"
#include "support/LogCapture.h"

using platform::SceneObject;

namespace {

// Each test builds one caption by hand in its own world and steps that world, so an expected value
// belongs to an exact frame counted from SetTelop.
class Caption : public ::testing::Test {
protected:
    // Wires a root with its four parts. The scope stays open until Make returns, so the references
    // are assigned inside it; the last test relies on a missing part having been reported by then.
    // Passing false leaves the subtitle reference null.
    FewDaysAndCountUp* Make(bool withSubText = true) {
        SceneObject* root = SceneObject::Create("Telop");
        platform::World::ConstructionScope scope(world);
        root->AddComponent<platform::Canvas>();
        auto* gradation = SceneObject::Create("Gradation", root)->AddComponent<platform::Image>();
        gradation->SetMaterial(platform::Material::Create("Effects/Gradation"));
        main = SceneObject::Create("Main", root)->AddComponent<platform::Text>();
        sub = withSubText ? SceneObject::Create("Sub", root)->AddComponent<platform::Text>()
                          : nullptr;
        number = SceneObject::Create("Number", root)->AddComponent<platform::Text>();
        auto* telop = root->AddComponent<FewDaysAndCountUp>();
        telop->gradationImage = gradation;
        telop->mainTextCom = main;
        telop->subTextCom = sub;
        telop->numberTextCom = number;
        return telop;
    }
    platform::World world;
    // These point at the parts of the latest Make, so a second call in one test redirects them to
    // the new caption.
    platform::Text* main = nullptr;
    platform::Text* sub = nullptr;
    platform::Text* number = nullptr;
};

}  // namespace

TEST_F(Caption, TheCentredTextShowsFor120FramesFadesOver60AndIsEmptied) {
    FewDaysAndCountUp* telop = Make();
    // Leftover text shows that a centred caption clears the subtitle as well as setting the main
    // text.
    sub->SetText("old");
    telop->SetTelop(TextPattern::CENTER, "三日後", "");
    EXPECT_EQ(main->GetText(), "三日後");
    EXPECT_EQ(sub->GetText(), "");
    const auto& m = telop->GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->GetFloat("_Range"), 0);
    EXPECT_FLOAT_EQ(m->GetFloat("_Blur"), 5);
    world.StepFrames(60);
    // 60 of 121 frames gives about 0.496, which the tolerance of 0.01 accepts as one half.
    EXPECT_NEAR(m->GetFloat("_Range"), 0.5f, 0.01f) << "the dissolve runs over 121 frames";
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(main->GetColor().a, 1) << "frame 120";
    world.StepFrames(1);
    // The first fade step falls on the same frame as the dissolve's last value, so the alpha is
    // already 59/60 here.
    EXPECT_NEAR(main->GetColor().a, 1 - 1 / 60.0f, 1e-5) << "frame 121";
    EXPECT_FLOAT_EQ(m->GetFloat("_Range"), 1);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(m->GetFloat("_Blur"), 100) << "after the dissolve's last value";
    // 121 + 1 + 58 = 180: the sixtieth fade step brings the alpha to zero, and the text stays set
    // for one more frame.
    world.StepFrames(58);
    EXPECT_NEAR(main->GetColor().a, 0, 1e-5) << "frame 180";
    EXPECT_EQ(main->GetText(), "三日後");
    world.StepFrames(1);
    EXPECT_EQ(main->GetText(), "") << "frame 181";
}

TEST_F(Caption, TheSubtitleFadesInHalfASecondInAndOutWithTheMainText) {
    FewDaysAndCountUp* telop = Make();
    telop->SetTelop(TextPattern::CENTER_AND_BOTTOM, "一年後", "春");
    EXPECT_EQ(sub->GetText(), "春");
    EXPECT_FLOAT_EQ(sub->GetColor().a, 0);
    world.StepFrames(29);
    EXPECT_FLOAT_EQ(sub->GetColor().a, 0) << "before half a second";
    // Frame 31. Checking at 29 and 31 leaves the exact starting frame open by one either way.
    world.StepFrames(2);
    EXPECT_GT(sub->GetColor().a, 0);
    world.StepFrames(60);
    EXPECT_FLOAT_EQ(sub->GetColor().a, 1) << "about 61 frames after the fade began";
    world.StepFrames(30);  // frame 121: both fade
    EXPECT_LT(sub->GetColor().a, 1);
    EXPECT_FLOAT_EQ(sub->GetColor().a, main->GetColor().a);
    // Frame 181, the same frame on which the centred text alone is emptied.
    world.StepFrames(60);
    EXPECT_EQ(main->GetText(), "");
    EXPECT_EQ(sub->GetText(), "");
}

TEST_F(Caption, TheCountUpRunsFasterAndEndsWith99Visible) {
    FewDaysAndCountUp* telop = Make();
    telop->SetTelop(TextPattern::COUNTUP, "", "");
    EXPECT_EQ(main->GetText(), FewDaysAndCountUp::CountUpText);
    EXPECT_EQ(number->GetText(), "0");
    // The waits: 0.9 s, 0.8 s ... 0.1 s, then about one number a frame.
    int frame = 0, firstChange = 0, tenth = 0;
    std::string last, lastVisible;
    float lastAlpha = 1;
    // The main text being emptied marks the end of the count. The cap of 1000 frames stops a count
    // that never ends, and the check on the main text below then fails.
    while (frame < 1000 && !(frame > 0 && main->GetText().empty())) {
        world.Step();
        ++frame;
        // Only changes of text are looked at. The final change to empty text is passed over, so
        // lastVisible and lastAlpha keep the last number and its alpha on the frame it appeared.
        if (number->GetText() != last) {
            last = number->GetText();
            if (!last.empty()) {
                lastVisible = last;
                lastAlpha = number->GetColor().a;
            }
            if (last == "1" && !firstChange) firstChange = frame;
            if (last == "10") tenth = frame;
        }
    }
    EXPECT_NEAR(firstChange, 54 + 48, 2) << "0 shows again after 0.9 s, 1 after 0.8 s more";
    // 0.9 + 0.8 + ... + 0.1 = 4.5 s, which is 270 frames at 60 a second.
    EXPECT_NEAR(tenth, 270 + 1, 3) << "4.5 s of waits";
    EXPECT_EQ(lastVisible, "99");
    EXPECT_NEAR(lastAlpha, 0.02f, 1e-3);
    EXPECT_EQ(number->GetText(), "");
    EXPECT_EQ(main->GetText(), "");
}

TEST_F(Caption, ACountUpThatEndsBeforeItsFadeDoesNotFade) {
    FewDaysAndCountUp* telop = Make();
    // With no slow start the count moves a number a frame: ten frames show 0 to 9, and the
    // eleventh empties both texts.
    telop->maxCount = 10;
    telop->fadeTime = 10;
    telop->startFrame = 0;
    telop->SetTelop(TextPattern::COUNTUP, "", "");
    world.StepFrames(10);
    EXPECT_EQ(number->GetText(), "9");
    EXPECT_FLOAT_EQ(number->GetColor().a, 1);
    world.StepFrames(1);
    EXPECT_EQ(number->GetText(), "") << "emptied after the last number";
    EXPECT_EQ(main->GetText(), "");
}

TEST_F(Caption, AnUnknownKindOnlyResetsAndAMissingPartIsReported) {
    FewDaysAndCountUp* telop = Make();
    main->SetText("kept");
    main->SetColor({1, 0, 0, 0.5f});
    telop->GetMaterial()->SetFloat("_Range", 0.7f);
    // 5 is a value with no caption of its own. Range, blur and text colour go back to their
    // starting values, but neither "x" nor "y" is shown.
    telop->SetTelop(static_cast<TextPattern>(5), "x", "y");
    EXPECT_FLOAT_EQ(telop->GetMaterial()->GetFloat("_Range"), 0);
    EXPECT_FLOAT_EQ(telop->GetMaterial()->GetFloat("_Blur"), 5);
    EXPECT_FLOAT_EQ(main->GetColor().r, 1);
    EXPECT_FLOAT_EQ(main->GetColor().g, 1);
    EXPECT_FLOAT_EQ(main->GetColor().a, 1);
    // Longer than the 181 frames of a centred caption, so a fade started by mistake would have
    // emptied the text by now.
    world.StepFrames(200);
    EXPECT_EQ(main->GetText(), "kept");

    // The capture has to exist before Make, because the report is logged during it.
    testsupport::LogCapture log;
    FewDaysAndCountUp* broken = Make(false);
    EXPECT_TRUE(log.Contains(FewDaysAndCountUp::MissingPart));
    broken->SetTelop(TextPattern::CENTER, "x", "");
    EXPECT_EQ(main->GetText(), "") << "a caption with a part missing does nothing";
}
