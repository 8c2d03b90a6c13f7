// The title's button highlight: a move fades the new button's highlighted colour in and the old
// one's normal colour out, 15 steps each; the exception button never fades; nothing fades on
// the first frame.

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameComponents.h"
#include "menus/title/TopMenuButtonHighlight.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "support/MenuInput.h"

using platform::SceneObject;

namespace {

class TopMenuButtonHighlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameComponents::Register();
        testsupport::MenuInput::Attach(world);
        events = testsupport::MenuInput::MakeEventSystem();
        SceneObject* canvas = testsupport::MenuInput::MakeCanvas();
        for (const char* name : {"A", "B", "Help"}) {
            SceneObject* o = SceneObject::Create(name);
            o->SetParent(canvas);
            o->AddComponent<platform::Image>();
            buttons.push_back(o->AddComponent<platform::Button>());
        }
        highlight = canvas->AddComponent<TopMenuButtonHighlight>();
        highlight->exceptionButton = buttons[2]->Owner();
    }
    void Select(int i) { events->SetSelectedGameObject(buttons[static_cast<size_t>(i)]->Owner()); }
    float Highlighted(int i) const {
        return buttons[static_cast<size_t>(i)]->Colors().highlightedColor.a;
    }
    float Normal(int i) const { return buttons[static_cast<size_t>(i)]->Colors().normalColor.a; }

    platform::World world;
    platform::EventSystem* events = nullptr;
    std::vector<platform::Button*> buttons;
    TopMenuButtonHighlight* highlight = nullptr;
};

TEST_F(TopMenuButtonHighlightTest, AMoveFadesOneButtonInAndTheOtherOut) {
    Select(0);
    world.Step();
    // The first frame: nothing fades, whatever is selected.
    EXPECT_FLOAT_EQ(Highlighted(0), 1.0f);
    EXPECT_FLOAT_EQ(Normal(0), 1.0f);
    world.Step();
    Select(1);
    world.Step();
    // Both start in the frame of the move: the copies get their start alphas.
    EXPECT_FLOAT_EQ(Highlighted(1), 0.0f);
    EXPECT_FLOAT_EQ(Normal(0), 1.0f);
    std::vector<float> in;
    std::vector<float> out;
    for (int f = 0; f < 16; ++f) {
        world.Step();
        in.push_back(Highlighted(1));
        out.push_back(Normal(0));
    }
    for (int k = 1; k <= 15; ++k) {
        EXPECT_FLOAT_EQ(in[static_cast<size_t>(k - 1)], k / 15.0f) << k;
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(k - 1)], 1 - k / 15.0f) << k;
    }
    // Each ends after 15 steps.
    EXPECT_FLOAT_EQ(in.back(), 1.0f);
    EXPECT_FLOAT_EQ(out.back(), 0.0f);
    // Only the two alphas change.
    EXPECT_FLOAT_EQ(Normal(1), 1.0f);
    EXPECT_FLOAT_EQ(Highlighted(0), 1.0f);
}

TEST_F(TopMenuButtonHighlightTest, TheExceptionButtonNeverFades) {
    Select(0);
    world.StepFrames(2);
    // To the exception: only the button left fades out.
    Select(2);
    world.StepFrames(3);
    EXPECT_LT(Normal(0), 1.0f);
    EXPECT_FLOAT_EQ(Highlighted(2), 1.0f);
    world.StepFrames(20);
    // From the exception: only the new button fades in.
    Select(1);
    world.StepFrames(3);
    EXPECT_LT(Highlighted(1), 1.0f);
    EXPECT_FLOAT_EQ(Normal(2), 1.0f);
}

}  // namespace
