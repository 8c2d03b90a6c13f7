// Decorative motions: the grey pulse, the spinning icon, the scrambled text, the gauge fill, the
// rings, the marquee, the jitter and the news ticker, frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "motion/ColorMotion.h"
#include "motion/Easing.h"
#include "motion/FlickerRotation.h"
#include "motion/Gradation.h"
#include "motion/NewsTextScroll.h"
#include "motion/RandomText.h"
#include "motion/RepeatTrim.h"
#include "motion/RippleMotion.h"
#include "motion/ScrollTextMotion.h"
#include "motion/VibrateMotion.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

using platform::SceneObject;

// Gives each test its own world and a canvas to hang objects on. The world is a member and so
// exists before SetUp creates the first object.
class DecorativeMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = SceneObject::Create("Canvas");
        root->AddComponent<platform::Canvas>();
    }
    // A null parent means the canvas. The size goes into the rect's size delta, which several
    // motions later read as their starting width.
    SceneObject* MakeObject(const char* name, SceneObject* parent = nullptr,
                            platform::Vector2 size = {100, 40}) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : root);
        platform::RectTransform::Ensure(o)->SetSizeDelta(size);
        return o;
    }

    platform::World world;
    SceneObject* root = nullptr;
};

TEST_F(DecorativeMotionTest, ColorMotionPulsesWithHalvesOfIntervalPlusOneFrames) {
    SceneObject* o = MakeObject("Pulse");
    auto* image = o->AddComponent<platform::Image>();
    auto* m = o->AddComponent<ColorMotion>();
    m->image = image;
    // An interval of 30 makes each half 31 frames long, 30 eased steps and one held frame, so the
    // whole pulse repeats after 62.
    m->intervalFrame = 30;
    m->colorMin = 0.2f;
    m->colorMax = 0.8f;
    std::vector<float> grey;
    for (int i = 0; i < 200; ++i) {
        world.Step();
        grey.push_back(image->GetColor().r);
        EXPECT_FLOAT_EQ(image->GetColor().a, 1);
    }
    // The start frame shows the first eased step; the top is reached at step 30 and held at 31.
    EXPECT_FLOAT_EQ(grey[0], Easing::InOutSine(1, 0.2f, 0.8f, 30));
    EXPECT_FLOAT_EQ(grey[29], 0.8f);
    EXPECT_FLOAT_EQ(grey[30], 0.8f);
    EXPECT_FLOAT_EQ(grey[31], Easing::InOutSine(1, 0.8f, 0.2f, 30));
    EXPECT_FLOAT_EQ(grey[61], 0.2f);
    // 200 samples hold a little more than three pulses of 62. Comparing each sample with the one
    // 62 later checks the whole shape and not only its corners.
    for (size_t i = 0; i + 62 < grey.size(); ++i)
        ASSERT_FLOAT_EQ(grey[i], grey[i + 62]) << i;
    // A constant grey would pass the comparison above, so the rising and the falling half must
    // also differ.
    EXPECT_NE(grey[0], grey[31]);
}

// Zero and negative intervals must neither divide by zero nor loop within a single frame.
TEST_F(DecorativeMotionTest, ColorMotionBelowOneFrameStillTakesAFramePerStep) {
    for (int interval : {0, -5}) {
        SceneObject* o = MakeObject("Pulse");
        auto* image = o->AddComponent<platform::Image>();
        auto* m = o->AddComponent<ColorMotion>();
        m->image = image;
        m->intervalFrame = interval;
        std::vector<float> grey;
        for (int i = 0; i < 8; ++i) {
            world.Step();
            grey.push_back(image->GetColor().r);
        }
        // Treated as one frame: each half is two frames, the pulse repeats every four.
        EXPECT_EQ(grey, (std::vector<float>{1, 1, 0, 0, 1, 1, 0, 0})) << interval;
        // Both intervals run in one world, so the first pulse is removed before the next is made.
        SceneObject::Destroy(o);
    }
}

TEST_F(DecorativeMotionTest, FlickerRotationFollowsTheClockNotTheFrames) {
    SceneObject* o = MakeObject("Icon");
    auto* image = o->AddComponent<platform::Image>();
    image->SetColor({0.3f, 0.4f, 0.5f, 1});
    auto* m = o->AddComponent<FlickerRotation>();
    // Speeds are per second: 60 steps make one second, which gives a turn of 90 degrees.
    m->rotationSpeed = 90;
    m->flickerSpeed = 2;
    for (int i = 0; i < 60; ++i)
        world.Step();
    // One second of the clock turns by rotationSpeed degrees.
    EXPECT_NEAR(o->LocalEulerAngles().z, 90, 1e-3);
    // The sine runs from -1 to 1, and halving it and adding 0.5 brings it into the alpha range 0
    // to 1. The phase comes from the world's clock, so the test reads the same clock.
    EXPECT_NEAR(image->GetColor().a, std::sin(platform::Time::Seconds() * 2) * 0.5 + 0.5, 1e-5);
    // Only the alpha flickers; the authored colour stays.
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.3f);
    // Another active frame would add 90 / 60 = 1.5 degrees, far more than the tolerance, so the
    // unchanged angle proves the stop.
    m->act = false;
    world.Step();
    EXPECT_NEAR(o->LocalEulerAngles().z, 90, 1e-3);
}

TEST_F(DecorativeMotionTest, RandomTextFadesInAndStopsShortOfOpaque) {
    SceneObject* o = MakeObject("Scramble");
    auto* text = o->AddComponent<platform::Text>();
    o->AddComponent<RandomText>();  // 30 digits over 120 frames
    std::vector<float> alpha;
    std::string last;
    int changes = 0;
    // Ten steps more than the 120 of the fade, to see that both the alpha and the text then stand
    // still.
    for (int i = 0; i < 130; ++i) {
        world.Step();
        alpha.push_back(text->GetColor().a);
        // The last text starts empty, so the first one counts as a change as well. A count of 120
        // means a new text on each frame of the fade and none after it.
        if (text->GetText() != last) ++changes;
        last = text->GetText();
    }
    EXPECT_FLOAT_EQ(alpha[0], 0);
    EXPECT_FLOAT_EQ(alpha[60], 60.0f / 120);
    EXPECT_FLOAT_EQ(alpha[119], 119.0f / 120);
    EXPECT_FLOAT_EQ(alpha[129], 119.0f / 120) << "the fade stops at its last step";
    EXPECT_EQ(changes, 120);
    EXPECT_EQ(last.size(), 30u);
    EXPECT_EQ(last.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(DecorativeMotionTest, RandomTextAmountIsCappedAtAnIdsDigits) {
    struct Case {
        int amount, frame;
        size_t length;
    };
    // The limits of the amount: 40 is cut to 32, -2 gives an empty text and 5 is used as it is. In
    // the last case zero frames leave the text empty although 30 digits are asked for.
    for (const Case c : {Case{40, 3, 32}, Case{-2, 3, 0}, Case{5, 3, 5}, Case{30, 0, 0}}) {
        SceneObject* o = MakeObject("Scramble");
        auto* text = o->AddComponent<platform::Text>();
        // Starting from blue tells the cases apart: red rises to 1 only if the motion wrote its
        // white. Blue is 1 either way.
        text->SetColor({0, 0, 1, 1});
        auto* m = o->AddComponent<RandomText>();
        m->amount = c.amount;
        m->frame = c.frame;
        world.Step();
        EXPECT_EQ(text->GetText().size(), c.length) << c.amount;
        // With no frames nothing is written, not even the colour.
        EXPECT_EQ(text->GetColor().b, 1) << c.amount;
        EXPECT_EQ(text->GetColor().r, c.frame > 0 ? 1 : 0) << c.amount;
        SceneObject::Destroy(o);
    }
}

TEST_F(DecorativeMotionTest, RepeatTrimFillsThreeLayersAndLeavesOnlyTheTop) {
    SceneObject* gauge = MakeObject("Gauge");
    SceneObject* fill = MakeObject("Fill", gauge);
    auto* image = fill->AddComponent<platform::Image>();
    image->SetType(platform::Image::Type::Filled);
    // The image starts full, so that the reset to zero by ShowAnimation can be seen.
    image->SetFillAmount(1);
    auto* m = gauge->AddComponent<RepeatTrim>();
    m->image = image;
    m->maxPercentage = 0.6f;
    m->waitFrame = 2;
    m->frameTime = 10;
    world.Step();
    m->ShowAnimation();
    ASSERT_EQ(gauge->ChildCount(), 3);
    // The layers are held by Ref because two of them are destroyed during the run. A Ref then
    // tests false, where a plain pointer would dangle.
    const platform::Ref<platform::Image> bottom(image);
    const platform::Ref<platform::Image> middle(
        gauge->GetChild(1)->GetComponent<platform::Image>());
    const platform::Ref<platform::Image> top(gauge->GetChild(2)->GetComponent<platform::Image>());
    EXPECT_EQ(image->FillAmount(), 0);
    EXPECT_EQ(middle->FillAmount(), 0);
    EXPECT_FLOAT_EQ(bottom->GetColor().a, 0.2f);
    EXPECT_FLOAT_EQ(middle->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(top->GetColor().a, 1);
    EXPECT_EQ(top->GetType(), platform::Image::Type::Filled);

    std::vector<float> bottomFill, middleFill;
    for (int i = 0; i < 40; ++i) {
        world.Step();
        bottomFill.push_back(bottom->FillAmount());
        middleFill.push_back(middle->FillAmount());
    }
    // After the 2-frame wait the bottom starts at once, the middle a quarter second later.
    EXPECT_EQ(bottomFill[0], 0);
    // Sample 0 still belongs to the wait. Sample 1 is the first of ten eased steps, so sample 10
    // has the full 0.6.
    EXPECT_FLOAT_EQ(bottomFill[1], Easing::OutCirc(1, 0, 0.6f, 10));
    EXPECT_FLOAT_EQ(bottomFill[10], 0.6f);
    // A quarter second is 15 frames, so the middle layer takes its first step at sample 16, 15
    // after the bottom one.
    EXPECT_EQ(middleFill[15], 0);
    EXPECT_FLOAT_EQ(middleFill[16], Easing::OutCirc(1, 0, 0.6f, 10));
    // The limit of 300 frames turns a layer that never fades into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 300 && (bottom || middle); ++i)
        world.Step();
    EXPECT_FALSE(bottom) << "the bottom layer fades away";
    EXPECT_FALSE(middle);
    ASSERT_TRUE(top);
    EXPECT_FLOAT_EQ(top->FillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(top->GetColor().a, 1);
    EXPECT_EQ(gauge->ChildCount(), 1);

    // The run used the authored image up: a second run is refused and touches nothing.
    testsupport::LogCapture log;
    // The first run ended with the authored image destroyed, so there is nothing left to copy. The
    // refusal is logged, and the remaining top layer keeps its fill.
    m->ShowAnimation();
    for (int i = 0; i < 30; ++i)
        world.Step();
    EXPECT_TRUE(log.Contains("RepeatTrim"));
    EXPECT_EQ(gauge->ChildCount(), 1);
    EXPECT_FLOAT_EQ(top->FillAmount(), 0.6f);
}

TEST_F(DecorativeMotionTest, RippleRingsStartApartGrowAndAreDestroyed) {
    SceneObject* o = MakeObject("Button", nullptr, {200, 60});
    o->AddComponent<platform::Image>();
    auto* m = o->AddComponent<RippleMotion>();
    // Three rings start 10 frames apart and run for 30 each. Ring 2 therefore starts at frame 20,
    // has its end values at frame 50 and is gone at 51.
    m->rippleSum = 3;
    m->intervalFrame = 10;
    m->frameTime = 30;
    m->endScaleRange = 4;
    world.Step();
    m->ShowMotion();
    ASSERT_EQ(o->ChildCount(), 3);
    // Refs show when a ring has been destroyed, which the last checks in the loop depend on.
    std::vector<platform::Ref<SceneObject>> rings;
    for (SceneObject* r : o->Children())
        rings.emplace_back(r);
    // Needs a living ring, so the width of ring 2 may be read up to frame 50 and not later.
    auto width = [&](int i) { return platform::RectTransform::Of(rings[i].Get())->SizeDelta().x; };
    // Frame 0 is the call's frame: ring 0 has written its first step.
    EXPECT_GT(width(0), 200);
    EXPECT_FLOAT_EQ(width(2), 200);
    float last = 0;
    for (int frame = 1; frame <= 52; ++frame) {
        world.Step();
        if (frame == 19) { EXPECT_FLOAT_EQ(width(2), 200) << "the third ring waits 20 frames"; }
        if (frame == 20) { EXPECT_GT(width(2), 200); }
        // The end size is built on the last eased size and not on the starting width, so the size
        // one frame earlier has to be kept.
        if (frame == 49) last = width(2);
        if (frame == 50) {
            // The end values: the last size plus the end range, fully transparent.
            EXPECT_FLOAT_EQ(width(2), last + 4);
            EXPECT_FLOAT_EQ(rings[2]->GetComponent<Gradation>()->upLeftColor.a, 0);
        }
        if (frame == 30) { EXPECT_TRUE(rings[0]) << "ring 0 holds its end values"; }
        if (frame == 31) { EXPECT_FALSE(rings[0]) << "and is destroyed the frame after"; }
        if (frame == 50) { EXPECT_TRUE(rings[2]); }
        if (frame == 51) { EXPECT_FALSE(rings[2]); }
    }
}

TEST_F(DecorativeMotionTest, RippleCornerColoursByCount) {
    const platform::Color a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1}, d{1, 1, 0, 1};
    const platform::Color w = platform::Color::White();
    struct Case {
        std::vector<platform::Color> colors;
        platform::Color upLeft, upRight, lowLeft, lowRight;
    };
    // Three colours go to the upper left, to the two middle corners and to the lower right. Two
    // colours split left from right, and one fills all four corners. Four colours are not matched
    // to the corners: the ring is then white.
    for (const Case& t : {Case{{a, b, c}, a, b, b, c}, Case{{a, b}, a, b, a, b},
                          Case{{a}, a, a, a, a}, Case{{a, b, c, d}, w, w, w, w}}) {
        SceneObject* o = MakeObject("Button");
        o->AddComponent<platform::Image>();
        auto* m = o->AddComponent<RippleMotion>();
        m->rippleSum = 1;
        m->frameTime = 5;
        m->rippleColors = t.colors;
        world.Step();
        m->ShowMotion();
        const Gradation* g = o->GetChild(0)->GetComponent<Gradation>();
        // Leaves the alpha out, because the ring's fade changes it and only the corner colours
        // matter here.
        const auto rgb = [](const platform::Color& x) { return std::vector<float>{x.r, x.g, x.b}; };
        EXPECT_EQ(rgb(g->upLeftColor), rgb(t.upLeft)) << t.colors.size();
        EXPECT_EQ(rgb(g->upRightColor), rgb(t.upRight)) << t.colors.size();
        EXPECT_EQ(rgb(g->lowLeftColor), rgb(t.lowLeft)) << t.colors.size();
        EXPECT_EQ(rgb(g->lowRightColor), rgb(t.lowRight)) << t.colors.size();
        SceneObject::Destroy(o);
    }
}

// Sets up a title 120 wide at x = 10, with a gap of 30 to its copy. With the wait of 3 frames and
// 40 units a frame, the positions in the tests can be worked out by hand.
class MarqueeTest : public DecorativeMotionTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the canvas that MakeObject uses as the parent.
        DecorativeMotionTest::SetUp();
        SceneObject* o = MakeObject("Title", nullptr, {120, 30});
        rect = platform::RectTransform::Of(o);
        rect->SetAnchoredPosition({10, 5});
        text = o->AddComponent<platform::Text>();
        marquee = o->AddComponent<ScrollTextMotion>();
        marquee->showWordCount = 5;
        marquee->waitFrame = 3;
        marquee->scrollSpeed = 40;
        marquee->intervalPos = 30;
        // This step lets the marquee note its starting position. A move made after it, as in the
        // first test below, is undone when a word is set.
        world.Step();
    }
    platform::RectTransform* rect = nullptr;
    platform::Text* text = nullptr;
    ScrollTextMotion* marquee = nullptr;
};

TEST_F(MarqueeTest, AWordOfTheShownLengthStaysStill) {
    rect->SetAnchoredPosition({99, 5});
    // Exactly five characters, the shown count. The limit is in characters and not bytes; in UTF-8
    // this word takes 15 bytes.
    marquee->SetScrollTextMotion("あいうえお");
    world.StepFrames(10);
    EXPECT_EQ(text->GetText(), "あいうえお");
    EXPECT_FALSE(marquee->Scrolling());
    EXPECT_EQ(marquee->Duplicate(), nullptr);
    EXPECT_EQ(rect->AnchoredPosition().x, 10) << "put back where it started";
}

TEST_F(MarqueeTest, ALongerWordScrollsWithACopyAndRestartsSeamlessly) {
    marquee->SetScrollTextMotion("あいうえおか");
    EXPECT_EQ(marquee->Duplicate(), nullptr) << "the copy is made a frame later";
    world.Step();
    SceneObject* copy = marquee->Duplicate();
    ASSERT_NE(copy, nullptr);
    // A copy with its own marquee would scroll by itself and could make further copies.
    EXPECT_EQ(copy->GetComponent<ScrollTextMotion>(), nullptr);
    EXPECT_EQ(copy->GetComponent<platform::Text>()->GetText(), "あいうえおか");
    auto* copyRect = platform::RectTransform::Of(copy);
    // Text at 10, copy at 10 + 120 + 30; both wait 3 frames, then run 40 a frame until the copy
    // would pass 10: 160 -> 120 -> 80 -> 40, and at 0 nothing is written.
    std::vector<float> xs, copyXs;
    // Positions are read before each step, so entry 0 is the state right after the copy was made.
    // One round takes 7 frames, 3 waiting, 3 moving and one held, and 14 entries show two rounds.
    for (int i = 0; i < 14; ++i) {
        xs.push_back(rect->AnchoredPosition().x);
        copyXs.push_back(copyRect->AnchoredPosition().x);
        EXPECT_EQ(copyRect->AnchoredPosition().y, 5);
        world.Step();
    }
    EXPECT_EQ(copyXs,
              (std::vector<float>{160, 160, 160, 120, 80, 40, 40, 160, 160, 160, 120, 80, 40, 40}));
    // Each entry lies 150 below the copy's, the width of 120 plus the gap of 30. The text and its
    // copy must move together, or the jump back to 10 would be visible.
    EXPECT_EQ(xs, (std::vector<float>{10, 10, 10, -30, -70, -110, -110, 10, 10, 10, -30, -70, -110,
                                      -110}));

    // Taken while the copy is still alive, so that its destruction can be seen after the stop.
    const platform::Ref<SceneObject> copyRef(copy);
    marquee->StopScrollTextMotion();
    world.Step();
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(marquee->Scrolling());
    EXPECT_EQ(rect->AnchoredPosition().x, 10);
}

TEST_F(DecorativeMotionTest, VibrateMotionOffsetsAreFreshAndNeverNegative) {
    SceneObject* o = MakeObject("Shaky");
    o->SetLocalPosition({50, 60, 2});
    auto* m = o->AddComponent<VibrateMotion>();
    m->vibrateRangeX = 4;
    m->vibrateRangeY = 2;
    // Lies outside the possible range, so the first position counts as a change.
    float lastX = -1;
    int changes = 0;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        const platform::Vector3 p = o->LocalPosition();
        // Each offset is between zero and the range and is added to the starting position, not to
        // the previous one. Added up over 60 frames, the offsets would soon leave 50 to 54.
        ASSERT_GE(p.x, 50);
        ASSERT_LE(p.x, 54);
        ASSERT_GE(p.y, 60);
        ASSERT_LE(p.y, 62);
        ASSERT_EQ(p.z, 2);
        if (p.x != lastX) ++changes;
        lastX = p.x;
    }
    // Two equal offsets in a row are possible, so a few repeats are allowed.
    EXPECT_GT(changes, 50);
    EXPECT_EQ(m->InitPos().x, 50);
}

TEST_F(DecorativeMotionTest, NewsTickerSpacesCopiesAndCyclesTheOneThatRanOff) {
    SceneObject* ticker = MakeObject("Ticker", nullptr, {1280, 40});
    auto* background = ticker->AddComponent<platform::Image>();
    SceneObject* line = MakeObject("News", ticker, {200, 40});
    auto* text = line->AddComponent<platform::Text>();
    text->SetHorizontalOverflow(platform::HorizontalWrapMode::Overflow);
    auto* news = ticker->AddComponent<NewsTextScroll>();
    news->textRect = platform::RectTransform::Of(line);
    news->textScrollSpeed = 25;
    world.Step();
    // The authored line and two copies of it, made at start-up before there is a text.
    ASSERT_EQ(ticker->ChildCount(), 3);
    EXPECT_FALSE(background->Enabled()) << "idle until it has a text";
    EXPECT_FALSE(text->Enabled());

    news->SetText("臨時ニュースです");
    const float w = text->PreferredWidth();
    // The checks below measure in text widths, so a width near zero would make them meaningless.
    ASSERT_GT(w, 50);
    EXPECT_TRUE(background->Enabled());
    auto x = [&](int i) { return news->Line(i)->Owner()->LocalPosition().x; };
    // The lines are spaced by the width of the text plus 100, not by the 200 of the rect.
    EXPECT_FLOAT_EQ(x(1), x(0) + w + 100);
    EXPECT_FLOAT_EQ(x(2), x(0) + 2 * (w + 100));
    EXPECT_EQ(news->Line(2)->Owner()->GetComponent<platform::Text>()->GetText(),
              "臨時ニュースです");

    // Run until the first text has passed -1.5 w: on the next frame it goes behind the second
    // copy, and the three keep their spacing.
    int frames = 0;
    // The frame limit ends the test if the ticker does not move.
    while (x(0) >= -1.5f * w && frames < 1000) {
        world.Step();
        ++frames;
    }
    ASSERT_LT(frames, 1000);
    // Read before the step, because the first line is placed behind this position and then moves
    // on in the same frame.
    const float copy2 = x(2);
    world.Step();
    // With a width of 200, lines at -310, -10 and 290 become 565, -35 and 265: the first goes to
    // 290 + 300, and then all three move by 25.
    EXPECT_FLOAT_EQ(x(0), copy2 + w + 100 - 25);
    EXPECT_FLOAT_EQ(x(2), copy2 - 25);
    EXPECT_FLOAT_EQ(x(1), x(2) - (w + 100));

    news->Clear();
    EXPECT_FALSE(news->Running());
    EXPECT_FALSE(background->Enabled());
    EXPECT_EQ(text->GetText(), "");
    EXPECT_FLOAT_EQ(x(0), 0);
    // Clear puts the first line back to 0. The copy is compared with where it stands after the
    // call, to show that the scrolling has ended.
    const float stopped = x(1);
    world.StepFrames(5);
    EXPECT_EQ(x(1), stopped);
}

}  // namespace
