#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/Png.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "support/GlContext.h"
#include "support/RenderFixtures.h"
#include "support/ImageCompare.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::RenderFixtures;
using testsupport::At;

namespace {

// Rows bottom-up of a w x h picture whose every pixel differs from its neighbours, and from
// the pictures of other seeds (so that a neighbour in a page bleeding in would show).
std::vector<uint8_t> Pattern(int w, int h, int seed) {
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rows.data() + (static_cast<size_t>(y) * w + x) * 4;
            p[0] = static_cast<uint8_t>(40 * x + 97 * seed);
            p[1] = static_cast<uint8_t>(60 * y + 31 * seed);
            p[2] = static_cast<uint8_t>(255 - 70 * seed);
            p[3] = 255;
        }
    }
    return rows;
}

class TextureAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
        // A new context is a new device: no page from before is in use.
        ASSERT_EQ(TextureAtlas::PageCount(), 0u);
    }

    // A picture as the program loads one from a file: no copy kept in memory once drawn.
    std::shared_ptr<Texture> Loaded(int w, int h, int seed) {
        const std::string path = folder / ("p" + std::to_string(w) + "x" + std::to_string(h) + "_" +
                                           std::to_string(seed) + ".png");
        if (!std::filesystem::exists(path)) {
            const auto rows = Pattern(w, h, seed);
            EXPECT_TRUE(Png::Write(path, rows.data(), w, h, true));
        }
        auto t = Texture::Load(path);
        EXPECT_TRUE(t && !t->IsReadable());
        return t;
    }
    // The same pixels in a readable texture, which keeps storage of its own.
    static std::shared_ptr<Texture> Own(int w, int h, int seed) {
        auto t = Texture::Create(w, h);
        t->SetPixels(0, 0, w, h, Pattern(w, h, seed).data());
        return t;
    }

    Image* MakeImage(SceneObject* parent, Vector2 size, Vector2 pos) {
        SceneObject* o = SceneObject::Create("Image", parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o->AddComponent<Image>();
    }

    testsupport::GlContext gl{256, 256};
    testsupport::TempFolder folder;
    World world;
};

TEST_F(TextureAtlasTest, NeighbouringPicturesShareADrawAndLookAsFromTheirOwnStorage) {
    Camera* cam = RenderFixtures::MakeCamera(160, 96);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    // Six 6 x 4 pictures side by side in the page, each stretched eight times (so that linear
    // filtering blends its edge pixels), the last one under a viewport that cuts it.
    std::vector<Image*> images;
    for (int k = 0; k < 5; ++k) {
        images.push_back(
            MakeImage(canvas, {48, 32},
                      {-52.0f + 52.0f * static_cast<float>(k % 3), k < 3 ? 20.0f : -18.0f}));
    }
    SceneObject* viewport = SceneObject::Create("Viewport", canvas);
    auto* vrt = viewport->AddComponent<RectTransform>();
    vrt->SetSizeDelta({30, 20});
    vrt->SetAnchoredPosition({52, -18});
    viewport->AddComponent<RectMask2D>();
    images.push_back(MakeImage(viewport, {48, 32}, {6, 4}));

    std::vector<std::shared_ptr<Texture>> packed;
    for (int k = 0; k < 6; ++k) {
        packed.push_back(Loaded(6, 4, k));
        images[static_cast<size_t>(k)]->SetSprite(Sprite::Create(packed.back(), 1.0f));
    }
    world.Step();
    const auto fromPage = cam->TargetTexture()->ReadPixels();
    for (const auto& t : packed) {
        EXPECT_TRUE(t->IsPacked());
        EXPECT_EQ(t->BatchTexture(), packed[0]->BatchTexture());
    }
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);
    EXPECT_EQ(TextureAtlas::PageCount(), 1u);

    // The same pictures, each from its own storage: a material of their own binds them.
    auto own = Material::Create("UI/Default");
    for (int k = 0; k < 6; ++k) {
        images[static_cast<size_t>(k)]->SetSprite(Sprite::Create(Own(6, 4, k), 1.0f));
        images[static_cast<size_t>(k)]->SetMaterial(own);
    }
    world.Step();
    const auto fromOwn = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 6);
    ASSERT_EQ(fromPage.size(), fromOwn.size());
    int differing = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            const auto a = At(fromPage, 160, x, y), b = At(fromOwn, 160, x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
                if (++differing <= 5) {
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(a.r) << " "
                                  << int(a.g) << " " << int(a.b) << " from the page, " << int(b.r)
                                  << " " << int(b.g) << " " << int(b.b) << " from its own storage";
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// A page that grows while a pass is being drawn: the pictures placed before the growth, whose
// triangles wait in the same draw, and the one that made it grow all look as from their own
// storage.
TEST_F(TextureAtlasTest, APageGrowingWithinAPassKeepsThePicturesAlreadyInIt) {
    // Fills the first page but for a strip 8 pixels high: room for a 6 x 4 picture (with its
    // border), not for a 6 x 5 one.
    auto filler = Loaded(508, 500, 3);
    Texture::Packing p;
    ASSERT_TRUE(filler->Packed(p));
    ASSERT_EQ(p.page->Width(), 512);
    Camera* cam = RenderFixtures::MakeCamera(160, 96);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    const int heights[3] = {4, 5, 4};
    std::vector<Image*> images;
    std::vector<std::shared_ptr<Texture>> packed;
    for (int k = 0; k < 3; ++k) {
        images.push_back(MakeImage(canvas, {48, 40}, {-52.0f + 52.0f * static_cast<float>(k), 0}));
        packed.push_back(Loaded(6, heights[k], k));
        images.back()->SetSprite(Sprite::Create(packed.back(), 1.0f));
    }
    world.Step();
    const auto fromPage = cam->TargetTexture()->ReadPixels();
    for (const auto& t : packed)
        EXPECT_EQ(t->BatchTexture(), filler->BatchTexture());
    EXPECT_EQ(filler->BatchTexture()->Width(), 1024);
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);

    auto own = Material::Create("UI/Default");
    for (int k = 0; k < 3; ++k) {
        images[static_cast<size_t>(k)]->SetSprite(Sprite::Create(Own(6, heights[k], k), 1.0f));
        images[static_cast<size_t>(k)]->SetMaterial(own);
    }
    world.Step();
    const auto fromOwn = cam->TargetTexture()->ReadPixels();
    ASSERT_EQ(fromPage.size(), fromOwn.size());
    int differing = 0;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 160; ++x) {
            const auto a = At(fromPage, 160, x, y), b = At(fromOwn, 160, x, y);
            if ((a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) && ++differing <= 5) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(a.r) << " " << int(a.g)
                              << " " << int(a.b) << " from the page, " << int(b.r) << " "
                              << int(b.g) << " " << int(b.b) << " from its own storage";
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(TextureAtlasTest, PagesGrowWithUseAndPlacesAreFreedWithTheirPictures) {
    // 500 x 500 with the border: the first page holds one at 512, four once grown to 1024 and
    // sixteen at 2048, where the pictures keep the places they had; then a second page is made.
    std::vector<std::shared_ptr<Texture>> pictures;
    std::vector<Texture::Packing> places;
    for (int k = 0; k < 22; ++k) {
        pictures.push_back(Loaded(500, 500, 0));
        Texture::Packing p;
        ASSERT_TRUE(pictures.back()->Packed(p)) << k;
        places.push_back(p);
        EXPECT_EQ(TextureAtlas::PageCount(), k < 16 ? 1u : 2u) << k;
        const int size = k < 1 ? 512 : k < 4 ? 1024 : 2048;
        EXPECT_EQ(places[0].page->Width(), size) << k;
    }
    EXPECT_EQ(places[15].page, places[0].page);
    EXPECT_NE(places[16].page, places[0].page);
    EXPECT_EQ(places[16].page->Width(), 2048);
    EXPECT_EQ(places[21].page, places[16].page);
    Texture::Packing again;
    ASSERT_TRUE(pictures[0]->Packed(again));
    EXPECT_EQ(again.offset.x, places[0].offset.x) << "growing moves no picture";
    EXPECT_EQ(again.offset.y, places[0].offset.y);
    EXPECT_FALSE(pictures[0]->IsReadable()) << "the pixels went to the page";
    // A place given back is taken by the next picture; the page with nobody left in it goes.
    pictures[7].reset();
    auto next = Loaded(500, 500, 0);
    Texture::Packing p;
    ASSERT_TRUE(next->Packed(p));
    EXPECT_EQ(p.page, places[7].page);
    EXPECT_EQ(p.offset.x, places[7].offset.x);
    EXPECT_EQ(p.offset.y, places[7].offset.y);
    for (size_t k = 16; k < 22; ++k)
        pictures[k].reset();
    EXPECT_EQ(TextureAtlas::PageCount(), 1u);
    // Too large or repeating pictures keep storage of their own.
    EXPECT_FALSE(Loaded(600, 20, 0)->Packed(p));
    auto repeating = Loaded(8, 8, 0);
    repeating->SetWrapMode(TextureWrapMode::Repeat);
    EXPECT_FALSE(repeating->Packed(p));
    // A readable picture keeps its pixels, and its place when it is also bound by itself.
    auto readable = Own(8, 8, 2);
    ASSERT_TRUE(readable->Packed(p));
    EXPECT_NE(readable->DeviceHandle(), 0u);
    EXPECT_TRUE(readable->IsPacked());
    EXPECT_EQ(readable->GetPixel(7, 7).r, Pattern(8, 8, 2)[(7 * 8 + 7) * 4]);
    // Once it repeats it leaves the page.
    readable->SetWrapMode(TextureWrapMode::Repeat);
    EXPECT_FALSE(readable->Packed(p));
    EXPECT_FALSE(readable->IsPacked());
}

TEST_F(TextureAtlasTest, ShelvesTakeFreedCellsBackAndGiveEmptyRowsUp) {
    auto page = AtlasPage::Create(64);
    constexpr int b = AtlasPage::kBorder;
    RectInt a, c, d, e;
    ASSERT_TRUE(page->Allocate(10, 10, a));
    ASSERT_TRUE(page->Allocate(10, 10, c));
    ASSERT_TRUE(page->Allocate(10, 10, d));
    EXPECT_EQ(a, (RectInt{b, b, 10, 10}));
    EXPECT_EQ(c.x, a.x + 10 + 2 * b);
    // Too tall for the shelf: a new one above it.
    ASSERT_TRUE(page->Allocate(20, 20, e));
    EXPECT_EQ(e.y, 10 + 3 * b);
    page->Free(c);
    RectInt again;
    ASSERT_TRUE(page->Allocate(9, 10, again));
    EXPECT_EQ(again.x, c.x) << "the freed cell";
    EXPECT_EQ(again.y, c.y);
    // Nothing fits beside the 20-high shelf's cell and above it: the page is full for 40 x 40.
    RectInt no;
    EXPECT_FALSE(page->Allocate(40, 40, no));
    // Once the upper shelf is empty its height is the page's again.
    page->Free(e);
    ASSERT_TRUE(page->Allocate(40, 40, no));
    EXPECT_EQ(no.y, e.y);
    for (const RectInt& r : {a, again, d, no})
        page->Free(r);
    EXPECT_TRUE(page->IsEmpty());
    ASSERT_TRUE(page->Allocate(60, 60, no));
    EXPECT_EQ(no, (RectInt{b, b, 60, 60}));
}

TEST_F(TextureAtlasTest, ChangedPixelsReachThePageAndADirectUseTakesThePictureOutUnchanged) {
    Camera* cam = RenderFixtures::MakeCamera(32, 32);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    auto picture = Loaded(4, 4, 1);
    Image* image = MakeImage(canvas, {32, 32}, {});
    image->SetSprite(Sprite::Create(picture, 1.0f));
    world.Step();
    ASSERT_TRUE(picture->IsPacked());
    const std::vector<uint8_t> block = {0, 255, 0, 255, 0, 255, 0, 255};
    picture->SetPixels(0, 0, 2, 1, block.data());  // the two bottom-left pixels
    world.Step();
    const auto changed = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(changed, 32, 4, 0).g, 255);
    EXPECT_EQ(At(changed, 32, 4, 0).r, 0);
    // The rest of the picture is as it was (its pixels were no longer in memory).
    const auto rest = Pattern(4, 4, 1);
    EXPECT_EQ(At(changed, 32, 28, 28).r, rest[(3 * 4 + 3) * 4]);
    EXPECT_EQ(At(changed, 32, 28, 28).g, rest[(3 * 4 + 3) * 4 + 1]);
    EXPECT_TRUE(picture->IsPacked());
    // A material of its own binds the picture itself: it is read back out of the page.
    image->SetMaterial(Material::Create("UI/Default"));
    world.Step();
    EXPECT_FALSE(picture->IsPacked());
    const auto own = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(own, changed);
    EXPECT_EQ(TextureAtlas::PageCount(), 1u) << "the only page stays, empty";
}

}  // namespace
