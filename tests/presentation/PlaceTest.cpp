/*
 * Checks the place caption, two lines of text taken from the script, frame by frame through its
 * whole run. Showing it sets both texts, starts the first line left of its authored place and lets
 * the second follow 15 frames later. Both stay, fade out together and are then hidden. A new call
 * at any point of the fade-in starts the run over.
 */
#include <gtest/gtest.h>

#include "content/AssetLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "presentation/Place.h"
#include "support/StoryWorld.h"

using platform::Vector3;

namespace {

TEST(PlaceCaption, LinesFadeInOneAfterTheOtherStayAndFadeOutTogether) {
    testsupport::StoryWorld story(
        "*scene_00-01\nplace \"灯台の下\" \"午前六時\"\n========\n*end\n");
    platform::SceneObject* root = platform::Template::Load("StoryScreen").Instantiate(nullptr);
    ASSERT_NE(root, nullptr);
    Place* place = root->Find("BackEffectCanvas/Place")->GetComponent<Place>();
    platform::Text* one = place->Line1();
    platform::Text* two = place->Line2();
    story.Step();
    EXPECT_FALSE(one->Enabled());  // hidden until shown
    const Vector3 authored1 = root->Find("BackEffectCanvas/Place/Line1")->LocalPosition();

    place->ShowPlace(1, 2);
    EXPECT_EQ(one->GetText(), "灯台の下");
    EXPECT_EQ(two->GetText(), "午前六時");
    EXPECT_EQ(one->Owner()->LocalPosition(), authored1 - Vector3(100, 0, 0));
    struct Mark {
        int frame;
        float line1, line2;
        bool shown;
    };
    const Mark marks[] = {
        {15, -1, 0, true},                        // line 2 starts its fade
        {30, 1, -1, true},                        // line 1 fully shown
        {44, 1, -1, true},                        // line 2 not yet
        {45, 1, 1, true},                         // line 2 fully shown
        {164, 1, 1, true},                        // staying
        {165, 1, 1, true},                        // both begin to fade
        {194, -1, -1, true}, {195, 0, 0, false},  // gone and hidden
        {300, 0, 0, false},
    };
    int frame = 0;
    for (const Mark& m : marks) {
        // The frame counter runs on from mark to mark, so the marks must be in rising order.
        while (frame < m.frame) {
            story.Step();
            ++frame;
        }
        const float a1 = one->GetColor().a, a2 = two->GetColor().a;
        if (m.line1 >= 0) {
            EXPECT_FLOAT_EQ(a1, m.line1) << "frame " << m.frame;
        } else {
            EXPECT_GT(a1, 0.0f) << "frame " << m.frame;
            EXPECT_LT(a1, 1.0f) << "frame " << m.frame;
        }
        if (m.line2 >= 0) {
            EXPECT_FLOAT_EQ(a2, m.line2) << "frame " << m.frame;
        } else {
            EXPECT_LT(a2, 1.0f) << "frame " << m.frame;
        }
        EXPECT_EQ(one->Enabled(), m.shown) << "frame " << m.frame;
        EXPECT_EQ(two->Enabled(), m.shown) << "frame " << m.frame;
    }
    // A second caption within the first one's fade-in starts both lines over.
    place->ShowPlace(2, 1);
    story.Step(20);
    place->ShowPlace(1, 2);
    EXPECT_FLOAT_EQ(one->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(two->GetColor().a, 0.0f);
    EXPECT_EQ(two->Owner()->LocalPosition().x,
              root->Find("BackEffectCanvas/Place/Line2")->LocalPosition().x);
    story.Step(45);
    EXPECT_FLOAT_EQ(two->GetColor().a, 1.0f);
}

}  // namespace
