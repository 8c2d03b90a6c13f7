/*
 * Checks where the UI code places rectangles and what a canvas draws from them. The first tests
 * read RectTransform results directly after a change; those for the scaler, layout groups, canvas
 * group and batching set up a small tree of objects, run world.Step() and then read sizes, vertex
 * colours or draw counts. The expected numbers come from plain arithmetic on anchors, padding and
 * spacing, with y pointing up, so places further down are smaller. The fixture makes a new World
 * for each test, but the screen size is shared, and the test that changes it sets it again at its
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MeshModifier.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace platform;

namespace {

// Paints every vertex red, as vertex gradients and similar effects rewrite colours.
class PaintRed : public MeshModifier {
public:
    // Only the colour's red, green and blue are replaced. Alpha is carried over from the vertex,
    // so the fading done by canvas groups still shows in the result.
    void ModifyMesh(VertexHelper& vh) override {
        for (int i = 0; i < vh.CurrentVertCount(); ++i) {
            Vertex v = vh.GetVertex(i);
            v.color = {255, 0, 0, v.color.a};
            vh.SetVertex(i, v);
        }
    }
};

class UiLayout : public ::testing::Test {
protected:
    // Inside the fixture and its tests this name hides the type platform::Rect, which is why the
    // type is written there as ::platform::Rect. A null parent makes a root object.
    RectTransform* Rect(SceneObject* parent, const char* name = "Rect") {
        return SceneObject::Create(name, parent)->AddComponent<RectTransform>();
    }
    // A 400x200 parent with its pivot in the middle.
    RectTransform* Parent() {
        RectTransform* p = Rect(nullptr, "Parent");
        // With the pivot in the middle its edges lie at x = -200 and 200 and y = -100 and 100; the
        // expected positions of children are counted from these.
        p->SetSizeDelta({400, 200});
        return p;
    }
    World world;
};

TEST_F(UiLayout, AnchorsAndPivotsPlaceTheRectangle) {
    // The rect is measured from the rectangle's own pivot, while local is where that pivot lies
    // from the parent's pivot. The two are checked apart because a wrong pivot can leave one of
    // them right.
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        ::platform::Rect rect;
        Vector2 local;
    };
    // The size is the span between the anchors plus sizeDelta: stretched with a margin gives 400 -
    // 20 = 380 by 200 - 10 = 190, and a centred pivot puts its corner at (-190, -95). The position
    // is the anchor point plus anchoredPosition: the bottom-left case gives (-200 + 5, -100 + 5) =
    // (-195, -95).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {20, 10},
         {0, 0, 20, 10},
         {-195, -95}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {-50, -50, 50, 50},
         {190, 90}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {-200, -30, 400, 30}, {0, 100}},
        {"stretched, pivot at a corner",
         {0, 0},
         {1, 1},
         {0, 0},
         {10, 10},
         {-20, -20},
         {0, 0, 380, 180},
         {-190, -90}},
    };
    RectTransform* parent = Parent();
    for (const Case& c : cases) {
        RectTransform* r = Rect(parent->Owner(), c.what);
        r->Set(c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
        EXPECT_EQ(r->GetRect(), c.rect) << c.what;
        EXPECT_EQ(r->Owner()->LocalPosition().XY(), c.local) << c.what;
        // Reading the anchored position back must give what was set, although the object's local
        // position is a different number.
        EXPECT_EQ(r->AnchoredPosition(), c.anchoredPosition) << c.what;
    }
    // World corners follow the parent's placement and scale.
    parent->Owner()->SetLocalPosition({100, 50, 0});
    parent->Owner()->SetLocalScale({2, 2, 1});
    RectTransform* r = Rect(parent->Owner());
    r->Set({0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 20});
    // Corner 0 is the bottom left and corner 2 the top right. The parent's corner (-200, -100)
    // doubled and moved by (100, 50) gives (-300, -150), and the 10 x 20 size is doubled to 20 x
    // 40.
    const auto corners = r->GetWorldCorners();
    EXPECT_EQ(corners[0], (Vector3{100 - 400, 50 - 200, 0}));
    EXPECT_EQ(corners[2], (Vector3{100 - 400 + 20, 50 - 200 + 40, 0}));
}

TEST_F(UiLayout, ParentResizeMovesAndStretchesChildrenAndMovesFollowTheObject) {
    RectTransform* parent = Parent();
    RectTransform* stretched = Rect(parent->Owner(), "Stretched");
    stretched->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* corner = Rect(parent->Owner(), "Corner");
    corner->Set({1, 0}, {1, 0}, {1, 0}, {-5, 5}, {30, 30});
    RectTransform* grandchild = Rect(stretched->Owner(), "Grandchild");
    // Pinned by its top-left corner to that of the stretched rectangle, so it moves only if a
    // resize is passed on through that rectangle.
    grandchild->Set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {10, 10});

    // No step is run before the checks: the children follow at once. The corner's anchor goes to
    // (300, -150), which with (-5, 5) gives (295, -145). The stretched one becomes 580 x 280, so
    // its top-left corner is at (-290, 140).
    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(stretched->GetRect().width, 580);
    EXPECT_EQ(stretched->GetRect().height, 280);
    EXPECT_EQ(corner->Owner()->LocalPosition().XY(), (Vector2{295, -145}));
    EXPECT_EQ(grandchild->Owner()->LocalPosition().XY(), (Vector2{-290, 140}))
        << "the change reaches the whole tree";

    // Moving the object (as tweens do) moves its anchored position; a parent change keeps it.
    corner->Owner()->SetLocalPosition({200, -100, 0});
    // The anchored position is what lies between the anchor and the pivot: (200, -100) - (300,
    // -150) = (-100, 50). Back at 400 x 200 the anchor is (200, -100), and adding the same offset
    // gives (100, -50).
    EXPECT_EQ(corner->AnchoredPosition(), (Vector2{-100, 50}));
    parent->SetSizeDelta({400, 200});
    EXPECT_EQ(corner->Owner()->LocalPosition().XY(), (Vector2{100, -50}));

    // Both anchors are at the right edge, so there is no span to take off and the width is the
    // size itself.
    corner->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 70);
    EXPECT_EQ(corner->GetRect().width, 70);
    stretched->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 40);
    EXPECT_EQ(stretched->GetRect().height, 40);
    EXPECT_EQ(stretched->Owner()->LocalPosition().y, 100 - 10 - 20)
        << "centre 10 below the top edge plus half its height";
    stretched->SetOffsetMin({5, -50});
    EXPECT_EQ(stretched->OffsetMin(), (Vector2{5, -50}));
}

TEST_F(UiLayout, CanvasScalerFitsTheDesignToTheScreen) {
    struct Case {
        int w, h;
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float scale;
    };
    // The cases count on a design size of 1280 x 720, which the test leaves at the scaler's
    // default. For 1024 x 768 the width ratio is 0.8 and the height ratio about 1.067. Match 0
    // takes the first, 1 the second, and 0.5 their geometric mean, about 0.924. Expand takes the
    // smaller ratio, so the whole design fits; Shrink takes the larger.
    const Case cases[] = {
        {1280, 720, 0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {1920, 1080, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.5f},
        {1024, 768, 0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.8f},
        {1024, 768, 1, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 768.0f / 720},
        {1024, 768, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight,
         std::sqrt(0.8f * 768.0f / 720)},
        {1024, 768, 0, CanvasScaler::ScreenMatchMode::Expand, 0.8f},
        {1024, 768, 0, CanvasScaler::ScreenMatchMode::Shrink, 768.0f / 720},
    };
    SceneObject* o = SceneObject::Create("Canvas");
    RectTransform::Ensure(o);
    auto* canvas = o->AddComponent<Canvas>();
    auto* scaler = o->AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        scaler->SetScreenMatchMode(c.mode);
        // Screen and scaler are both set before the step, and the results are read only after it.
        world.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4)
            << c.w << "x" << c.h << " match " << c.match;
        const auto size = RectTransform::Of(o)->GetRect().size();
        // The rectangle is in canvas units, so times the scale it must give pixels again: at 0.8 a
        // 1024 x 768 screen is 1280 x 960 units.
        EXPECT_NEAR(size.x * canvas->ScaleFactor(), c.w, 0.01) << "the canvas covers the screen";
        EXPECT_NEAR(size.y * canvas->ScaleFactor(), c.h, 0.01);
    }
    // The screen size is not part of the fixture, so it is set back to the design size for later
    // tests.
    Screen::SetSize(1280, 720);
}

TEST_F(UiLayout, ImageNativeSizeComesFromTheSpriteAndTheCanvasReference) {
    SceneObject* o = SceneObject::Create("Canvas");
    RectTransform::Ensure(o);
    auto* canvas = o->AddComponent<Canvas>();
    auto* image = SceneObject::Create("Image", o)->AddComponent<Image>();
    image->SetSprite(Sprite::Create(Texture::Create(64, 32), 100));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), (Vector2{64, 32}));
    // The native size is pixels x reference / sprite density. The sprite has 100 pixels per unit,
    // so a reference of 200 gives 64 x 200 / 100 = 128 by 64.
    canvas->SetReferencePixelsPerUnit(200);
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), (Vector2{128, 64}))
        << "a sprite at half the reference density";
    EXPECT_EQ(image->PreferredWidth(), 128);
}

TEST_F(UiLayout, VerticalLayoutStacksChildrenAndTheFitterSizesTheContainer) {
    RectTransform* list = Rect(nullptr, "List");
    // The pivot is at the top edge and at the origin, so the list grows downwards when the fitter
    // changes its height, and a row's distance from the top is its world y with the sign turned.
    list->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {300, 0});
    auto* layout = list->Owner()->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(10);
    // The order is left, right, top, bottom: the sums below use 20 above the rows and 8 under
    // them.
    layout->SetPadding({5, 5, 20, 8});
    // Rows keep their preferred heights instead of being stretched.
    layout->SetChildForceExpandHeight(false);
    auto* fitter = list->Owner()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    const float heights[] = {30, 50, 20};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        RectTransform* r = Rect(list->Owner(), "Row");
        r->Owner()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
        rows.push_back(r);
    }
    RectTransform* ignored = Rect(list->Owner(), "Ignored");
    ignored->Owner()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    world.Step();
    // Three rows have two gaps between them, 148 in all. The ignored child adds neither a height
    // nor a gap.
    EXPECT_EQ(list->GetRect().height, 20 + 30 + 10 + 50 + 10 + 20 + 8);
    // Tops at 20, 60, 120 from the container's top; widths fill between the paddings.
    const float tops[] = {20, 60, 120};
    // A top is the one before plus that row's height and the spacing: 20 + 30 + 10 = 60, then 60 +
    // 50 + 10 = 120. The width is 300 - 5 - 5 = 290.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto corners = rows[i]->GetWorldCorners();
        EXPECT_FLOAT_EQ(corners[1].y, -tops[i]) << i;
        EXPECT_FLOAT_EQ(rows[i]->GetRect().width, 290) << i;
        EXPECT_FLOAT_EQ(rows[i]->GetRect().height, heights[i]) << i;
    }
    EXPECT_EQ(ignored->GetRect().height, 100) << "left alone";

    // With the middle row its gap goes too, which leaves 88.
    rows[1]->Owner()->SetActive(false);
    world.Step();
    EXPECT_EQ(list->GetRect().height, 20 + 30 + 10 + 20 + 8) << "inactive children take no room";
}

TEST_F(UiLayout, GridPlacesCellsRowByRow) {
    RectTransform* grid = Rect(nullptr, "Grid");
    // The top-left pivot lies at the origin, so cell positions can be read straight from world
    // corners. Three columns need 3 x 100 + 2 x 10 = 320 of the 330 units.
    grid->Set({0, 0}, {0, 0}, {0, 1}, {0, 0}, {330, 400});
    auto* layout = grid->Owner()->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100, 50});
    layout->SetSpacing({10, 5});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(Rect(grid->Owner(), "Cell"));
    world.Step();
    // Cell i is in column i % 3 and row i / 3, with steps of 110 across and 55 down: cell 4 is in
    // column 1 of row 1, at (110, -55). The seventh cell stands alone in the third row.
    auto topLeft = [&](int i) { return cells[static_cast<size_t>(i)]->GetWorldCorners()[1].XY(); };
    EXPECT_EQ(topLeft(0), (Vector2{0, 0}));
    EXPECT_EQ(topLeft(2), (Vector2{220, 0}));
    EXPECT_EQ(topLeft(4), (Vector2{110, -55}));
    EXPECT_EQ(topLeft(6), (Vector2{0, -110}));
    EXPECT_EQ(cells[6]->GetRect().size(), (Vector2{100, 50}));
}

TEST_F(UiLayout, CanvasGroupAlphaAndMeshModifiersReachTheVertices) {
    SceneObject* o = SceneObject::Create("Canvas");
    RectTransform::Ensure(o);
    o->AddComponent<Canvas>();
    RectTransform* group = Rect(o, "Group");
    auto* cg = group->Owner()->AddComponent<CanvasGroup>();
    cg->SetAlpha(0.5f);
    RectTransform* inner = Rect(group->Owner(), "Inner");
    inner->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* image = Rect(inner->Owner(), "Image")->Owner()->AddComponent<Image>();
    world.Step();
    // Reads the vertices anew on each call, since a step may have rebuilt them. The use of at()
    // makes an empty mesh fail the test instead of reading past its end.
    auto first = [&] { return image->Frame().world.at(0).color; };
    // 255 x 0.5 x 0.5 = 63.75, rounded to 64. Without the outer group it is 127.5, rounded to 128.
    EXPECT_EQ(first(), (Color32{255, 255, 255, 64})) << "group alphas multiply";
    inner->Owner()->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    world.Step();
    EXPECT_EQ(first().a, 128) << "a group that ignores its parents";
    auto* paint = image->Owner()->AddComponent<PaintRed>();
    world.Step();
    EXPECT_EQ(first(), (Color32{255, 0, 0, 128}));
    // Switching the modifier off must bring the white back, so its red may not be left behind in
    // the image's own colour.
    paint->SetEnabled(false);
    world.Step();
    EXPECT_EQ(first(), (Color32{255, 255, 255, 128}));
}

TEST_F(UiLayout, NeighboursWithTheSameTextureShareDrawCalls) {
    // A menu of 100 buttons, each a sprite with a label on it: images share one atlas texture
    // and labels one glyph page, so the canvas draws them in two calls instead of 200.
    Graphics::UseNullDevice();
    SceneObject* o = SceneObject::Create("Canvas");
    RectTransform::Ensure(o);
    auto* canvas = o->AddComponent<Canvas>();
    auto atlas = Texture::Create(32, 32);
    auto sprite = Sprite::Create(atlas, ::platform::Rect(0, 0, 16, 16));
    for (int i = 0; i < 100; ++i) {
        RectTransform* button = Rect(o, "Button");
        button->SetSizeDelta({100, 20});
        // Steps of 110 and 25 keep the 100 x 20 buttons from touching. As no image covers another
        // button's label, all images can be drawn first and all labels after them without changing
        // the picture.
        button->SetAnchoredPosition(
            {static_cast<float>(i % 10) * 110 - 500, static_cast<float>(i / 10) * 25 - 250});
        button->Owner()->AddComponent<Image>()->SetSprite(sprite);
        RectTransform* label = Rect(button->Owner(), "Label");
        label->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        auto* text = label->Owner()->AddComponent<Text>();
        text->SetFontSize(14);
        text->SetText("Slot " + std::to_string(i));
    }
    world.Step();
    // 100 images and 100 labels.
    EXPECT_EQ(canvas->Graphics().size(), 200u);
    EXPECT_EQ(canvas->LastBatchCount(), 2);
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 2);

    // An image above one of the labels must stay above it: it gets a draw of its own.
    RectTransform* cover = Rect(o, "Cover");
    cover->SetSizeDelta({30, 30});
    // The place of button 0. Drawn with the other images, the cover would end up under that
    // button's label, so although it uses the same texture it needs a third draw after the labels.
    cover->SetAnchoredPosition({-500, -250});
    cover->Owner()->AddComponent<Image>()->SetSprite(sprite);
    world.Step();
    EXPECT_EQ(canvas->LastBatchCount(), 3);
}

// A graphic switched off or destroyed is out of its canvas's lists at once, before the next
// frame, and one made in its place the frame after joins them.
TEST_F(UiLayout, AGraphicThatStopsBeingDrawnLeavesTheCanvasAtOnce) {
    Graphics::UseNullDevice();
    SceneObject* o = SceneObject::Create("Canvas");
    RectTransform::Ensure(o);
    auto* canvas = o->AddComponent<Canvas>();
    // Images 10 wide and 20 apart, all without a sprite, so they do not overlap and can share one
    // draw.
    auto image = [&](float x) {
        RectTransform* rt = Rect(o, "Image");
        rt->SetSizeDelta({10, 10});
        rt->SetAnchoredPosition({x, 0});
        return rt->Owner()->AddComponent<Image>();
    };
    Image* a = image(0);
    Image* b = image(20);
    Image* c = image(40);
    // New images are in the list after a step, while the removals below are checked with no step
    // in between.
    world.Step();
    using List = std::vector<Graphic*>;
    EXPECT_EQ(canvas->Graphics(), (List{a, b, c}));
    b->Owner()->SetActive(false);
    EXPECT_EQ(canvas->Graphics(), (List{a, c}));
    // The object is gone when this returns, so c may not be used from here on.
    SceneObject::DestroyImmediate(c->Owner());
    EXPECT_EQ(canvas->Graphics(), (List{a}));
    Image* d = image(60);
    world.Step();
    EXPECT_EQ(canvas->Graphics(), (List{a, d}));
    // The image comes back between a and d, its place among the canvas's children, and not at the
    // end: the list is in drawing order, not in the order of joining.
    b->Owner()->SetActive(true);
    world.Step();
    EXPECT_EQ(canvas->Graphics(), (List{a, b, d}));
    EXPECT_EQ(canvas->LastBatchCount(), 1);
}

}  // namespace
