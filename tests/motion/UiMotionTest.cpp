// Interface motions: their per-frame values, and the input lock they hold while they play.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "input/MyInput.h"
#include "motion/AlphaMotion.h"
#include "motion/BlinkMotion.h"
#include "motion/Easing.h"
#include "motion/Gradation.h"
#include "motion/RectMotion.h"
#include "motion/ScaleMotion.h"
#include "motion/TrimLine.h"
#include "motion/UiMotionInputLock.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VertexHelper.h"

namespace {

using Ctx = MyInput::Context;

// Each test gets its own world with one canvas, whose raycaster is switched off by the input lock
// along with the input context. A test builds a motion with Make, steps the world and reads back
// what the motion wrote on its object. Between steps the values change only through direct calls,
// such as ShowMotion, that write at once.
class UiMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MyInput::Instance();
        // The context is reached through static calls and does not belong to the world, so it is
        // set to a known value here. Adv differs from both AllDisabled and Menu, so taking the
        // lock and handing input over each show up as a change.
        MyInput::ChangeContext(Ctx::Adv);
        root = platform::SceneObject::Create("Canvas");
        root->AddComponent<platform::Canvas>();
        raycaster = root->AddComponent<platform::GraphicRaycaster>();
    }
    // An object under the canvas with an image, made with the motion's fields set before it
    // starts.
    template <class M>
    M* Make(auto&& setup) {
        platform::SceneObject* o = platform::SceneObject::Create("Motion", root);
        platform::RectTransform::Ensure(o)->SetSizeDelta({100, 50});
        // Points at the newest object only: after a second Make, Alpha() no longer reads the first
        // motion's image.
        image = o->AddComponent<platform::Image>();
        M* m = o->AddComponent<M>();
        // Has to run before the next Step, because a motion that shows on start begins in its
        // first frame.
        setup(*m);
        return m;
    }
    float Alpha() const { return image->GetColor().a; }

    // Steps frame by frame and returns what `read` gives after each.
    template <class F>
    std::vector<float> Record(int frames, F read) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            // The step comes before the read, so element 0 is the value after the first frame, not
            // the value before it.
            world.Step();
            out.push_back(read());
        }
        return out;
    }

    platform::World world;
    platform::SceneObject* root = nullptr;
    platform::GraphicRaycaster* raycaster = nullptr;
    platform::Image* image = nullptr;
};

// With a frameTime of F, a run writes step 1 in the call that starts it, steps 2 to F + 1 in the
// next F frames, and the end value one frame later. Here F is 4, so the fifth Step brings the end
// write and frees the lock. The frame counts in the other tests follow from this.
TEST_F(UiMotionTest, ShowWritesTheCurveOneStepPerFrameThenHoldsAndReleasesInput) {
    AlphaMotion* m = Make<AlphaMotion>([](AlphaMotion& a) {
        a.startShow = false;
        a.frameTime = 4;
        a.inputUnlock = true;
    });
    // Lets the component start first; with startShow off this frame plays nothing, so the run
    // below begins exactly at ShowMotion.
    world.Step();
    std::vector<Ctx> contexts;
    m->ShowMotion();  // start frame: the from-value, then step 1 at once
    // Step 1 of 4 from 0 to 1 is (1 - cos(pi / 4)) / 2, about 0.146, so the value has left 0
    // before a frame passes.
    EXPECT_FLOAT_EQ(Alpha(), Easing::InOutSine(1, 0, 1, 4));
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled);
    EXPECT_FALSE(raycaster->Enabled());
    std::vector<float> values;
    for (int i = 0; i < 5; ++i) {
        world.Step();
        values.push_back(Alpha());
        contexts.push_back(MyInput::CurrentContext());
    }
    EXPECT_FLOAT_EQ(values[0], Easing::InOutSine(2, 0, 1, 4));
    EXPECT_FLOAT_EQ(values[1], Easing::InOutSine(3, 0, 1, 4));
    EXPECT_FLOAT_EQ(values[2], 1);  // step F
    EXPECT_FLOAT_EQ(values[3], 1);  // step F + 1
    EXPECT_FLOAT_EQ(values[4], 1);  // the end write
    // The context changes in the same frame as the end write, not at step F, where the value
    // already reads 1.
    EXPECT_EQ(contexts, (std::vector<Ctx>{Ctx::AllDisabled, Ctx::AllDisabled, Ctx::AllDisabled,
                                          Ctx::AllDisabled, Ctx::Menu}));
    EXPECT_TRUE(raycaster->Enabled());
}

// With F = 0 the only step is step 1, which is F + 1, and it must give the to-value although there
// is no duration to divide by. The three waiting frames read 0.2, the fourth reads 0.8, and the
// end write repeats it.
TEST_F(UiMotionTest, WaitAndZeroFrameTime) {
    Make<AlphaMotion>([](AlphaMotion& a) {
        a.waitFrame = 3;
        a.frameTime = 0;
        a.start = 0.2f;
        a.end = 0.8f;
        a.inputUnlock = true;
    });
    // The start runs in the first frame: the from-value until the wait ends.
    const std::vector<float> values = Record(5, [&] { return Alpha(); });
    EXPECT_EQ(values, (std::vector<float>{0.2f, 0.2f, 0.2f, 0.8f, 0.8f}));
}

TEST_F(UiMotionTest, RectHideTakesHalfTheFramesAndLeftRightInsetsBothSides) {
    RectMotion* m = Make<RectMotion>([](RectMotion& r) {
        r.startShow = false;
        r.showAct = false;
        r.rectType = RectType::Left_Right;
        r.start = 0;
        r.end = 200;
        r.frameTime = 15;
    });
    platform::RectTransform* rect = platform::RectTransform::Of(m->Owner());
    // The anchors sit on the parent's corners, so the offsets are distances from its edges. An
    // inset of 200 on both sides therefore reads +200 at the minimum and -200 at the maximum.
    rect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    world.Step();
    m->ShowMotion();
    // Step 1 is written by ShowMotion and the end write comes F + 1 = 16 frames later, so 17
    // leaves one to spare.
    world.StepFrames(17);
    EXPECT_FLOAT_EQ(rect->OffsetMin().x, 200);
    EXPECT_FLOAT_EQ(rect->OffsetMax().x, -200);
    m->HideMotion();  // 15 / 2 = 7 frames
    // Taken before any Step, because HideMotion has already written step 1. That makes values[k -
    // 1] the result of step k.
    std::vector<float> values{rect->OffsetMin().x};
    for (int i = 0; i < 7; ++i) {
        world.Step();
        values.push_back(rect->OffsetMin().x);
    }
    for (int k = 1; k <= 7; ++k)
        EXPECT_FLOAT_EQ(values[k - 1], Easing::InOutSine(k, 200, 0, 7));
    // Step 8 is F + 1 for a hide of 7 frames: past the curve's end the value must stay on the
    // target rather than swing back.
    EXPECT_FLOAT_EQ(values[7], 0);
}

TEST_F(UiMotionTest, RectShowsOnStartThenOnEveryEnable) {
    RectMotion* m = Make<RectMotion>([](RectMotion& r) {
        r.rectType = RectType::PosY;
        r.start = 10;
        r.end = 20;
        r.frameTime = 2;
    });
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(m->Owner()->LocalPosition().y, 20);
    // The first run uses the flag up, so the run after the re-enable below does not depend on it.
    EXPECT_FALSE(m->startShow);
    m->Owner()->SetActive(false);
    m->Owner()->SetActive(true);  // the re-enable run writes the from-value at once
    // Step 1 of 2 is the middle of the curve, so y is 15 here, before any frame has passed.
    EXPECT_FLOAT_EQ(m->Owner()->LocalPosition().y, Easing::InOutSine(1, 10, 20, 2));
}

TEST_F(UiMotionTest, AlphaFadesTheCanvasGroupRatherThanTheImage) {
    AlphaMotion* m = Make<AlphaMotion>([](AlphaMotion& a) {
        a.startShow = false;
        a.frameTime = 2;
        a.start = 1;
        a.end = 0;
    });
    // With a group on the same object the fade goes to the group, and the image keeps its own
    // alpha of 1, as the last check shows.
    auto* group = m->Owner()->AddComponent<platform::CanvasGroup>();
    world.Step();
    m->ShowMotion();
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(UiMotionTest, BlinkHideFlickersBetweenTheLineAndOneThenEndsAtZero) {
    // A fixed seed makes the flicker the same in every run, so a failure can be repeated.
    platform::Random::Seed(7);
    BlinkMotion* m = Make<BlinkMotion>([](BlinkMotion& b) {
        b.startShow = false;
        b.frameTime = 10;
    });
    world.Step();
    m->HideMotion();
    std::vector<float> values{Alpha()};
    for (int i = 0; i < 11; ++i) {
        world.Step();
        values.push_back(Alpha());
    }
    for (int k = 1; k <= 10; ++k) {
        // The lower bound is the straight line from 1 to 0: at step 3 of 10 the alpha may lie
        // anywhere from 0.7 to 1. The small slack absorbs float rounding.
        EXPECT_GE(values[k - 1], 1 - k / 10.0f - 1e-6f) << k;
        EXPECT_LE(values[k - 1], 1.0f) << k;
    }
    // Index 10 is step 11, F + 1, where the flicker is over and the value must be exactly the
    // target.
    EXPECT_FLOAT_EQ(values[10], 0);
}

TEST_F(UiMotionTest, ScaleEasesEachAxisAndWritesZeroDepth) {
    ScaleMotion* m = Make<ScaleMotion>([](ScaleMotion& s) {
        s.startSize = {0, 1, 1};
        s.endSize = {2, 3, 1};
        s.frameTime = 4;
    });
    world.Step();
    EXPECT_FLOAT_EQ(m->Owner()->LocalScale().x, Easing::InOutSine(1, 0, 2, 4));
    EXPECT_FLOAT_EQ(m->Owner()->LocalScale().y, Easing::InOutSine(1, 1, 3, 4));
    // Depth is 0 although both sizes give 1, so the z of startSize and endSize has no effect on
    // what is written.
    EXPECT_EQ(m->Owner()->LocalScale().z, 0);
}

TEST_F(UiMotionTest, TrimLineFillsOnStartAndEmptiesOnHide) {
    TrimLine* m = Make<TrimLine>([](TrimLine& t) { t.frameTime = 3; });
    // One start frame, which also does step 1, plus F + 1 = 4 more frames reach the end write. The
    // hide below needs only the 4, since HideMotion does step 1 itself.
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1);
    m->HideMotion();
    world.StepFrames(4);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0);
}

// The two halves of the lock end separately: the raycaster comes back when the motion ends, while
// the context stays AllDisabled unless the motion has inputUnlock set.
TEST_F(UiMotionTest, WithoutInputUnlockInputStaysLocked) {
    Make<AlphaMotion>([](AlphaMotion& a) { a.frameTime = 2; });
    world.StepFrames(10);
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled);
    EXPECT_TRUE(raycaster->Enabled());
}

TEST_F(UiMotionTest, IgnoreHideLeavesThePointerOnButStillHandsInputBack) {
    AlphaMotion* m = Make<AlphaMotion>([](AlphaMotion& a) {
        a.startShow = false;
        a.frameTime = 2;
        a.inputUnlock = true;
    });
    // Affects only the raycaster; the context is still locked during the run and handed to Menu at
    // its end.
    m->SetIgnoreHide(true);
    world.Step();
    m->ShowMotion();
    EXPECT_TRUE(raycaster->Enabled());
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled);
    world.StepFrames(3);
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::Menu);
}

TEST_F(UiMotionTest, InputComesBackWithTheLastOfSeveralMotions) {
    Make<AlphaMotion>([](AlphaMotion& a) {
        a.frameTime = 2;
        a.inputUnlock = true;
    });
    Make<AlphaMotion>([](AlphaMotion& a) {
        a.frameTime = 6;
        a.inputUnlock = true;
    });
    // Both motions start in frame 1, so the short one ends in frame 1 + 3 = 4 and the long one in
    // frame 1 + 7 = 8. In between the count is 1, and the context and raycaster must not change
    // until it reaches 0.
    world.StepFrames(4);  // the short one has ended
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled);
    EXPECT_FALSE(raycaster->Enabled());
    EXPECT_EQ(UiMotionInputLock::Count(), 1);
    world.StepFrames(4);
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::Menu);
    EXPECT_TRUE(raycaster->Enabled());
    EXPECT_EQ(UiMotionInputLock::Count(), 0);
}

TEST_F(UiMotionTest, MotionCutShortGivesItsLockBack) {
    AlphaMotion* a = Make<AlphaMotion>([](AlphaMotion& m) {
        m.frameTime = 30;
        m.inputUnlock = true;
    });
    AlphaMotion* b = Make<AlphaMotion>([](AlphaMotion& m) {
        m.frameTime = 30;
        m.inputUnlock = true;
    });
    // Two frames of a run of 30 leave both motions holding the lock when they are cut short.
    world.StepFrames(2);
    a->Owner()->SetActive(false);
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled);
    platform::SceneObject::Destroy(b->Owner());
    // The destroyed motion's lock is checked only after this frame, when the destruction has been
    // carried out.
    world.Step();
    EXPECT_EQ(UiMotionInputLock::Count(), 0);
    // No other context was asked for during the lock, so even a cut-short motion with inputUnlock
    // leaves Menu behind.
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::Menu);
    EXPECT_TRUE(raycaster->Enabled());
}

TEST_F(UiMotionTest, ReleaseKeepsAContextSomeoneSetMeanwhile) {
    Make<AlphaMotion>([](AlphaMotion& a) {
        a.frameTime = 4;
        a.inputUnlock = true;
    });
    world.Step();
    // Set directly, past the lock. The release must then find a context other than its own
    // AllDisabled and leave it alone.
    MyInput::ChangeContext(Ctx::Adv);  // e.g. a choice that reported
    world.StepFrames(6);
    EXPECT_EQ(MyInput::CurrentContext(), Ctx::Adv);
}

// A switch asked for while the lock is held (the menu host closing a menu as another screen fades
// in) waits for the lock's end: a motion that hands input back and runs to its end keeps the
// menu context for its screen; otherwise the switch is made then. Without a lock it is made at
// once.
TEST_F(UiMotionTest, ASwitchAskedForWhileLockedWaitsForTheEndOfTheLock) {
    struct Case {
        const char* name;
        bool motion;
        bool inputUnlock;
        bool cutShort;
        Ctx expected;
    };
    for (const Case& c : {Case{"no motion", false, false, false, Ctx::Adv},
                          Case{"a motion that hands input back", true, true, false, Ctx::Menu},
                          Case{"a motion that keeps input locked", true, false, false, Ctx::Adv},
                          Case{"a motion cut short with its screen", true, true, true, Ctx::Adv}}) {
        SCOPED_TRACE(c.name);
        // Starting from Menu means that an Adv at the end can only have come from the requested
        // switch.
        MyInput::ChangeContext(Ctx::Menu);
        AlphaMotion* m = nullptr;
        if (c.motion) {
            m = Make<AlphaMotion>([&](AlphaMotion& a) {
                a.frameTime = 6;
                a.inputUnlock = c.inputUnlock;
            });
            world.StepFrames(2);
            ASSERT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled);
        }
        UiMotionInputLock::SwitchContext(Ctx::Adv);
        if (c.motion) {
            EXPECT_EQ(MyInput::CurrentContext(), Ctx::AllDisabled) << "the lock holds";
            if (c.cutShort) platform::SceneObject::Destroy(m->Owner());
            // The run would end in frame 8 and two have passed, so eight more carry it past its
            // end.
            world.StepFrames(8);
        }
        EXPECT_EQ(UiMotionInputLock::Count(), 0);
        EXPECT_EQ(MyInput::CurrentContext(), c.expected);
        // A cut-short motion is already gone, so m must not be touched again. The others are
        // removed so that no motion is left over in the next case.
        if (m && !c.cutShort) platform::SceneObject::Destroy(m->Owner());
        world.Step();
    }
}

// --- corner gradient ---

platform::VertexHelper Quad(float w, float h) {
    platform::VertexHelper vh;
    // The order is lower left, upper left, upper right, lower right, centre; the checks index the
    // vertices by it. Positions are shifted by half the size so that the quad lies around the
    // origin.
    for (auto [x, y] : {std::pair{0.0f, 0.0f}, {0.0f, h}, {w, h}, {w, 0.0f}, {w / 2, h / 2}})
        vh.AddVert({x - w / 2, y - h / 2, 0}, platform::Color32::White(), {});
    return vh;
}

TEST_F(UiMotionTest, GradationBlendsTheCornersPerEightBitChannel) {
    platform::SceneObject* o = platform::SceneObject::Create("G", root);
    platform::RectTransform::Ensure(o)->SetSizeDelta({100, 50});
    o->AddComponent<platform::Image>();
    auto* g = o->AddComponent<Gradation>();
    g->lowLeftColor = platform::Color(1, 0, 0, 1);
    g->lowRightColor = platform::Color(0, 0, 1, 1);
    g->upLeftColor = platform::Color(0, 1, 0, 1);
    g->upRightColor = platform::Color(0.5f, 0.5f, 0.5f, 0.5f);  // 127.5 rounds to even: 128
    platform::VertexHelper vh = Quad(100, 50);
    g->ModifyMesh(vh);
    auto c = [&](int i) { return vh.GetVertex(i).color; };
    EXPECT_EQ(c(0), platform::Color32(255, 0, 0, 255));
    EXPECT_EQ(c(1), platform::Color32(0, 255, 0, 255));
    EXPECT_EQ(c(2), platform::Color32(128, 128, 128, 128));
    EXPECT_EQ(c(3), platform::Color32(0, 0, 255, 255));
    // Centre: bottom (127, 0, 127, 255), top (64, 191, 64, 191), then halfway, truncated.
    EXPECT_EQ(c(4), platform::Color32(95, 95, 95, 223));

    // With no width there is no horizontal share to compute. Vertex 2, an upper right corner, must
    // then take the upper left green instead of failing on a division by zero.
    platform::RectTransform::Of(o)->SetSizeDelta({0, 50});
    platform::VertexHelper thin = Quad(0, 50);
    g->ModifyMesh(thin);
    EXPECT_EQ(thin.GetVertex(2).color, platform::Color32(0, 255, 0, 255));  // left colours only
}

TEST_F(UiMotionTest, ARunOfMinusOneFramesEndsOnItsToValue) {
    // No steps: the end write follows at once and must be the to-value, not the from-value.
    struct Case {
        // Each entry scales its own result so that the to-value reads 0.8, which lets one
        // expectation serve all five motions.
        const char* motion;
        std::function<float()> make;
    };
    const std::vector<Case> cases = {
        {"AlphaMotion",
         [&] {
             Make<AlphaMotion>([](AlphaMotion& a) {
                 a.frameTime = -1;
                 a.start = 0.2f;
                 a.end = 0.8f;
             });
             world.Step();
             return Alpha();
         }},
        {"BlinkMotion",
         [&] {
             Make<BlinkMotion>([](BlinkMotion& a) {
                 a.frameTime = -1;
                 a.start = 0.2f;
                 a.end = 0.8f;
             });
             world.Step();
             return Alpha();
         }},
        {"TrimLine",
         [&] {
             Make<TrimLine>([](TrimLine& t) {
                 t.frameTime = -1;
                 t.min = 0.1f;
                 t.max = 0.7f;
             });
             world.Step();
             // The to-value 0.7 becomes 0.8 here, while a wrongly kept from-value of 0.1 would
             // give about 0.11.
             return image->FillAmount() / 0.7f * 0.8f;
         }},
        {"ScaleMotion",
         [&] {
             ScaleMotion* m = Make<ScaleMotion>([](ScaleMotion& sm) {
                 sm.frameTime = -1;
                 sm.startSize = {0.2f, 0.2f, 1};
                 sm.endSize = {0.8f, 0.8f, 1};
             });
             world.Step();
             return m->Owner()->LocalScale().x;
         }},
        {"RectMotion",
         [&] {
             RectMotion* m = Make<RectMotion>([](RectMotion& r) {
                 r.rectType = RectType::width;
                 r.frameTime = -1;
                 r.start = 20;
                 r.end = 80;
             });
             world.Step();
             // A width of 80 reads as 0.8; the from-value would read 0.2.
             return platform::RectTransform::Of(m->Owner())->SizeDelta().x / 100;
         }},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.make(), 0.8f) << c.motion;
}

}  // namespace
