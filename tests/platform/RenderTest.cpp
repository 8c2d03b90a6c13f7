/*
 * Draws small scenes through the real renderer and checks single pixels of the result. Most tests
 * make a camera with its own target, add sprites, meshes or interface graphics, call world.Step()
 * to draw a frame and read the target back. One scene unit covers one pixel and the origin lies at
 * the target's centre, with rows counted from the bottom, so expected positions follow from sizes
 * and offsets. Some tests also compare with a stored reference picture, count draw calls or log
 * lines, or hold the shared worker queue to fix the order of decoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/assets/WorkerQueue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/File.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/ImmediateDraw.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GlContext.h"
#include "support/RenderFixtures.h"
#include "support/ImageCompare.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace platform;
using testsupport::RenderFixtures;
using testsupport::At;

namespace {

// A one-pass effect: the camera's image through a material.
class ImageEffectBlit : public ImageEffect {
public:
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    void OnRenderImage(RenderTarget& source, RenderTarget* destination) override {
        // Blit wants a shared_ptr but `source` is only borrowed. The aliasing constructor with an
        // empty owner makes a pointer that owns nothing and deletes nothing, so it must not be
        // kept beyond this call.
        Graphics::Blit(std::shared_ptr<Texture>(std::shared_ptr<Texture>{}, &source), destination,
                       material_.get());
    }

private:
    std::shared_ptr<Material> material_;
};

// Gives each test a GL context with a 256 x 256 screen and a fresh world.
class Render : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test draws without a
        // context.
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
    }

    // Makes a child object with a rectangle of the given size, its centre `pos` away from the
    // parent's centre. For example {20, 20} at {-16, 0} on a 64-pixel canvas covers x 6..26.
    RectTransform* MakeRect(SceneObject* parent, const char* name, Vector2 size, Vector2 pos = {}) {
        SceneObject* o = SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }

    // Declared before the world, so it is destroyed after it: the scene's objects go while the
    // context still exists.
    testsupport::GlContext gl{256, 256};
    World world;
};

TEST_F(Render, CameraDrawsSpritesIntoItsTargetInSortingOrder) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    auto tex = Texture::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex->SetPixel(x, y, x < 8 ? Color32{255, 0, 0} : Color32{0, 0, 255});
    tex->SetFilterMode(FilterMode::Point);
    auto* back = SceneObject::Create("Back")->AddComponent<SpriteRenderer>();
    back->SetSprite(Sprite::Create(tex, 1.0f));
    // Drawn later because of its order, though it is farther away.
    auto* front = SceneObject::Create("Front")->AddComponent<SpriteRenderer>();
    // The green square is centred on pixel 32 + 8 = 40 and covers 36..44 both ways, overlapping
    // the top right corner of the striped one, which covers 24..40.
    front->Owner()->SetLocalPosition({8, 8, 5});
    front->SetSprite(Sprite::Create(RenderFixtures::Solid(8, 8, {0, 255, 0}), 1.0f));
    front->SetSortingOrder(1);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    const auto red = At(px, 64, 27, 30), blue = At(px, 64, 36, 30), green = At(px, 64, 40, 40),
               bg = At(px, 64, 5, 5);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r + green.b, 0);
    EXPECT_EQ(bg.r + bg.g + bg.b, 0);
    EXPECT_EQ(Graphics::LastFrame().cameras, 1);
    const auto match = testsupport::CompareWithReference("camera_sprites", 64, 64, px);
    EXPECT_TRUE(match.ok) << match.message;
}

// A tint shader for the tests below. Each property line gives a name, a type and a default. The
// blend section names two float properties instead of fixed factors, so a material can change its
// blending without another shader, while the INVERT keyword selects a second variant of the
// fragment code.
constexpr const char* kTintShader = R"([properties]
_MainTex texture white
_Color color 1 1 1 1
_SrcFactor float 5
_DstFactor float 10
[keywords]
INVERT
[blend]
_SrcFactor _DstFactor
[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * _Color;
#ifdef INVERT
    c.rgb = vec3(1.0) - c.rgb;
#endif
    fragColor = c;
}
)";

TEST_F(Render, MaterialBlendFactorsAndKeywordsComeFromItsProperties) {
    Camera* cam = RenderFixtures::MakeCamera(32, 32, Color(0.5f, 0.5f, 1.0f, 1.0f));
    std::string error;
    auto shader = Shader::FromSource("Test/Tint", kTintShader, &error);
    ASSERT_TRUE(shader) << error;
    auto material = Material::Create(shader);
    // The quad is white, so its output is this colour. Multiplied with the background (0.5, 0.5,
    // 1) it gives (0.5, 0.25, 0), which is 128, 64, 0 in bytes.
    material->SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
    material->SetFloat("_SrcFactor", 2);  // destination colour
    material->SetFloat("_DstFactor", 0);  // zero: a multiply
    auto* quad = SceneObject::Create("Quad")->AddComponent<SpriteRenderer>();
    quad->SetSprite(Sprite::Create(RenderFixtures::Solid(32, 32, Color32::White()), 1.0f));
    quad->SetSharedMaterial(material);
    world.Step();
    auto p = At(cam->TargetTexture()->ReadPixels(), 32, 16, 16);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 64, 2);
    EXPECT_NEAR(p.b, 0, 2);

    // Added to the background the sums are 1.5, 1 and 1, the first clamped to 255. Green reaches
    // 255 only if the camera cleared the last frame: on top of the 64 left there it would stop
    // near 191.
    material->SetFloat("_SrcFactor", 1);  // one + one: additive
    material->SetFloat("_DstFactor", 1);
    world.Step();
    p = At(cam->TargetTexture()->ReadPixels(), 32, 16, 16);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 255, 2);
    EXPECT_EQ(p.b, 255);

    // INVERT turns (1, 0.5, 0) into (0, 0.5, 1), and the factors one and zero write it over the
    // background unchanged.
    material->EnableKeyword("INVERT");
    material->SetFloat("_SrcFactor", 1);
    material->SetFloat("_DstFactor", 0);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    p = At(px, 32, 16, 16);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_EQ(p.b, 255);
    // One variant without INVERT and one with it: changing blend factors or colours compiles
    // nothing new.
    EXPECT_EQ(shader->CompiledVariantCount(), 2);
}

TEST_F(Render, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    Camera* cam = RenderFixtures::MakeCamera(96, 64);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    // 12x12: a red ring 4 pixels wide around a green middle, border 4 on every side.
    auto tex = Texture::Create(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool ring = x < 4 || x >= 8 || y < 4 || y >= 8;
            tex->SetPixel(x, y, ring ? Color32{255, 0, 0} : Color32{0, 255, 0});
        }
    tex->SetFilterMode(FilterMode::Point);
    auto* image = MakeRect(canvas, "Sliced", {80, 40})->Owner()->AddComponent<Image>();
    // The last argument is the border in texels. Scaled as a whole, the 4-texel ring would become
    // 80 * 4 / 12, about 27 pixels wide, and x = 13 would be red; sliced, the ring stays 4 wide
    // and the middle begins at x = 12.
    image->SetSprite(Sprite::Create(tex, Rect(0, 0, 12, 12), {0.5f, 0.5f}, 100, {4, 4, 4, 4}));
    image->SetType(Image::Type::Sliced);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    // The rectangle spans x 8..88 and y 12..52 of the target.
    EXPECT_EQ(At(px, 96, 10, 32).r, 255) << "left border";
    EXPECT_EQ(At(px, 96, 85, 32).r, 255) << "right border";
    EXPECT_EQ(At(px, 96, 48, 14).r, 255) << "bottom border";
    EXPECT_EQ(At(px, 96, 48, 50).r, 255) << "top border";
    EXPECT_EQ(At(px, 96, 13, 32).g, 255) << "the middle starts 4 units in";
    EXPECT_EQ(At(px, 96, 48, 32).g, 255);
    EXPECT_EQ(At(px, 96, 4, 32).r, 0) << "outside";
    const auto match = testsupport::CompareWithReference("sliced_image", 96, 64, px);
    EXPECT_TRUE(match.ok) << match.message;
}

TEST_F(Render, RadialFillSweepsClockwiseFromTheBottom) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    auto* image = MakeRect(canvas, "Gauge", {48, 48})->Owner()->AddComponent<Image>();
    image->SetSprite(Sprite::Create(RenderFixtures::Solid(8, 8, Color32::White())));
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(0);
    // 0.375 of a turn is 135 degrees: 90 from the bottom to nine o'clock and 45 more. Pixel (12,
    // 40) lies about 24 degrees past nine and is filled, while (28, 52) lies about 80 degrees past
    // it and is not.
    image->SetFillAmount(0.375f);  // from six o'clock clockwise past nine o'clock
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(px, 64, 22, 22).r, 255) << "lower left is filled";
    EXPECT_EQ(At(px, 64, 12, 40).r, 255)
        << "the left of the upper left, up to 45 degrees past nine";
    EXPECT_EQ(At(px, 64, 28, 52).r, 0) << "top, near twelve, is not";
    EXPECT_EQ(At(px, 64, 44, 20).r, 0) << "lower right is not";
    EXPECT_EQ(At(px, 64, 44, 44).r, 0) << "upper right is not";
    const auto match = testsupport::CompareWithReference("radial_fill", 64, 64, px);
    EXPECT_TRUE(match.ok) << match.message;
}

TEST_F(Render, TextShowsOnlyItsVisibleCharacters) {
    Camera* cam = RenderFixtures::MakeCamera(128, 32);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    auto* text = MakeRect(canvas, "Text", {120, 24})->Owner()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetText("AB<color=#FF0000>CD</color>あい");
    // The limit counts shown characters and not the tag's, so A, B and C remain, with C in red.
    text->SetMaxVisibleCharacters(3);
    world.Step();
    auto px = cam->TargetTexture()->ReadPixels();
    // Measures the width of "ABC" in the same font size. It is made after the first frame was read
    // and switched off before the next step, so it adds no pixels of its own.
    auto* probe = MakeRect(canvas, "Probe", {120, 24})->Owner()->AddComponent<Text>();
    probe->SetFontSize(20);
    probe->SetText("ABC");
    probe->Owner()->SetActive(false);
    // Text starts at x = 4 (rect 120 wide in 128); nothing is lit after the third character.
    const int edge = 4 + static_cast<int>(probe->PreferredWidth()) + 1;
    int litBefore = 0, litAfter = 0, redLit = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            const auto p = At(px, 128, x, y);
            // The threshold passes over the faintest edge pixels of the smoothed glyphs.
            const bool lit = p.r + p.g + p.b > 60;
            (x < edge ? litBefore : litAfter) += lit ? 1 : 0;
            if (lit && p.r > 150 && p.g < 80) ++redLit;
        }
    EXPECT_GT(litBefore, 40);
    EXPECT_EQ(litAfter, 0);
    EXPECT_GT(redLit, 5) << "the third character is inside the colour tag";
    const auto match =
        testsupport::CompareWithReference("text_visible_limit", 128, 32, px, 24, 0.02);
    EXPECT_TRUE(match.ok) << match.message;

    // A negative limit shows the whole text.
    text->SetMaxVisibleCharacters(-1);
    world.Step();
    px = cam->TargetTexture()->ReadPixels();
    litAfter = 0;
    // Counts by the green channel, which the red D does not light, so the count comes from the two
    // white characters after the tag.
    for (int y = 0; y < 32; ++y)
        for (int x = edge; x < 128; ++x)
            litAfter += At(px, 128, x, y).g > 60 ? 1 : 0;
    EXPECT_GT(litAfter, 40) << "without the limit the rest shows";
}

// Inverts the colour and forces alpha to 1. With blending off, the result replaces what the target
// held, which lets the copy back onto the camera's image overwrite it fully.
constexpr const char* kInvertShader = R"([properties]
_MainTex texture white
[blend]
off
[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec2 v_TexCoord;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    fragColor = vec4(vec3(1.0) - c.rgb, 1.0);
}
)";

TEST_F(Render, CommandListCopiesThroughAMaterialAfterTheCameraAndReleasesItsTemporary) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    auto* sprite = SceneObject::Create("Red")->AddComponent<SpriteRenderer>();
    sprite->SetSprite(Sprite::Create(RenderFixtures::Solid(32, 32, {255, 0, 0}), 1.0f));
    auto invert = Material::Create(Shader::FromSource("Test/Invert", kInvertShader));
    auto list = std::make_shared<CommandList>("invert");
    const int temp = Shader::PropertyToID("_TempTex1");
    // The image goes through a temporary because OpenGL gives no defined result when a draw
    // samples the texture it is writing to. The temporary must be requested before the first copy
    // and released after the last one that reads it.
    list->GetTemporaryRT(temp, -2, -2);
    list->Blit(RenderTargetId::CameraTarget(), temp);
    list->Blit(temp, RenderTargetId::CameraTarget(), invert);
    list->ReleaseTemporaryRT(temp);
    cam->AddCommandList(CameraEvent::AfterEverything, list);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    // The red square covers 16..48, so (32, 32) turns from red to cyan, and (4, 4) shows the
    // inverted background.
    const auto inside = At(px, 64, 32, 32), outside = At(px, 64, 4, 4);
    EXPECT_EQ(inside.r, 0);
    EXPECT_EQ(inside.g, 255);
    EXPECT_EQ(inside.b, 255);
    EXPECT_EQ(outside.r, 255) << "black became white";
    const auto match = testsupport::CompareWithReference("command_list_invert", 64, 64, px);
    EXPECT_TRUE(match.ok) << match.message;
    // The temporary went back to the pool and is reused the next frame.
    const size_t pooled = RenderTarget::PooledCount();
    world.Step();
    // A frame that failed to return its temporary, or took a new one beside the pooled one, would
    // change this count.
    EXPECT_EQ(RenderTarget::PooledCount(), pooled);
    // The list is removed with the same event it was added under.
    cam->RemoveCommandList(CameraEvent::AfterEverything, list);
    world.Step();
    EXPECT_EQ(At(cam->TargetTexture()->ReadPixels(), 64, 32, 32).r, 255)
        << "detached: no longer inverted";
}

TEST_F(Render, MeshesDrawFromARendererAndACommandListWithWhiteForMissingColours) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    // The default unit quad, scaled to 16 x 16 around the centre, textured green.
    auto* quad = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
    // The quad covers 24..40 after scaling, so pixel 41 is just outside it.
    quad->Owner()->SetLocalScale({16, 16, 1});
    auto green = Material::Create("Sprites/Default");
    ASSERT_TRUE(green);
    green->SetMainTexture(RenderFixtures::Solid(4, 4, {0, 255, 0}));
    quad->SetSharedMaterial(green);
    // A triangle pair with red vertex colours and no texture coordinates, moved to the lower left.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {0, 8, 0}, {8, 8, 0}, {8, 0, 0}};
    mesh->colors.assign(4, {255, 0, 0});
    // Two triangles sharing the diagonal from corner 0 to corner 2 cover the 8 x 8 square.
    mesh->triangles = {0, 1, 2, 2, 3, 0};
    auto list = std::make_shared<CommandList>("mesh");
    // Moving by -28 puts the mesh's corner at pixel 32 - 28 = 4, so it covers 4..12: (8, 8) is
    // inside and (14, 14) outside.
    list->DrawMesh(mesh, Matrix4::Translate({-28, -28, 0}), Material::Create("Sprites/Default"));
    cam->AddCommandList(CameraEvent::AfterForwardAlpha, list);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(px, 64, 32, 32).g, 255) << "the renderer's quad";
    EXPECT_EQ(At(px, 64, 41, 32).g, 0) << "the quad is 16 wide";
    EXPECT_EQ(At(px, 64, 8, 8).r, 255) << "the list's mesh in its vertex colour";
    EXPECT_EQ(At(px, 64, 8, 8).g, 0);
    EXPECT_EQ(At(px, 64, 14, 14).r, 0) << "the mesh is 8 wide";

    // The list shares the mesh, so editing it after recording changes the next frame. Green tells
    // the two apart: red vertices leave it 0, white ones give 255.
    mesh->colors.clear();  // missing colours read as white
    world.Step();
    EXPECT_EQ(At(cam->TargetTexture()->ReadPixels(), 64, 8, 8).g, 255);
}

TEST_F(Render, APropertyBlockOverridesTheSharedMaterialForOneRendererOnly) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    auto green = Material::Create("Sprites/Default");
    ASSERT_TRUE(green);
    green->SetMainColor({0, 1, 0, 1});
    MeshRenderer* quads[2];
    for (int i = 0; i < 2; ++i) {
        quads[i] = SceneObject::Create("Quad")->AddComponent<MeshRenderer>();
        // The quads are centred on pixels 16 and 48 and are 16 wide, so they do not touch and each
        // can be checked alone.
        quads[i]->Owner()->SetLocalPosition({i == 0 ? -16.0f : 16.0f, 0, 0});
        quads[i]->Owner()->SetLocalScale({16, 16, 1});
        quads[i]->SetSharedMaterial(green);
    }
    MaterialPropertyBlock block;
    // The block is given to the second quad alone; its value replaces the material's "_Color"
    // while that quad is drawn, though both quads share one material.
    block.SetColor("_Color", {1, 0, 0, 1});
    quads[1]->SetPropertyBlock(block);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(px, 64, 16, 32).g, 255) << "the material's own colour";
    EXPECT_EQ(At(px, 64, 48, 32).r, 255) << "the block's colour";
    EXPECT_EQ(At(px, 64, 48, 32).g, 0);
    EXPECT_EQ(green->GetMainColor(), Color(0, 1, 0, 1)) << "the material is untouched";
}

TEST_F(Render, PicturesFromFilesLeaveMemoryOnceOnTheDeviceUnlessLoadedReadable) {
    const std::string path = std::string(ADV_TEST_FIXTURES) + "/assets/images/dot.png";
    auto readable = Texture::Load(path, true);
    auto plain = Texture::Load(path);
    ASSERT_TRUE(readable && plain);
    EXPECT_TRUE(readable->IsReadable());
    EXPECT_FALSE(plain->IsReadable()) << "the device holds the only copy";
    // The plain one is decoded when first drawn; its header gave the size.
    EXPECT_FALSE(readable->IsDecodePending());
    EXPECT_TRUE(plain->IsDecodePending());
    EXPECT_EQ(plain->Width(), readable->Width());
    EXPECT_EQ(plain->Height(), readable->Height());
    // Both draw the same picture.
    auto a = RenderTarget::Create(4, 4), b = RenderTarget::Create(4, 4);
    // Drawing is what triggers the delayed decode of the plain texture; the readable one has its
    // pixels already.
    Graphics::Blit(readable, a.get());
    Graphics::Blit(plain, b.get());
    EXPECT_FALSE(plain->IsDecodePending());
    EXPECT_FALSE(plain->IsReadable());
    const auto px = a->ReadPixels();
    // Rules out two blank targets, which would also compare equal.
    EXPECT_FALSE(std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(b->ReadPixels(), px);
}

TEST_F(Render, APictureWhoseBodyDoesNotDecodeIsLoggedAtItsFirstDrawAndDrawsNothing) {
    testsupport::TempFolder folder;
    std::string png;
    ASSERT_TRUE(File::ReadAllText(std::string(ADV_TEST_FIXTURES) + "/assets/images/dot.png", png));
    // The signature and the header chunk, then no picture data.
    const std::string broken = folder / "broken.png";
    // The 33 bytes kept are the 8-byte PNG signature and the 25-byte header chunk (length, type,
    // 13 bytes of data, checksum). So the size can still be read, and the failure comes later, at
    // decoding.
    ASSERT_TRUE(File::WriteAllText(broken, png.substr(0, 33) + std::string(32, 'x')));
    const std::string notPicture = folder / "text.png";
    ASSERT_TRUE(File::WriteAllText(notPicture, "not a picture at all"));
    testsupport::LogCapture log;
    EXPECT_EQ(Texture::Load(notPicture), nullptr) << "a header that is no picture fails at once";
    auto texture = Texture::Load(broken);
    ASSERT_TRUE(texture);
    // This one line is from the text file; loading the broken picture has logged nothing yet.
    EXPECT_EQ(log.Count("could not be decoded"), 1);
    auto target = RenderTarget::Create(4, 4);
    Graphics::Blit(Texture::White(), target.get());
    Graphics::Blit(texture, target.get());
    EXPECT_EQ(log.Count("could not be decoded"), 2);
    EXPECT_FALSE(texture->IsDecodePending()) << "tried once";
    Graphics::Blit(texture, target.get());
    EXPECT_EQ(log.Count("could not be decoded"), 2);
}

// Holds the worker thread until released, so that a test can find a job still queued.
class WorkerHold {
public:
    // Posts a job that blocks the worker, so jobs posted after it stay queued. The wait checks
    // free_ under the lock, so a release that comes before the job has even started is not lost.
    WorkerHold() {
        WorkerQueue::Shared().Post([this] {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return free_; });
        });
    }
    // The waiting job uses this object's members through `this`, so it must have finished before
    // they are destroyed.
    ~WorkerHold() { Release(); }
    void Release() {
        {
            // The lock is dropped before WaitIdle below: the job needs the mutex to wake up, and
            // waiting for it with the mutex held would hang.
            std::lock_guard lock(mutex_);
            free_ = true;
        }
        released_.notify_all();
        // Waits for the blocked job and for those queued behind it.
        WorkerQueue::Shared().WaitIdle();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // Guarded by mutex_; set once and not reset, so a hold serves for one use.
    bool free_ = false;
};

TEST_F(Render, AnEncodedPictureDecodesAheadOrAtItsFirstDrawToTheSamePixels) {
    std::string png;
    ASSERT_TRUE(File::ReadAllText(std::string(ADV_TEST_FIXTURES) + "/assets/images/dot.png", png));
    // A view without ownership: `png` has to stay alive and unchanged while the span is used.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    auto reference = Texture::Decode(bytes, "reference");
    ASSERT_TRUE(reference);
    auto expected = RenderTarget::Create(4, 4);
    Graphics::Blit(reference, expected.get());

    // Decoded ahead on the worker: the pixels wait with the job until the first draw takes them.
    auto ahead = Texture::Encoded(bytes, "ahead");
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->IsDecodePending());
    EXPECT_EQ(ahead->Width(), reference->Width());
    EXPECT_EQ(ahead->Height(), reference->Height());
    ahead->DecodeAhead();
    // Makes sure the job has finished before the draw, so that this part tests the path where the
    // pixels are ready.
    WorkerQueue::Shared().WaitIdle();
    EXPECT_TRUE(ahead->IsDecodePending());
    auto a = RenderTarget::Create(4, 4);
    Graphics::Blit(ahead, a.get());
    EXPECT_FALSE(ahead->IsDecodePending());
    EXPECT_FALSE(ahead->IsReadable());
    EXPECT_EQ(a->ReadPixels(), expected->ReadPixels());

    // First drawn while its job is still queued: the draw decodes it, the job then does nothing.
    auto claimed = Texture::Encoded(bytes, "claimed");
    ASSERT_TRUE(claimed);
    {
        // Taken before DecodeAhead, so the job cannot start before the draw. At the end of the
        // block the hold lets go and waits, and the late job then runs on a texture that is
        // already decoded.
        WorkerHold hold;
        claimed->DecodeAhead();
        auto b = RenderTarget::Create(4, 4);
        Graphics::Blit(claimed, b.get());
        EXPECT_FALSE(claimed->IsDecodePending());
        EXPECT_EQ(b->ReadPixels(), expected->ReadPixels());
    }

    // Never asked ahead: decoded at the first draw, as a picture loaded from a file.
    auto plain = Texture::Encoded(bytes, "plain");
    ASSERT_TRUE(plain);
    auto c = RenderTarget::Create(4, 4);
    Graphics::Blit(plain, c.get());
    EXPECT_EQ(c->ReadPixels(), expected->ReadPixels());
}

TEST_F(Render, AnEncodedPictureThatDoesNotDecodeAheadIsLoggedOnceAndDrawsNothing) {
    std::string png;
    ASSERT_TRUE(File::ReadAllText(std::string(ADV_TEST_FIXTURES) + "/assets/images/dot.png", png));
    const std::string broken = png.substr(0, 33) + std::string(32, 'x');
    // The span points into the string it is given. A temporary made from a literal lives until the
    // end of the full expression, which covers the Encoded call below.
    const auto span = [](const std::string& s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    testsupport::LogCapture log;
    EXPECT_EQ(Texture::Encoded(span("not a picture at all"), "text"), nullptr);
    EXPECT_EQ(log.Count("could not be decoded"), 1);
    auto texture = Texture::Encoded(span(broken), "broken");
    ASSERT_TRUE(texture);
    texture->DecodeAhead();
    WorkerQueue::Shared().WaitIdle();
    auto target = RenderTarget::Create(4, 4);
    // Fills the target with white first, so the zeros checked below prove that the blank picture
    // was written over it and not that nothing was drawn.
    Graphics::Blit(Texture::White(), target.get());
    Graphics::Blit(texture, target.get());
    // One line from the text and one from the broken picture, whose failure on the worker adds no
    // second line at the draw.
    EXPECT_EQ(log.Count("could not be decoded"), 2);
    EXPECT_FALSE(texture->IsDecodePending());
    const auto px = target->ReadPixels();
    EXPECT_TRUE(std::all_of(px.begin(), px.end(), [](uint8_t v) { return v == 0; }))
        << "a blank, transparent picture";
    Graphics::Blit(texture, target.get());
    EXPECT_EQ(log.Count("could not be decoded"), 2) << "logged once";
}

TEST_F(Render, BlitWithScaleAndOffsetCopiesPartOfTheSource) {
    // Four stripes: red, green, blue, white.
    auto src = Texture::Create(4, 1);
    const Color32 stripes[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int x = 0; x < 4; ++x)
        src->SetPixel(x, 0, stripes[x]);
    src->SetFilterMode(FilterMode::Point);
    auto dst = RenderTarget::Create(8, 2);
    // The source is read at u * 0.5 + 0.25. Pixel 1 has its centre at u = 0.1875 and reads 0.34,
    // in the green stripe; pixel 6 at 0.8125 reads 0.66, in the blue one.
    Graphics::Blit(src, dst.get(), nullptr, {0.5f, 1}, {0.25f, 0});
    const auto px = dst->ReadPixels();
    EXPECT_EQ(At(px, 8, 1, 0).g, 255) << "the middle half: green";
    EXPECT_EQ(At(px, 8, 6, 1).b, 255) << "then blue";
    EXPECT_EQ(At(px, 8, 6, 1).r, 0);
}

TEST_F(Render, ImageEffectCopiesTheCameraImageOnItsWayOut) {
    Camera* cam = RenderFixtures::MakeCamera(32, 32, Color(0, 0, 0, 1));
    auto* effect = cam->Owner()->AddComponent<ImageEffectBlit>();
    effect->SetMaterial(Material::Create(Shader::FromSource("Test/Invert", kInvertShader)));
    world.Step();
    EXPECT_EQ(At(cam->TargetTexture()->ReadPixels(), 32, 16, 16).r, 255) << "black came out white";
    // With the effect off, the same camera's image arrives unchanged, so the black background is
    // black again.
    effect->SetEnabled(false);
    world.Step();
    EXPECT_EQ(At(cam->TargetTexture()->ReadPixels(), 32, 16, 16).r, 0);
}

TEST_F(Render, OverlayCanvasDrawsOntoTheScreen) {
    RenderFixtures::MakeCamera(8, 8)->SetTargetTexture(nullptr);  // clears the screen first
    SceneObject* o = SceneObject::Create("Overlay");
    RectTransform::Ensure(o);
    o->AddComponent<Canvas>();
    // The box covers 96..160 of the 256-pixel screen, so (128, 128) is inside and (20, 20)
    // outside.
    auto* image = MakeRect(o, "Box", {64, 64})->Owner()->AddComponent<Image>();
    image->SetColor({0, 0, 1, 1});
    world.Step();
    const auto px = Graphics::ReadScreenPixels({0, 0, 256, 256});
    EXPECT_EQ(At(px, 256, 128, 128).b, 255) << "centred on the screen";
    EXPECT_EQ(At(px, 256, 20, 20).b, 0);
}

TEST_F(Render, CullingMaskViewportClipAndDebugDrawing) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    // The mask has one bit per layer: bit 0 lets layer 0 through, while layer 3 needs bit 3. The
    // hidden sprite would cover the whole target in white if it were drawn.
    cam->SetCullingMask(1 << 0);
    auto* hidden = SceneObject::Create("OtherLayer")->AddComponent<SpriteRenderer>();
    hidden->SetSprite(Sprite::Create(RenderFixtures::Solid(64, 64, {255, 255, 255}), 1.0f));
    hidden->Owner()->SetLayer(3);
    // A 20x20 viewport clips the 40x40 image inside it.
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    // The viewport covers 22..42 and its content 12..52, so pixels 18 and 45 lie in the image but
    // outside the clip.
    RectTransform* viewport = MakeRect(canvas, "Viewport", {20, 20});
    viewport->Owner()->AddComponent<RectMask2D>();
    auto* image = MakeRect(viewport->Owner(), "Content", {40, 40})->Owner()->AddComponent<Image>();
    image->SetColor({0, 1, 0, 1});
    // Runs when the camera has drawn its scene. Coordinates here are target pixels from the lower
    // left corner, not scene units, and Begin must come before the shapes. The line of width 2 at
    // y = 60 covers 59..61.
    cam->AddPostRender([](Camera& c) {
        ImmediateDraw::Begin(c);
        ImmediateDraw::FillRect({0, 0, 8, 8}, {1, 0, 0, 1});
        ImmediateDraw::Line({0, 60}, {64, 60}, 2, {0, 0, 1, 1});
    });
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(px, 64, 32, 32).g, 255) << "inside the viewport";
    EXPECT_EQ(At(px, 64, 32, 32).r, 0) << "the other layer is not drawn";
    EXPECT_EQ(At(px, 64, 18, 32).g, 0) << "the image's part outside the viewport is clipped";
    EXPECT_EQ(At(px, 64, 45, 32).g, 0);
    EXPECT_EQ(At(px, 64, 3, 3).r, 255) << "debug rectangle in pixels";
    EXPECT_EQ(At(px, 64, 30, 60).b, 255) << "debug line";
}

TEST_F(Render, ClippedRectanglesAreCutToTheClipAndShareADrawAcrossClips) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    // Eight columns of one texel each, stretched over 40 pixels: 5 pixels a column.
    auto stripes = Texture::Create(8, 1);
    // Red encodes the column as 30 * x + 20, so a pixel tells which column it shows. Blue is 255
    // in each column and tells whether the picture was drawn there at all.
    for (int x = 0; x < 8; ++x)
        stripes->SetPixel(x, 0, {static_cast<uint8_t>(30 * x + 20), 0, 255});
    stripes->SetFilterMode(FilterMode::Point);
    auto sprite = Sprite::Create(stripes, 1.0f);
    // A viewport over x 6..26 with the striped image over x -4..36 across both its sides.
    RectTransform* left = MakeRect(canvas, "Left", {20, 20}, {-16, 0});
    left->Owner()->AddComponent<RectMask2D>();
    MakeRect(left->Owner(), "Cut", {40, 8})->Owner()->AddComponent<Image>()->SetSprite(sprite);
    // Another viewport (x 38..58) with the same picture wholly inside it, and a turned one
    // across its right side, which cannot be cut as a rectangle.
    RectTransform* right = MakeRect(canvas, "Right", {20, 20}, {16, 0});
    right->Owner()->AddComponent<RectMask2D>();
    MakeRect(right->Owner(), "Inside", {8, 4}, {-4, 6})
        ->Owner()
        ->AddComponent<Image>()
        ->SetSprite(sprite);
    // The turned square is centred on x = 58, the viewport's right edge, and reaches about 8.5
    // pixels to each side, so (60, 32) lies in the square but must stay empty.
    RectTransform* turned = MakeRect(right->Owner(), "Turned", {12, 12}, {10, 0});
    turned->Owner()->SetLocalEulerAngles({0, 0, 45});
    turned->Owner()->AddComponent<Image>()->SetSprite(sprite);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    auto red = [&](int x, int y) { return At(px, 64, x, y).r; };
    // Each pixel shows the column under it, not the whole picture squeezed into the viewport.
    EXPECT_EQ(red(7, 32), 80) << "column 2";
    EXPECT_EQ(red(12, 32), 110) << "column 3";
    EXPECT_EQ(red(25, 32), 170) << "column 5";
    EXPECT_EQ(At(px, 64, 5, 32).b, 0) << "left of the viewport";
    EXPECT_EQ(At(px, 64, 27, 32).b, 0) << "right of the viewport";
    EXPECT_EQ(At(px, 64, 40, 38).b, 255) << "the image inside the other viewport";
    EXPECT_EQ(At(px, 64, 56, 32).b, 255) << "the turned image inside its viewport";
    EXPECT_EQ(At(px, 64, 60, 32).b, 0) << "the turned image is clipped all the same";
    // The cut image and the one inside the other viewport go in one call; the turned one keeps
    // its scissor.
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 2);
}

TEST_F(Render, AFullyTransparentInterfaceGraphicIsLeftOutUnlessItsMaterialIsItsOwn) {
    Camera* cam = RenderFixtures::MakeCamera(32, 32);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    auto* below = MakeRect(canvas, "Below", {16, 16})->Owner()->AddComponent<Image>();
    below->SetColor({1, 0, 0, 1});
    // Another picture between two plain ones: they cannot share a draw around a visible one.
    auto* between = MakeRect(canvas, "Between", {16, 16})->Owner()->AddComponent<Image>();
    between->SetSprite(Sprite::Create(RenderFixtures::Solid(4, 4, {0, 255, 0}), 1.0f));
    between->SetColor({1, 1, 1, 0});
    auto* above = MakeRect(canvas, "Above", {8, 8})->Owner()->AddComponent<Image>();
    above->SetColor({0, 0, 1, 1});
    world.Step();
    // The hidden image has a texture of its own and would split the batch; left out, the two plain
    // images around it go in one call.
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);
    const auto px = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(At(px, 32, 10, 10).r, 255);
    EXPECT_EQ(At(px, 32, 16, 16).b, 255);
    // A material of its own may draw where alpha is 0 (a shader that ignores it).
    between->SetMaterial(Material::Create("UI/Default"));
    world.Step();
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 3);
}

}  // namespace

namespace {

// A 32 x 32 disc, opaque inside a radius of 12 pixels and transparent outside.
std::shared_ptr<Texture> Disc() {
    auto t = Texture::Create(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Measured from the pixel's centre to the disc's centre at 16, which keeps the disc
            // symmetrical; 144 is the radius 12 squared.
            const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
            const bool in = dx * dx + dy * dy <= 144;
            t->SetPixel(x, y, in ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0});
        }
    t->Apply();
    return t;
}

}  // namespace

TEST_F(Render, InterfaceMasksClipTheirChildrenToTheirPicturesShapeAndNest) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    SceneObject* canvas = RenderFixtures::MakeCanvas(cam);
    // A disc of radius 24 in the middle, as a mask whose own picture is hidden.
    RectTransform* outer = MakeRect(canvas, "Outer", {64, 64});
    auto* outerImage = outer->Owner()->AddComponent<Image>();
    // The 32-pixel disc is stretched over 64, so its radius doubles to 24 and it covers 8..56.
    outerImage->SetSprite(Sprite::Create(Disc(), 1.0f));
    // Hiding the mask's graphic keeps its shape for clipping but leaves its white out of the
    // picture.
    outer->Owner()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    auto* red = MakeRect(outer->Owner(), "Red", {64, 64})->Owner()->AddComponent<Image>();
    red->SetColor({1, 0, 0, 1});
    // Inside it, a smaller disc (radius 6, centred 12 right) that shows itself in blue, with a
    // green strip below it: green only where both discs let it through.
    RectTransform* inner = MakeRect(outer->Owner(), "Inner", {16, 16}, {12, 0});
    auto* innerImage = inner->Owner()->AddComponent<Image>();
    innerImage->SetSprite(Sprite::Create(Disc(), 1.0f));
    innerImage->SetColor({0, 0, 1, 1});
    inner->Owner()->AddComponent<Mask>();
    auto* green =
        MakeRect(inner->Owner(), "Green", {16, 32}, {8, 0})->Owner()->AddComponent<Image>();
    green->SetColor({0, 1, 0, 1});
    // A sibling after the masks is not clipped.
    auto* after = MakeRect(canvas, "After", {4, 4}, {-30, -30})->Owner()->AddComponent<Image>();
    after->SetColor({1, 1, 0, 1});
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    auto at = [&](int x, int y) { return testsupport::At(px, 64, x, y); };
    EXPECT_EQ(at(32 - 10, 32).r, 255) << "inside the outer disc";
    EXPECT_EQ(at(2, 60).r, 0) << "a corner, outside the outer disc";
    EXPECT_EQ(at(2, 60).g, 0);
    EXPECT_EQ(at(41, 32).b, 255) << "the inner mask shows itself";
    EXPECT_EQ(at(46, 32).g, 255) << "green inside both discs";
    EXPECT_EQ(at(46, 42).g, 0) << "green outside the inner disc is cut";
    EXPECT_EQ(at(46, 42).r, 255) << "where the red shows again";
    EXPECT_EQ(at(62, 32).g, 0) << "and outside the outer disc nothing shows";
    EXPECT_EQ(at(2, 2).r, 255) << "the sibling after the masks";
    EXPECT_EQ(at(2, 2).g, 255);
    // Drawn again the next frame, the levels are the same (every push was popped).
    world.Step();
    // The whole picture is compared: a mask level left over from the first frame could change what
    // is let through in the second.
    const auto again = cam->TargetTexture()->ReadPixels();
    EXPECT_EQ(again, px);
}

TEST_F(Render, SpriteMasksShowRenderersOnlyInsideOrOutsideTheirSpritesShape) {
    Camera* cam = RenderFixtures::MakeCamera(64, 64);
    auto* mask = SceneObject::Create("Mask")->AddComponent<SpriteMask>();
    // At one pixel per unit the disc covers 20..44 around the target's centre.
    mask->SetSprite(Sprite::Create(Disc(), 1.0f));  // radius 12 around the middle
    auto square = Sprite::Create(RenderFixtures::Solid(40, 40, Color32::White()), 1.0f);
    auto* inside = SceneObject::Create("Inside")->AddComponent<SpriteRenderer>();
    inside->SetSprite(square);
    inside->SetColor({1, 0, 0, 1});
    inside->SetSortingOrder(1);
    inside->SetMaskInteraction(SpriteRenderer::MaskInteraction::VisibleInsideMask);
    auto* outside = SceneObject::Create("Outside")->AddComponent<SpriteRenderer>();
    outside->SetSprite(square);
    // Moved right by 20, this square covers x 32..72 and overlaps the right half of the disc. Its
    // higher order puts it over the red one, so red at (34, 24) shows that the mask cut it away
    // there.
    outside->Owner()->SetLocalPosition({20, 0, 0});
    outside->SetColor({0, 0, 1, 1});
    outside->SetSortingOrder(2);
    outside->SetMaskInteraction(SpriteRenderer::MaskInteraction::VisibleOutsideMask);
    auto* plain = SceneObject::Create("Plain")->AddComponent<SpriteRenderer>();
    plain->SetSprite(Sprite::Create(RenderFixtures::Solid(4, 4, Color32::White()), 1.0f));
    // Placed inside the disc, where the blue square is cut away, and ordered last, so its green is
    // what remains at (32, 34).
    plain->Owner()->SetLocalPosition({0, 2, 0});
    plain->SetColor({0, 1, 0, 1});
    plain->SetSortingOrder(3);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    auto at = [&](int x, int y) { return testsupport::At(px, 64, x, y); };
    EXPECT_EQ(at(26, 32).r, 255) << "inside the disc";
    EXPECT_EQ(at(14, 14).r, 0) << "in the square but outside the disc";
    EXPECT_EQ(at(34, 24).b, 0) << "the outside-only square is cut away inside the disc";
    EXPECT_EQ(at(34, 24).r, 255);
    EXPECT_EQ(at(60, 32).b, 255) << "and shows outside it";
    EXPECT_EQ(at(32, 34).g, 255) << "a renderer without interaction ignores the masks";
}
