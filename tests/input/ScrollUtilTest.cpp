/*
 * Checks how a vertical list scrolls to bring a selected button into view. The fixture builds a
 * canvas, a 300-high view, its content and one button, and each test then calls the scroll helper
 * and reads two results: the normalized position, where 1 is the top, and the button's colour fade
 * time. Expected positions divide the hidden height by the scrollable height, which is the content
 * height minus 300.
 */
#include <gtest/gtest.h>

#include "input/ScrollUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// A 400 x 300 view onto a list whose content is `contentHeight` tall, scrolled to the top, with
// one 100-high button whose centre is `buttonY` below the content's top.
class ScrollUtilTest : public ::testing::Test {
protected:
    // Can be called more than once in a test: each call builds a new canvas and points scroll and
    // button at the new objects.
    void Make(float canvasScale, float contentHeight, float buttonY) {
        platform::SceneObject* root = platform::SceneObject::Create("Canvas");
        root->AddComponent<platform::Canvas>()->SetScaleFactor(canvasScale);
        platform::SceneObject* view = platform::SceneObject::Create("View", root);
        platform::RectTransform::Ensure(view)->SetSizeDelta({400, 300});
        scroll = view->AddComponent<platform::ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetMovementType(platform::ScrollRect::MovementType::Clamped);
        platform::SceneObject* content = platform::SceneObject::Create("Content", view);
        platform::RectTransform* c = platform::RectTransform::Ensure(content);
        // Anchored and pivoted at its top edge and stretched to the view's width, so extra height
        // extends downwards.
        c->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight});
        scroll->SetContent(c);
        platform::SceneObject* item = platform::SceneObject::Create("Item", content);
        // The item hangs from the content's top centre by its own centre. Since y points up, a
        // distance below the top is negative.
        platform::RectTransform::Ensure(item)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f},
                                                   {0, -buttonY}, {300, 100});
        item->AddComponent<platform::Image>();
        button = item->AddComponent<platform::Button>();
        platform::ColorBlock colors = button->Colors();
        // A recognizable value that lets a test tell whether the helper touched the fade time.
        colors.fadeDuration = 0.25f;
        button->SetColors(colors);
        world.Step();
        // Set after the step, once the complete hierarchy has been through an update.
        scroll->SetVerticalNormalizedPosition(1);
    }

    platform::World world;
    platform::ScrollRect* scroll = nullptr;
    platform::Selectable* button = nullptr;
};

TEST_F(ScrollUtilTest, ContentNoTallerThanItsViewNeverScrolls) {
    // The button reaches from 270 to 370 and so sticks out of the view, yet content of 300 leaves
    // nothing to scroll. Neither the position nor the fade time may change.
    Make(1, 300, 320);
    const float before = scroll->VerticalNormalizedPosition();
    ScrollUtil::ScrollToSelectedButtonVertical(scroll, button);
    EXPECT_EQ(scroll->VerticalNormalizedPosition(), before);
    EXPECT_FLOAT_EQ(button->Colors().fadeDuration, 0.25f);
}

TEST_F(ScrollUtilTest, HalfHiddenButtonScrollsByTheHiddenPartAtAnyCanvasScale) {
    for (float scale : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Make(scale, 1000, 300);
        // The view measures what is hidden in world units, which grow with the canvas.
        platform::Vector3 b0, b1, v0, v1;
        ScrollUtil::GetCorners(scroll, button, {}, b0, b1, v0, v1);
        // The button's lower edge lies at 300 + 50 = 350, which is 50 below the view's edge at
        // 300. At scale 2 that measures 100 world units.
        EXPECT_NEAR(v0.y - b0.y, 50 * scale, 1e-3);
        ScrollUtil::ScrollToSelectedButtonVertical(scroll, button);
        // 1000 - 300 leaves 700 to scroll, so 50 hidden units give about 0.929. The result is the
        // same at each scale because the scale cancels out.
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 50.0f / 700, 1e-4);
        // When the helper scrolls, the colour change is made immediate.
        EXPECT_EQ(button->Colors().fadeDuration, 0);
    }
}

TEST_F(ScrollUtilTest, ButtonWellInsideKeepsThePositionAndFades) {
    // The button covers 100 to 200 of the 300 visible, so no scrolling is needed and the fade time
    // becomes the helper's own constant, not the 0.25 of the fixture.
    Make(1, 1000, 150);
    ScrollUtil::ScrollToSelectedButtonVertical(scroll, button);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-6);
    EXPECT_FLOAT_EQ(button->Colors().fadeDuration, ScrollUtil::FadeDuration);
}

TEST_F(ScrollUtilTest, SpacingCountsAsPartOfTheButton) {
    Make(1, 1000, 200);  // bottom edge at 250, 50 inside the view
    // With 80 of spacing the lower edge counts as 330, so 30 have to be scrolled although the
    // button itself is fully visible.
    ScrollUtil::ScrollToSelectedButtonVertical(scroll, button, {0, 80});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 30.0f / 700, 1e-4);
}

}  // namespace
