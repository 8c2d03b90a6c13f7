/*
 * Drives animated screen pieces one frame at a time and checks the text, fill, position, colour or
 * active state they leave behind. Several tests build a piece on a switched-off object, assign its
 * references and then switch it on, because switching on already does work: the first chunk is
 * typed before a frame has passed. From there each world step counts as one frame, so the expected
 * values are worked out from the number of steps. The text tests also depend on state carried
 * between frames, such as characters cut from the display and queued to be typed again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "motion/setpieces/AnalysisController.h"
#include "motion/setpieces/AnalysisCoroutine.h"
#include "motion/setpieces/AnalysisScroll.h"
#include "motion/setpieces/DisplayLightController.h"
#include "motion/setpieces/EffectScopeObjectExt.h"
#include "motion/setpieces/ImageSelectControllerForScope.h"
#include "motion/setpieces/ObjectControllerForScope.h"
#include "motion/setpieces/ProgressBarController.h"
#include "motion/setpieces/ProgressBarLightController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

using platform::SceneObject;

namespace {

class SetPieces : public ::testing::Test {
protected:
    platform::World world;

    platform::Text* MakeText(const char* name, const std::string& text = {}) {
        SceneObject* o = SceneObject::Create(name);
        // The height of 100 matters to the pivot test, which makes the screen lower than this
        // rectangle.
        platform::RectTransform::Ensure(o)->SetSizeDelta({2000, 100});
        auto* t = o->AddComponent<platform::Text>();
        t->SetText(text);
        return t;
    }
    // Text typed after the switch-on call and after each following frame.
    template <class Part>
    std::vector<std::string> Typed(Part* part, platform::Text* shown, int frames) {
        // The result holds frames + 1 entries, the first taken before any step. The part's object
        // must be off on entry, since it is the change to active that starts the typing.
        std::vector<std::string> out;
        part->Owner()->SetActive(true);
        out.push_back(shown->GetText());
        for (int i = 0; i < frames; ++i) {
            world.Step();
            out.push_back(shown->GetText());
        }
        return out;
    }
    AnalysisCoroutine* MakeTyping(const std::string& content, int perChunk) {
        platform::Text* contents = MakeText("Contents", content);
        platform::Text* program = MakeText("Program");
        SceneObject* o = SceneObject::Create("Typing");
        // Switched off before the component is added, so typing cannot begin until the caller has
        // the texts and chunk size in place.
        o->SetActive(false);
        auto* c = o->AddComponent<AnalysisCoroutine>();
        c->contentsText = contents;
        c->programText = program;
        c->dispWordCounts = perChunk;
        return c;
    }
};

TEST_F(SetPieces, TypedTextAddsOneChunkOrOneCharacterAFrame) {
    // Ten characters in chunks of four give 4, 8 and then the last 2. The fourth entry repeats the
    // third because nothing is left to type.
    AnalysisCoroutine* chunks = MakeTyping("0123456789", 4);
    EXPECT_EQ(Typed(chunks, chunks->programText, 3),
              (std::vector<std::string>{"0123", "01234567", "0123456789", "0123456789"}));
    EXPECT_TRUE(chunks->loop);
    EXPECT_FALSE(chunks->Typing());

    // A chunk size of 0 means one character a frame. The third character takes several bytes in
    // UTF-8 but must arrive whole, so the count goes by characters and not by bytes.
    AnalysisCoroutine* single = MakeTyping("ab字c", 0);
    EXPECT_EQ(Typed(single, single->programText, 4),
              (std::vector<std::string>{"a", "ab", "ab字", "ab字c", "ab字c"}));

    AnalysisCoroutine* stopping = MakeTyping("abcdef", 2);
    // Odd as the name reads, the routine goes on while this flag is true. Turning it off
    // beforehand still lets the first chunk through.
    stopping->stopCoroutine = false;
    EXPECT_EQ(Typed(stopping, stopping->programText, 3),
              (std::vector<std::string>{"ab", "ab", "ab", "ab"}))
        << "with stopCoroutine off one chunk, then the routine ends";

    AnalysisCoroutine* cleared = MakeTyping("abcdefgh", 2);
    Typed(cleared, cleared->programText, 1);
    cleared->Clear();
    EXPECT_EQ(cleared->programText->GetText(), "");
    EXPECT_FALSE(cleared->Typing());
    // Frames after Clear show that the routine has really stopped: a run still alive would type
    // the next chunk into the emptied text.
    world.StepFrames(3);
    EXPECT_EQ(cleared->programText->GetText(), "");
}

TEST_F(SetPieces, TypedTextThatOutgrowsTheScreenMovesItsPivotAndLaterTypesOneChunk) {
    // The text rectangle is 100 high and the screen now only 50, so the text is too tall from the
    // start.
    platform::Screen::SetSize(1280, 50);
    AnalysisCoroutine* c = MakeTyping("abcdef", 2);
    c->programTextRect = platform::RectTransform::Of(c->programText->Owner());  // 100 high
    c->Owner()->SetActive(true);
    world.StepFrames(4);
    // The screen size is static and would outlive this test, so it is put back before the checks.
    platform::Screen::SetSize(1280, 720);
    EXPECT_FALSE(c->pivotChange);
    EXPECT_EQ(c->programTextRect->Pivot(), platform::Vector2(0, 0));
    EXPECT_EQ(c->programTextRect->AnchorMin(), platform::Vector2(0, 0));
    EXPECT_TRUE(c->loop);
    // Switching off and on without Clear keeps both the text and the finished state in loop. The
    // new run therefore appends "ab" to "abcdef" and stops there, even though three frames pass.
    c->Owner()->SetActive(false);
    c->Owner()->SetActive(true);
    world.StepFrames(3);
    EXPECT_EQ(c->programText->GetText(), "abcdefab") << "typed out once: one more chunk only";
}

TEST_F(SetPieces, ConsoleTypesThenCutsRowsAndQueuesThemBehindWhatIsPending) {
    // Seventy characters are chosen to exceed one row of 63 by a little, so a cut leaves 7 on
    // display.
    platform::Text* contents = MakeText("Contents", std::string(70, 'x'));
    platform::Text* program = MakeText("Program");
    SceneObject* o = SceneObject::Create("Console");
    o->SetActive(false);
    platform::RectTransform::Ensure(o);
    auto* c = o->AddComponent<AnalysisScroll>();
    c->contentsText = contents;
    c->programTextRect = platform::RectTransform::Of(program->Owner());
    c->dispWordCounts = 10;
    o->SetActive(true);
    ASSERT_EQ(c->programText, program) << "found on the rectangle's object";
    EXPECT_EQ(program->GetText().size(), 10u);
    // Ten characters came with switching on, and six frames of ten bring the total to 70.
    world.StepFrames(6);
    EXPECT_EQ(program->GetText().size(), 70u) << "typed out";
    world.Step();  // the first scroll step: a row of 63 goes, 10 come back
    // The cut row joins the queue before the chunk is taken from it: 70 - 63 leaves 7, plus 10
    // makes 17 shown, and 63 - 10 leaves 53 pending.
    EXPECT_EQ(program->GetText().size(), 70u - 63 + 10);
    EXPECT_EQ(c->Pending().size(), 53u);
    // Five chunks of ten move from the queue to the display: 17 + 50 = 67 shown and 53 - 50 = 3
    // pending.
    world.StepFrames(5);
    EXPECT_EQ(program->GetText().size(), 67u);
    EXPECT_EQ(c->Pending().size(), 3u);
    world.Step();  // fewer pending than a chunk: all of them
    EXPECT_EQ(program->GetText().size(), 70u);
    EXPECT_TRUE(c->Pending().empty());

    // Nineteen shown lines with characters pending: a further row is cut and queued behind them.
    world.Step();
    // The queue was empty, so the step above cut a new row and took one chunk back, leaving 53
    // characters here.
    const std::string pendingBefore = c->Pending();
    ASSERT_FALSE(pendingBefore.empty());
    std::string lines;
    for (int i = 0; i < 19; ++i)
        lines += std::string(10, static_cast<char>('a' + i)) + "\n";
    // Nineteen lines of ten letters and a line break make 209 characters, put in place of the
    // shown text while the queue stays as it is.
    program->SetText(lines);
    ASSERT_GE(program->LineCount(), 19);
    world.Step();
    // A row is 63 characters and not a line of the display: five lines of 11 with their breaks,
    // then 8 letters of the sixth.
    const std::string row = lines.substr(0, 63);
    // The chunk comes from the front of the queue and the new row goes to its end, so order is
    // kept: 53 - 10 + 63 = 106 pending and 209 - 63 + 10 = 156 shown.
    EXPECT_EQ(c->Pending(), pendingBefore.substr(10) + row);
    EXPECT_EQ(program->GetText(), lines.substr(63) + pendingBefore.substr(0, 10));
    c->Clear();
    EXPECT_FALSE(c->Running());
    EXPECT_EQ(program->GetText(), "");
}

TEST_F(SetPieces, ConsoleRowCutOfAShortTextTakesWhatThereIs) {
    platform::Text* contents = MakeText("Contents", "abc");
    platform::Text* program = MakeText("Program");
    SceneObject* o = SceneObject::Create("Console");
    o->SetActive(false);
    auto* c = o->AddComponent<AnalysisScroll>();
    c->contentsText = contents;
    c->programTextRect = platform::RectTransform::Ensure(program->Owner());
    // Switching on types "ab" and the next frame adds "c", after which scrolling begins on a text
    // far shorter than a row.
    c->dispWordCounts = 2;
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(program->GetText(), "abc");
    world.Step();  // cut: all three shown characters are queued, two come back
    EXPECT_EQ(program->GetText(), "ab");
    EXPECT_EQ(c->Pending(), "c");
    // Characters only travel between display and queue, so their sum can never exceed the three
    // that were typed. A cut reading past the end of the text would break this.
    for (int i = 0; i < 10; ++i) {
        world.Step();
        ASSERT_LE(program->GetText().size() + c->Pending().size(), 3u) << "nothing is made up";
    }
    c->Clear();
    EXPECT_FALSE(c->Running());
    EXPECT_EQ(program->GetText(), "");
}

TEST_F(SetPieces, GaugeCreepsByItsTableStopsAt7583AndOnlyMovesWhenOpaque) {
    // The fills sit on and just past the edges of the ranges: 0.2 still takes the first step while
    // 0.21 takes the next. Steps do not simply shrink, since the bar speeds up again until 0.5,
    // and past 0.7583 the step is 0.
    struct Case {
        float fill;
        float step;
    } cases[] = {{0, 0.00035f},       {0.2f, 0.00035f}, {0.21f, 0.00015f}, {0.3f, 0.00034f},
                 {0.5f, 0.00045f},    {0.6f, 0.00028f}, {0.7f, 0.00018f},  {0.755f, 0.00001f},
                 {0.7583f, 0.00001f}, {0.7584f, 0},     {0.9f, 0}};
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(ProgressBarController::StepAt(k.fill), k.step) << k.fill;

    SceneObject* o = SceneObject::Create("Bar");
    o->SetActive(false);
    auto* bar = SceneObject::Create("Fill")->AddComponent<platform::Image>();
    auto* percent = MakeText("Percent");
    auto* c = o->AddComponent<ProgressBarController>();
    c->progressBarImage = bar;
    c->progressPercent = percent;
    // A leftover fill of one half, so that the reading of 0 below proves that switching on resets
    // the bar.
    bar->SetFillAmount(0.5f);
    o->SetActive(true);
    EXPECT_TRUE(c->stop);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0);
    world.Step();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.00035f);
    EXPECT_EQ(percent->GetText(), "0.03%") << "0.00035 as a float is just below 0.035 %";
    // The limit itself still has a step, so the bar goes 0.00001 beyond it. That lands in the
    // range where the step is 0, and the next hundred frames change nothing.
    bar->SetFillAmount(0.7583f);
    world.Step();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.7583f + 0.00001f) << "just above 75.83 %";
    world.StepFrames(100);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.7583f + 0.00001f) << "and there it stays";
    // LoadingPercent is called directly here, so the text is made from exactly this fill with no
    // step added first.
    bar->SetFillAmount(0.7583f);
    c->LoadingPercent();
    EXPECT_EQ(percent->GetText(), "75.83%");
    // At 0.3 the table gives a step of 0.00034, so a bar that stays put can only be held back by
    // its alpha of 0.99.
    bar->SetFillAmount(0.3f);
    bar->SetColor({1, 1, 1, 0.99f});
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.3f) << "no progress while the bar is not opaque";
}

TEST_F(SetPieces, GlintRunsAlongTheBarAndRestsBelowEightPercent) {
    SceneObject* o = SceneObject::Create("Light");
    o->SetActive(false);
    auto* bar = SceneObject::Create("Fill")->AddComponent<platform::Image>();
    SceneObject* glintObject = SceneObject::Create("Glint");
    auto* glintRect = platform::RectTransform::Ensure(glintObject);
    // The width sets the pace of growing and shrinking: a move of 5 along a width of 50 changes
    // the fill by 0.1, and half the width is the 25 added to the filled end.
    glintRect->SetSizeDelta({50, 10});
    auto* glint = glintObject->AddComponent<platform::Image>();
    // A start away from zero shows that the glint returns to where it was placed and not to the
    // origin.
    glintObject->SetLocalPosition({20, 0, 0});
    auto* c = o->AddComponent<ProgressBarLightController>();
    c->progressBarImage = bar;
    c->loadingEffectTrans = glintRect;
    c->speed = 5;
    o->SetActive(true);
    EXPECT_EQ(glint->FillOrigin(), 1);
    EXPECT_FLOAT_EQ(glint->FillAmount(), 0);
    bar->SetFillAmount(0.05f);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(glintObject->LocalPosition().x, 20) << "no movement at fill 0.05";

    bar->SetFillAmount(0.2f);  // e = 100
    world.Step();
    EXPECT_FLOAT_EQ(glintObject->LocalPosition().x, 25);
    EXPECT_FLOAT_EQ(glint->FillAmount(), 0.1f) << "grows in: speed / width";
    // Ten steps in all have now grown the fill from 0 to 1, at 0.1 a step, while x went from 20 to
    // 70.
    world.StepFrames(9);
    EXPECT_FLOAT_EQ(glint->FillAmount(), 1);
    world.Step();
    EXPECT_EQ(glint->FillOrigin(), 0) << "full: the origin moves to the left";
    world.StepFrames(6);  // x = 110, not yet past e + 25 = 125
    EXPECT_FLOAT_EQ(glint->FillAmount(), 1);
    world.StepFrames(5);  // x = 130: shrinking past the filled end
    // Twenty-two moving steps of 5 from 20 give 130, which is 5 past 125, so a tenth of the
    // glint's width is gone.
    EXPECT_FLOAT_EQ(glintObject->LocalPosition().x, 130);
    EXPECT_FLOAT_EQ(glint->FillAmount(), 1 - (130 - 125) / 50.0f);
    // Nine steps cover the 45 from 130 to 175, and the tenth restores position, origin and fill
    // for the next run.
    world.StepFrames(10);  // x reaches 175 = e + 75, and the frame after it goes back
    EXPECT_FLOAT_EQ(glintObject->LocalPosition().x, 20);
    EXPECT_EQ(glint->FillOrigin(), 1);
    EXPECT_FLOAT_EQ(glint->FillAmount(), 0);

    c->loadEffectEnable = false;
    o->SetActive(false);
    EXPECT_TRUE(c->loadEffectEnable) << "switched on again when switched off";
}

TEST_F(SetPieces, ScopePartsSwitchOnByNameAndPartsMissingReferencesSayWhat) {
    EXPECT_EQ(EffectScopeObjectExt::GetScopeObjectType("ScopeOpen"), ScopeObject::ScopeOpen);
    EXPECT_EQ(EffectScopeObjectExt::GetScopeObjectType("VibeImageLoop"),
              ScopeObject::VibeImageLoop);
    // The lookup is case-sensitive, and a name it does not know gives None rather than an error.
    EXPECT_EQ(EffectScopeObjectExt::GetScopeObjectType("scopeopen"), ScopeObject::None);
    auto* ctrl = SceneObject::Create("Scope")->AddComponent<ObjectControllerForScope>();
    ctrl->scopeOpen = SceneObject::Create("Open");
    ctrl->scopeClose = SceneObject::Create("Close");
    ctrl->scopeOpen->SetActive(false);
    ctrl->scopeClose->SetActive(false);
    // Each call switches on its own object and leaves the others alone, so the order of calls does
    // not matter and several can be on together.
    ctrl->SetScopeObject("ScopeClose");
    EXPECT_TRUE(ctrl->scopeClose->ActiveSelf());
    ctrl->SetScopeObject("ScopeOpen");
    EXPECT_TRUE(ctrl->scopeOpen->ActiveSelf());
    EXPECT_TRUE(ctrl->scopeClose->ActiveSelf()) << "never switched off";
    ctrl->SetScopeObject("VibeImageLoop");  // none set: nothing happens
    ctrl->SetScopeObject("Nothing");

    // Capturing starts before the parts exist, so a message logged during their creation is caught
    // as well.
    testsupport::LogCapture log;
    SceneObject::Create("Light")->AddComponent<DisplayLightController>();
    SceneObject::Create("Gauge")->AddComponent<ProgressBarController>();
    SceneObject::Create("Select")->AddComponent<ImageSelectControllerForScope>();
    SceneObject::Create("Typing")->AddComponent<AnalysisCoroutine>();
    // Two frames are run so that a part repeating its message every frame would push the count
    // above 3. The typing part words its message differently and is not among those three.
    world.StepFrames(2);
    EXPECT_TRUE(log.Contains("アタッチ漏れがありますLight (GameObject)"));
    EXPECT_TRUE(log.Contains("アタッチ漏れがありますGauge (GameObject)"));
    EXPECT_EQ(log.Count("アタッチ漏れがあります"), 3);
    EXPECT_TRUE(log.Contains("アタッチ漏れ：テキストをアタッチしてください"));
}

TEST_F(SetPieces, SpriteSelectionFollowsTheIndexWhileSwitchedTo) {
    SceneObject* o = SceneObject::Create("Select");
    // The two textures differ in both width and height, so the size check further down can tell
    // which sprite set it.
    auto s0 = platform::Sprite::Create(platform::Texture::Create(4, 4));
    auto s1 = platform::Sprite::Create(platform::Texture::Create(8, 2));
    ImageSelectControllerForScope* c = nullptr;
    platform::Image* image = nullptr;
    {
        // The object is active from the start, so the image and sprite list are assigned inside
        // this scope instead of with the object switched off.
        platform::World::ConstructionScope scope(world);
        image = o->AddComponent<platform::Image>();
        platform::RectTransform::Ensure(o);
        c = o->AddComponent<ImageSelectControllerForScope>();
        c->image = image;
        c->imageType = {s0, s1};
    }
    world.Step();
    EXPECT_EQ(image->GetSprite(), s0);
    c->spriteNumber = 1;
    // With this flag the rectangle takes the sprite's own size, here 8 by 2, along with the
    // picture.
    c->spriteSetNativeSize = true;
    world.Step();
    EXPECT_EQ(image->GetSprite(), s1);
    EXPECT_EQ(platform::RectTransform::Of(o)->SizeDelta(), platform::Vector2(8, 2));
    c->spriteNumber = 7;  // outside the list: kept
    world.Step();
    EXPECT_EQ(image->GetSprite(), s1);
    // The index is set back to a valid 0 at the same time, so a sprite that stays shows the flag
    // at work and not the range check.
    c->spriteChangeFlag = false;
    c->spriteNumber = 0;
    world.Step();
    EXPECT_EQ(image->GetSprite(), s1);
}

TEST_F(SetPieces, DisplayLightFollowsTheClockWhileOn) {
    auto* image = SceneObject::Create("Screen")->AddComponent<platform::Image>();
    SceneObject* o = SceneObject::Create("Light");
    o->SetActive(false);
    auto* c = o->AddComponent<DisplayLightController>();
    c->image = image;
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    o->SetActive(true);
    // The first pass checks the alpha written on switching on, before any frame. The value is the
    // sine of the time scaled to 0.2 and made positive, so it swings between 0 and 0.2 while the
    // other channels keep their colour.
    for (int i = 0; i < 5; ++i) {
        const float expected =
            std::abs(std::sin(static_cast<float>(platform::Time::Seconds())) * 0.2f);
        EXPECT_NEAR(image->GetColor().a, expected, 1e-6) << i;
        EXPECT_FLOAT_EQ(image->GetColor().g, 0.4f);
        world.Step();
    }
    c->stopCoroutine = false;
    // The routine gets one frame to notice the flag. The clock then runs on for 30 frames, so an
    // alpha that holds still means that nothing writes it any more.
    world.Step();
    const float last = image->GetColor().a;
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(image->GetColor().a, last) << "ended";
}

}  // namespace
