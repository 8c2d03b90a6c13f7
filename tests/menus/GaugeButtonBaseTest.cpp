// The 0..10 gauge of the option pages, on a row built in code: ten segments, plus and minus.

#include "menus/options/GaugeButtonBase.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "input/IMenuHost.h"
#include "input/MenuHost.h"
#include "menus/options/IUIGaugeButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// Plays two parts for the gauge: the page that receives its value reports and the menu host that
// plays its sounds. Both are recorded in order, so a test can compare the complete sequence.
class Owner final : public platform::Component, public IUIGaugeButton, public IMenuHost {
public:
    void OnPlusMinusButton(int32_t arg, int32_t value) override { calls.push_back({arg, value}); }
    void PlaySe(MenuSe se) override { sounds.push_back(se); }
    bool AnyMenuOpen() const override { return true; }
    std::vector<std::pair<int32_t, int32_t>> calls;
    std::vector<MenuSe> sounds;
};

// Builds a row with a gauge in a small world of its own. The tests set a value with InitGaugeValue
// and then read the segment colours and what the owner recorded.
class GaugeButtonBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::World::ConstructionScope scope(world);
        owner = platform::SceneObject::Create("Page")->AddComponent<Owner>();
        MenuHost::Set(owner);
        platform::SceneObject* row = platform::SceneObject::Create("Row");
        row->AddComponent<platform::Button>();
        platform::SceneObject* segments = platform::SceneObject::Create("Gauge", row);
        // Ten segments, one for each step from 1 to 10; the value 0 lights none.
        for (int i = 0; i < 10; ++i)
            platform::SceneObject::Create("Seg", segments)->AddComponent<platform::Image>();
        gauge = row->AddComponent<GaugeButtonBase>();
        gauge->plusButton =
            platform::SceneObject::Create("Plus", row)->AddComponent<platform::Button>();
        gauge->minusButton =
            platform::SceneObject::Create("Minus", row)->AddComponent<platform::Button>();
        // The buttons and the segment parent are assigned before the first frame runs below, so
        // the gauge never starts without them.
        gauge->gaugeParent = segments;
        world.Step();
    }
    // The host is set globally while the owner lives in this fixture's world, so it is cleared
    // before that world goes away.
    void TearDown() override { MenuHost::Set(nullptr); }
    // Returns the alphas in child order, so the first number belongs to the bottom segment.
    std::vector<float> SegmentAlphas() const {
        std::vector<float> out;
        for (platform::SceneObject* s : gauge->gaugeParent->Children())
            out.push_back(s->GetComponent<platform::Image>()->GetColor().a);
        return out;
    }

    platform::World world;
    Owner* owner = nullptr;
    GaugeButtonBase* gauge = nullptr;
};

}  // namespace

TEST_F(GaugeButtonBaseTest, InitLightsExactlyValueSegmentsFromTheBottomSilently) {
    // The 3 identifies the gauge to its owner and comes back as the first number of each report;
    // the 5 is the value.
    gauge->InitGaugeValue(owner, 3, 5);
    const float h = GaugeButtonBase::hideAlpha;
    EXPECT_EQ(SegmentAlphas(), (std::vector<float>{1, 1, 1, 1, 1, h, h, h, h, h}));
    EXPECT_EQ(gauge->GetGaugeValue(), 5);
    EXPECT_TRUE(owner->sounds.empty());
    EXPECT_TRUE(owner->calls.empty());
    // A second call has to darken segments that were lit, not just light new ones.
    gauge->InitGaugeValue(owner, 3, 0);
    EXPECT_EQ(SegmentAlphas(), std::vector<float>(10, h));
}

TEST_F(GaugeButtonBaseTest, StepsClampWithNGAndOnlyButtonStepsReportAtABound) {
    enum class Via { Plus, Minus, DirPlus, DirMinus };
    struct Case {
        const char* name;
        int32_t start;
        Via via;
        int32_t value;
        std::vector<MenuSe> sounds;
        std::vector<std::pair<int32_t, int32_t>> calls;
    };
    using S = MenuSe;
    const std::vector<Case> cases{
        {"plus button in range", 5, Via::Plus, 6, {S::Cursor}, {{3, 6}}},
        {"plus button at 10 still reports 10", 10, Via::Plus, 10, {S::NG}, {{3, 10}}},
        {"minus button at 0 still reports 0", 0, Via::Minus, 0, {S::NG}, {{3, 0}}},
        {"Plus direction at 10: no press, no report", 10, Via::DirPlus, 10, {S::NG}, {}},
        {"Minus direction at 0: no press, no report", 0, Via::DirMinus, 0, {S::NG}, {}},
        // The direction presses the button (whose click steps), then plays its own Cursor.
        {"Minus direction in range", 5, Via::DirMinus, 4, {S::Cursor, S::Cursor}, {{3, 4}}},
        {"Plus direction at 9", 9, Via::DirPlus, 10, {S::Cursor, S::Cursor}, {{3, 10}}},
    };
    // One gauge serves all the cases. Each run sets the value again and clears the records, so
    // nothing from the case before is counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gauge->InitGaugeValue(owner, 3, c.start);
        owner->sounds.clear();
        owner->calls.clear();
        platform::AxisEventData e(nullptr);
        switch (c.via) {
            case Via::Plus:
                // Invokes the click itself, which steps the value without a direction key being
                // involved.
                gauge->plusButton->OnClick().Invoke();
                break;
            case Via::Minus:
                gauge->minusButton->OnClick().Invoke();
                break;
            case Via::DirPlus:
                gauge->OnButtonMoveValueChange(GaugePlusMinus::Plus, e);
                break;
            case Via::DirMinus:
                gauge->OnButtonMoveValueChange(GaugePlusMinus::Minus, e);
                break;
        }
        EXPECT_EQ(gauge->GetGaugeValue(), c.value);
        EXPECT_EQ(owner->sounds, c.sounds);
        EXPECT_EQ(owner->calls, c.calls);
        // Counts the segments at full alpha, so the picture is checked against the value as well
        // as the number held by the gauge.
        int lit = 0;
        for (float a : SegmentAlphas())
            lit += a == 1.0f;
        EXPECT_EQ(lit, c.value);
    }
}

TEST_F(GaugeButtonBaseTest, DestroyedGaugeLeavesItsButtonsWithoutListeners) {
    gauge->InitGaugeValue(owner, 0, 5);
    platform::Button* plus = gauge->plusButton.Get();
    // Taken out of the row first, so the button outlives the gauge and its listeners can still be
    // counted.
    plus->Owner()->SetParent(nullptr);
    platform::SceneObject::Destroy(gauge->Owner());
    // Runs a frame so that the destruction is carried out before the check.
    world.Step();
    // A listener left behind would call into a gauge that no longer exists at the next click.
    EXPECT_EQ(plus->OnClick().ListenerCount(), 0);
}
