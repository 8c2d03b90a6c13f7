/*
 * Checks the layers that show one picture at a time: background and still on sprites, item on UI
 * images. Show puts the new picture in the front slot and hands the old one, with its position and
 * running moves, to the back slot until the change is over. Sprite layers keep the old picture
 * opaque beneath the new one, while the item layer fades both. Showing a picture also looks up a
 * colour filter by the prefix of its name and tints the picture and the portraits with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryScreenFixture.h"
#include "content/FilterColorDatabase.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

using platform::Color;
using platform::Vector3;

namespace storyscreen {
namespace {

class PictureLayers : public StoryScreen {
protected:
    void SetUp() override {
        bodies[101] = {1, 1, 1, 1};
        StoryScreen::SetUp();
        // Picture IDs count from 1 in this list, so 2 is the first bg_02b picture, 4 the cg one,
        // and 7 and 8 the cuts used as items. ID 0 means an empty slot.
        AssetLoader::pictureIDs = {
            "bg_01a-青空", "bg_02b-教室（夕方）", "bg_02b-廊下", "cg_01-01_01",
            "bg_plain",    "bg_03a-夜の街",       "cut_01-手紙", "cut_02-鍵"};
    }

    static float Alpha(platform::SpriteRenderer* r) { return r->GetColor().a; }
};

TEST_F(PictureLayers, TheOldPictureStaysOpaqueUntilTheNewOneIsAndGoesTheFrameAfter) {
    background->Show(0, 1);
    world.Step();
    ASSERT_EQ(background->CurrentPictureID(), 1);
    ASSERT_FLOAT_EQ(Alpha(background->ForeSprite()), 1.0f);

    // Both IDs change within the call, before any frame has passed; only the colours take the 30
    // frames.
    background->Show(30, 6);
    EXPECT_EQ(background->CurrentPictureID(), 6);
    EXPECT_EQ(background->BackPictureID(), 1);
    EXPECT_EQ(NameOf(background->BackSprite()->GetSprite()), "picture 1");
    for (int frame = 1; frame <= 31; ++frame) {
        world.Step();
        const float fore = Alpha(background->ForeSprite());
        // Only the bounds are checked, so the shape of the fade stays free as long as it is full
        // on frame 30 and not before.
        if (frame < 30) {
            EXPECT_GT(fore, 0.0f) << frame;
            EXPECT_LT(fore, 1.0f) << frame;
        } else {
            EXPECT_FLOAT_EQ(fore, 1.0f) << frame;
        }
        // The old picture is still opaque on frame 30, when the new one has just become so.
        // Removing it any sooner would let what lies behind shine through.
        if (frame <= 30) {
            EXPECT_FLOAT_EQ(Alpha(background->BackSprite()), 1.0f) << frame;
            EXPECT_TRUE(background->BackSprite()->Enabled()) << frame;
            EXPECT_EQ(background->BackPictureID(), 1) << frame;
        }
    }
    // Frame 31: the old picture is gone and its slot empty.
    EXPECT_FALSE(background->BackSprite()->Enabled());
    EXPECT_EQ(background->BackSprite()->GetSprite(), nullptr);
    EXPECT_EQ(background->BackPictureID(), 0);
    EXPECT_FALSE(background->AnyAnim());

    // With no frames both change at once.
    background->Show(0, 2);
    world.Step();
    EXPECT_FLOAT_EQ(Alpha(background->ForeSprite()), 1.0f);
    EXPECT_EQ(background->BackPictureID(), 0);
}

TEST_F(PictureLayers, MovesGoOnInTheBackSlotAndTheNewPictureStartsInPlace) {
    background->Show(0, 1);
    background->Pos(10, 20);
    // Move and scaling run for 20 frames, of which 10 pass before the picture changes, so the back
    // slot has to finish the other half.
    background->MoveX(110, 20, Picture2::MoveAnim::Equal);
    background->Scale(200, 20, Picture2::MoveAnim::Slow);
    world.StepFrames(10);
    background->Show(60, 2);
    platform::SceneObject* foreTrans = root->Find("Background/Fore");
    platform::SceneObject* backTrans = root->Find("Background/Back");
    EXPECT_EQ(foreTrans->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(root->Find("Background/Fore/Scale")->LocalScale(), Vector3(1, 1, 1));
    // Half-way from 10 to 110 is 60. Script y points down, so 20 becomes -20.
    EXPECT_EQ(backTrans->LocalPosition(), Vector3(60, -20, 0));  // half-way, linear
    EXPECT_EQ(background->BackSprite()->Owner()->LocalPosition().z, 5);
    world.StepFrames(10);
    EXPECT_EQ(backTrans->LocalPosition(), Vector3(110, -20, 0));
    EXPECT_EQ(root->Find("Background/Back/Scale")->LocalScale(), Vector3(2, 2, 1));
    EXPECT_EQ(foreTrans->LocalPosition(), Vector3(0, 0, 0));
    // The moves are done, but only 10 of the 60 frames of the fade have passed.
    EXPECT_TRUE(background->AnyAnim());

    // Hide fades the picture out of the back slot; Clear empties both at once.
    background->Hide(10);
    EXPECT_EQ(background->CurrentPictureID(), 0);
    world.StepFrames(60);
    EXPECT_EQ(background->BackPictureID(), 0);
    still->Show(0, 4);
    // The second Show is still fading when Clear is called, so both slots are filled and both have
    // to be emptied.
    still->Show(30, 5);
    still->Clear();
    EXPECT_EQ(still->CurrentPictureID(), 0);
    EXPECT_EQ(still->BackPictureID(), 0);
    EXPECT_FALSE(still->ForeSprite()->Enabled());
    EXPECT_FALSE(still->BackSprite()->Enabled());

    background->BringFront();
    EXPECT_EQ(background->Owner()->LocalPosition(), Vector3(0, 0, Picture2::FrontZ));
    background->BringBack();
    EXPECT_EQ(background->Owner()->LocalPosition(), Vector3(0, 0, Picture2::BackZ));
}

TEST_F(PictureLayers, TheFilterOfThePictureNamesPrefixTintsThePictureAndThePortraits) {
    // The table is loaded before any picture is shown, since the tint is looked up when a picture
    // appears. The name bg_02b stands in two rows on purpose: the first one wins.
    FilterColorDatabase table;
    table.Init();
    ASSERT_TRUE(table.LoadText(R"({ "filterColorDatas": [
        { "bgNames": ["bg_02b"], "castColor": [1, 0.5, 0, 0.5], "bgColor": [0.5, 0.5, 1, 1] },
        { "bgNames": ["bg_02b", "bg_plain"], "castColor": "#0000FFFF" },
        { "bgNames": ["bg_03a"], "castColor": [0.2, 0.2, 0.6, 1], "bgColor": [0, 0, 0, 0] } ] })",
                               "test"));
    Person2::Show(101);
    Person2::Fade(0);
    Person2* p = Person2::Current();
    world.Step();
    auto castTint = [&] { return p->BodyRenderer()->GetColor(); };

    struct Case {
        int pictureID;
        Color picture;  // r, g, b of the new picture
        Color cast;
    };
    // Alpha is the strength of a tint, counted from white. Green 0.5 at alpha 0.5 gives 1 - 0.5 *
    // 0.5 = 0.75, and blue 0 gives 0.5. A row without bgColor leaves the picture white.
    const Case cases[] = {
        {2, {0.5f, 0.5f, 1}, {1, 0.75f, 0.5f, 1}},  // "bg_02b-…": first row, half strength
        {3, {0.5f, 0.5f, 1}, {1, 0.75f, 0.5f, 1}},  // another picture sharing the prefix
        {4, {1, 1, 1}, {1, 1, 1, 1}},               // a still without a row clears the tint
        {5, {1, 1, 1}, {0, 0, 1, 1}},               // a name without '-' is its own prefix
        {6, {1, 1, 1}, {0.2f, 0.2f, 0.6f, 1}},      // bgColor alpha 0: the picture untinted
    };
    for (const Case& c : cases) {
        Picture2* layer = c.pictureID == 4 ? still : background;
        layer->Show(0, c.pictureID);
        world.Step();
        const Color got = layer->ForeSprite()->GetColor();
        EXPECT_NEAR(got.r, c.picture.r, 1e-5) << c.pictureID;
        EXPECT_NEAR(got.g, c.picture.g, 1e-5) << c.pictureID;
        EXPECT_NEAR(got.b, c.picture.b, 1e-5) << c.pictureID;
        EXPECT_FLOAT_EQ(got.a, 1.0f) << c.pictureID;
        const Color cast = castTint();
        EXPECT_NEAR(cast.r, c.cast.r, 1e-5) << c.pictureID;
        EXPECT_NEAR(cast.g, c.cast.g, 1e-5) << c.pictureID;
        EXPECT_NEAR(cast.b, c.cast.b, 1e-5) << c.pictureID;
        EXPECT_FLOAT_EQ(cast.a, 1.0f) << c.pictureID;  // the body keeps its own alpha
        EXPECT_EQ(p->EyeRenderers()[1]->GetColor().a, 1.0f);
    }
    // Showing the picture that is shown already changes nothing, the tint neither.
    Person2::SetFilter(Color::White());
    background->Show(30, 6);
    EXPECT_EQ(castTint(), Color::White());
    EXPECT_FALSE(background->AnyAnim());
}

// Unlike the sprite layers, the item layer fades the old picture out while the new one fades in,
// so half-way through 30 frames both stand at 0.5.
TEST_F(PictureLayers, ItemsCrossFadeOverTheSameFrames) {
    platform::Image* fore = item->ForeImage();
    platform::Image* back = item->BackImage();
    item->Show(0, 7);
    world.Step();
    ASSERT_FLOAT_EQ(fore->GetColor().a, 1.0f);
    item->Pos(30, 40);
    item->Show(30, 8);
    EXPECT_EQ(item->CurrentPictureID(), 8);
    EXPECT_EQ(item->BackPictureID(), 7);
    EXPECT_EQ(back->Owner()->LocalPosition(), Vector3(30, -40, 0));
    EXPECT_EQ(fore->Owner()->LocalPosition(), Vector3(0, 0, 0));
    world.StepFrames(15);
    EXPECT_NEAR(fore->GetColor().a, 0.5f, 1e-5);
    EXPECT_NEAR(back->GetColor().a, 0.5f, 1e-5);
    world.StepFrames(15);
    EXPECT_FLOAT_EQ(fore->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(back->GetColor().a, 0.0f);
    EXPECT_FALSE(back->Enabled());
    // The back image is invisible after frame 30, but its slot is emptied one frame later.
    world.Step();
    EXPECT_EQ(item->BackPictureID(), 0);
    EXPECT_EQ(back->GetSprite(), nullptr);
    EXPECT_EQ(NameOf(fore->GetSprite()), "picture 8");

    item->MoveY(100, 10);
    world.StepFrames(10);
    EXPECT_EQ(fore->Owner()->LocalPosition(), Vector3(0, -100, 0));
    item->Hide(10);
    // Ten frames for the fade and one more to empty the slot.
    world.StepFrames(11);
    EXPECT_EQ(item->CurrentPictureID(), 0);
    EXPECT_EQ(item->BackPictureID(), 0);
    EXPECT_FALSE(fore->Enabled());
}

}  // namespace
}  // namespace storyscreen
