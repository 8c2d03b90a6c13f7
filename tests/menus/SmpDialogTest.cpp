/*
 * Checks a select dialog driven frame by frame in a small world: which parts its texts show, when
 * it reports opening and closing, which sounds it asks for, and how its veil, panel and blur move.
 * A fixture counts the frames, a listener copies the dialog's state at each report, and the menu
 * manager's request list tells which sounds were asked for. The dialog tests set the texts before
 * they open or close anything. Timings are counted in steps from the call that starts them, so a
 * step added between calls shifts the expected frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/MenuSe.h"
#include "menus/host/MenuManager.h"
#include "menus/dialogs/SmpDialog.h"
#include "menus/dialogs/SmpDialogController.h"
#include "menus/dialogs/SmpDialogMotion.h"
#include "motion/Easing.h"
#include "motion/effects/ShaderController.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using platform::SceneObject;
using Select = SmpDialogController::Select;

namespace {

// Counts the reports and records, at each, the frame and what the dialog says.
class Listener final : public platform::Component, public SmpDialogController::IListener {
public:
    // A copy, not a pointer to the dialog: the dialog is destroyed at the end of the frame that
    // reports the close, and the tests read these values after that.
    struct Report {
        bool open;
        int frame;
        std::string tag;
        Select selected;
        std::string option;
    };
    // Points at the fixture's counter and is read without a check, so it must be set before a
    // dialog can report.
    int* frame = nullptr;
    std::vector<Report> reports;

    void OnOpenSelectDialog(SmpDialogController* d) override {
        reports.push_back({true, *frame, d->NameTag(), d->Selected(), d->Option()});
    }
    void OnCloseSelectDialog(SmpDialogController* d) override {
        reports.push_back({false, *frame, d->NameTag(), d->Selected(), d->Option()});
    }
};

class SmpDialogTest : public ::testing::Test {
protected:
    platform::World world;
    MenuManager* menus = nullptr;
    Listener* listener = nullptr;
    int frame = 0;

    void SetUp() override {
        menus = SceneObject::Create("menus")->AddComponent<MenuManager>();
        listener = SceneObject::Create("owner")->AddComponent<Listener>();
        listener->frame = &frame;
    }

    SmpDialogController* Make() {
        auto* d = platform::Template::Load("SmpDialog").Instantiate<SmpDialogController>(nullptr);
        EXPECT_NE(d, nullptr);
        return d;
    }
    // The count goes up before the world runs, so a report made inside the n-th step carries the
    // number n.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ++frame;  // the number of the step now running
            world.Step();
        }
    }
    // Requests pile up until ClearRequests, so a test that wants only the later sounds clears the
    // list first. Other kinds of request are skipped.
    std::vector<MenuSe> Sounds() const {
        std::vector<MenuSe> out;
        for (const auto& r : menus->Requests())
            if (r.operation == "PlayMenuSe") out.push_back(static_cast<MenuSe>(r.value));
        return out;
    }
    // Walks down from the dialog's own object one name at a time, so "Panel/Double/Yes" takes
    // three passes. A missing name gives null, an empty path gives the dialog's object, and among
    // children of the same name the last one wins.
    static SceneObject* Find(SmpDialogController* d, const std::string& path) {
        SceneObject* o = d->Owner();
        size_t at = 0;
        while (at < path.size()) {
            const size_t end = path.find('/', at);
            const std::string name = path.substr(at, end == std::string::npos ? end : end - at);
            SceneObject* next = nullptr;
            for (int i = 0; i < o->ChildCount(); ++i)
                if (o->GetChild(i)->Name() == name) next = o->GetChild(i);
            if (!next) return nullptr;
            o = next;
            at = end == std::string::npos ? path.size() : end + 1;
        }
        return o;
    }
};

TEST_F(SmpDialogTest, TextsDecideWhichPartsShow) {
    struct Case {
        const char* title;
        const char* summary;
        const char* yes;
        const char* no;
        bool titleShown, summaryShown, single, both;
    };
    // A Yes text alone picks the single button, Yes and No together pick the double one, and no
    // Yes text means neither.
    const Case cases[] = {
        {"T", "S", "OK", "", true, true, true, false},
        {"T", "", "はい", "いいえ", true, false, false, true},
        {"", "データ読み込み中…", "", "", false, true, false, false},
        {"T", "S", "", "いいえ", true, true, false, false},  // a No alone shows no button
    };
    for (const Case& c : cases) {
        SmpDialogController* d = Make();
        ASSERT_NE(d, nullptr);
        // No step runs before the checks, so the parts must switch within this call.
        d->SetDialogText(listener, "tag", c.title, c.summary, c.yes, c.no);
        EXPECT_EQ(d->titleObj->ActiveSelf(), c.titleShown) << c.title << c.summary;
        EXPECT_EQ(d->summaryObj->ActiveSelf(), c.summaryShown) << c.summary;
        EXPECT_EQ(d->singleButtonObj->ActiveSelf(), c.single) << c.yes << c.no;
        EXPECT_EQ(d->doubleButtonObj->ActiveSelf(), c.both) << c.yes << c.no;
        if (c.titleShown) {
            EXPECT_EQ(d->titleText->GetText(), c.title);
        }
        if (c.summaryShown) {
            EXPECT_EQ(d->summaryText->GetText(), c.summary);
        }
        if (c.single) {
            EXPECT_EQ(d->singleButtonText->GetText(), c.yes);
        }
        if (c.both) {
            EXPECT_EQ(d->yesButtonText->GetText(), c.yes);
            EXPECT_EQ(d->noButtonText->GetText(), c.no);
        }
        SceneObject::DestroyImmediate(d->Owner());
    }
}

TEST_F(SmpDialogTest, ReportsThirtyFramesAfterOpenAndCloseThenDestroysItself) {
    SmpDialogController* d = Make();
    d->SetDialogText(listener, "load", "T", "S", "はい", "いいえ");
    d->SetOption("group2");
    // Reads false once the dialog is gone, where the plain pointer d would dangle.
    platform::Ref<SmpDialogController> alive = d;
    // Opening after one step puts the call at frame 1, so the report is due at 1 + 30 = 31.
    Step();
    d->OpenDialog();
    d->OpenDialog();  // a second open does nothing
    EXPECT_EQ(Sounds(), std::vector<MenuSe>{MenuSe::Confirm});
    Step(29);
    EXPECT_TRUE(listener->reports.empty());
    Step();
    ASSERT_EQ(listener->reports.size(), 1u);
    EXPECT_TRUE(listener->reports[0].open);
    EXPECT_EQ(listener->reports[0].frame, 31);
    EXPECT_EQ(listener->reports[0].tag, "load");

    // Drops the opening's Confirm, so that only the closing sound is compared below.
    menus->ClearRequests();
    d->OnNoButton();
    d->OnYesButton();  // a tap while closing does nothing
    d->CloseDialog();
    EXPECT_EQ(Sounds(), std::vector<MenuSe>{MenuSe::Cancel});
    // No step has run since the tap: buttons and images must go dead within the call itself.
    for (const char* b : {"Double/Yes", "Double/No"}) {
        SceneObject* o = Find(d, std::string("Panel/") + b);
        ASSERT_NE(o, nullptr) << b;
        EXPECT_FALSE(o->GetComponent<platform::Button>()->Enabled()) << b;
        EXPECT_FALSE(o->GetComponent<platform::Image>()->Enabled()) << b;
    }
    Step(29);
    EXPECT_EQ(listener->reports.size(), 1u);
    Step();
    ASSERT_EQ(listener->reports.size(), 2u);
    const Listener::Report& close = listener->reports[1];
    EXPECT_FALSE(close.open);
    // The close began at frame 31, and 31 + 30 = 61.
    EXPECT_EQ(close.frame, 61);
    EXPECT_EQ(close.selected, Select::No);
    EXPECT_EQ(close.option, "group2");
    EXPECT_FALSE(alive) << "destroyed at the end of the reporting frame";
}

TEST_F(SmpDialogTest, StatusDialogIsSilentAndItsOwnersCloseReadsYes) {
    SmpDialogController* d = Make();
    d->SetDialogText(listener, "loading", "", "データ読み込み中…", "");
    d->OpenDialog();
    Step(10);
    // The 30 closing frames count from this call, not from the end of the opening: 10 + 30 = 40.
    // The opening is still reported, and first.
    d->CloseDialog();  // during the opening frames: still closes
    Step(30);
    EXPECT_TRUE(Sounds().empty());
    ASSERT_EQ(listener->reports.size(), 2u);
    EXPECT_TRUE(listener->reports[0].open);
    EXPECT_FALSE(listener->reports[1].open);
    EXPECT_EQ(listener->reports[1].frame, 40);
    // No button was pressed, so the selection reads YesOrOK, the same as after a Yes.
    EXPECT_EQ(listener->reports[1].selected, Select::YesOrOK);
}

TEST_F(SmpDialogTest, WithoutAListenerItStillClosesAndYesPlaysDecide) {
    SmpDialogController* d = Make();
    d->SetDialogText(nullptr, "x", "T", "", "OK");
    platform::Ref<SmpDialogController> alive = d;
    d->OpenDialog();
    d->OnYesButton();
    EXPECT_EQ(Sounds(), (std::vector<MenuSe>{MenuSe::Confirm, MenuSe::Decide}));
    SceneObject* ok = Find(d, "Panel/Single/OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->GetComponent<platform::Button>()->Enabled());
    // The close takes its 30 frames even with nobody to report to: alive after 29 steps, gone
    // after the 30th.
    Step(29);
    EXPECT_TRUE(alive);
    Step();
    EXPECT_FALSE(alive);
    EXPECT_TRUE(listener->reports.empty());
}

TEST_F(SmpDialogTest, MotionsFollowTheCurveThenPinTheEnd) {
    SmpDialogController* d = Make();
    d->SetDialogText(listener, "m", "T", "S", "OK");
    SmpDialogMotion* m = d->dialogMotion;
    ASSERT_NE(m, nullptr);
    auto* veil = m->blackBg;
    auto* panel = m->dialogObj;
    auto* panelRect = platform::RectTransform::Of(panel->Owner());
    auto* shader = m->blur->Owner()->GetComponent<ShaderController>();
    ASSERT_NE(shader, nullptr);
    // Blur and veil get values other than their reset ones, so that the checks after the first
    // step prove a reset took place.
    shader->GetMaterial()->SetFloat("_Blur", 3);
    veil->SetColor(platform::Color(1, 1, 1, 1));
    Step();  // the dialog starts: veil, panel and blur reset
    EXPECT_EQ(veil->GetColor(), platform::Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
    EXPECT_FLOAT_EQ(shader->GetMaterial()->GetFloat("_Blur"), 0);
    EXPECT_FLOAT_EQ(shader->GetMaterial()->GetFloat("_OnMask"), 0);
    const float fullHeight = m->dialogBgObj->GetRect().height;
    // With a height of zero the unfolding checks below would pass without any motion.
    ASSERT_GT(fullHeight, 0);

    d->OpenDialog();
    // Index 0 is taken right after the call, before any step, and index i after i steps, which
    // gives 41 samples.
    std::vector<float> veilA{veil->GetColor().a}, panelA{panel->Alpha()},
        height{panelRect->SizeDelta().y}, blur{shader->GetMaterial()->GetFloat("_Blur")};
    for (int i = 0; i < 40; ++i) {
        Step();
        veilA.push_back(veil->GetColor().a);
        panelA.push_back(panel->Alpha());
        height.push_back(panelRect->SizeDelta().y);
        blur.push_back(shader->GetMaterial()->GetFloat("_Blur"));
    }
    // Veil: step k on frame k - 1 after the call, k = 1 .. 31, then 0.4 exactly.
    for (int k = 1; k <= 31; ++k)
        EXPECT_NEAR(veilA[static_cast<size_t>(k - 1)], Easing::InOutSine(k, 0, 0.4f, 30), 1e-5)
            << k;
    // The curve is sampled once past its length, k = 31 of 30, at index 30. The exact end value
    // follows one frame later.
    EXPECT_FLOAT_EQ(veilA[31], 0.4f);
    EXPECT_FLOAT_EQ(veilA[40], 0.4f);
    // Panel fade: held at 0 for the 10-frame wait, then the curve over 15, then 1.
    for (size_t i = 0; i < 10; ++i)
        EXPECT_FLOAT_EQ(panelA[i], 0) << i;
    for (int k = 1; k <= 16; ++k)
        EXPECT_NEAR(panelA[static_cast<size_t>(9 + k)], Easing::InOutSine(k, 0, 1, 15), 1e-5) << k;
    // 10 samples of waiting and 16 of the curve fill indexes 0 to 25, so the end value stands at
    // 26.
    EXPECT_FLOAT_EQ(panelA[26], 1);
    // Unfolding: one frame for the size step, then 0 through the wait, the curve, the height.
    for (size_t i = 1; i <= 10; ++i)
        EXPECT_FLOAT_EQ(height[i], 0) << i;
    for (int k = 1; k <= 16; ++k)
        EXPECT_NEAR(height[static_cast<size_t>(10 + k)], Easing::InOutSine(k, 0, fullHeight, 15),
                    1e-3)
            << k;
    // One frame behind the fade, because of the size step: 1 + 10 + 16 = 27.
    EXPECT_FLOAT_EQ(height[27], fullHeight);
    EXPECT_FLOAT_EQ(height[40], fullHeight);
    // Blur: 0 % to 50 % of the shader's range.
    EXPECT_FLOAT_EQ(blur[40], 0.5f * shader->maxRangeVal);

    // The closing half alone (a closing dialog is destroyed before its motions end).
    d->HideMotion();
    // The first curve step runs inside the call, so the veil has already moved before any step.
    EXPECT_NEAR(veil->GetColor().a, Easing::InOutSine(1, 0.4f, 0, 30), 1e-5);
    Step(31);
    EXPECT_FLOAT_EQ(veil->GetColor().a, 0);
    EXPECT_FLOAT_EQ(panel->Alpha(), 0);
    EXPECT_FLOAT_EQ(panelRect->SizeDelta().y, 0);
    EXPECT_FLOAT_EQ(shader->GetMaterial()->GetFloat("_Blur"), 0);
}

TEST_F(SmpDialogTest, TheLastHolderCreatedIsTheInstance) {
    auto* a = SceneObject::Create("a")->AddComponent<SmpDialog>();
    EXPECT_EQ(SmpDialog::Instance(), a);
    auto* b = SceneObject::Create("b")->AddComponent<SmpDialog>();
    EXPECT_EQ(SmpDialog::Instance(), b);
    // Destroying the current instance leaves null; it does not fall back to the earlier holder,
    // which still exists.
    SceneObject::DestroyImmediate(b->Owner());
    EXPECT_EQ(SmpDialog::Instance(), nullptr);
}

}  // namespace
