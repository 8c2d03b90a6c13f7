#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/CommandList.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/LogCapture.h"

using namespace platform;
using testsupport::At;

namespace {

std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, c);
    t->SetFilterMode(FilterMode::Point);
    return t;
}

class Render : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
    }

    // A camera at the origin that sees one world unit per pixel of a w x h target.
    Camera* MakeCamera(int w, int h, Color background = Color::Black()) {
        SceneObject* o = SceneObject::Create("Camera");
        o->SetLocalPosition({0, 0, -10});
        auto* cam = o->AddComponent<Camera>();
        cam->SetTargetTexture(RenderTarget::Create(w, h));
        cam->SetOrthographicSize(h / 2.0f);
        cam->SetBackgroundColor(background);
        return cam;
    }

    testsupport::GlContext gl{256, 256};
    World world;
};

TEST_F(Render, CameraDrawsSpritesIntoItsTargetInSortingOrder) {
    Camera* cam = MakeCamera(64, 64);
    auto tex = Texture::Create(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex->SetPixel(x, y, x < 8 ? Color32{255, 0, 0} : Color32{0, 0, 255});
    tex->SetFilterMode(FilterMode::Point);
    auto* back = SceneObject::Create("Back")->AddComponent<SpriteRenderer>();
    back->SetSprite(Sprite::Create(tex, 1.0f));
    // Drawn later because of its order, though it is farther away.
    auto* front = SceneObject::Create("Front")->AddComponent<SpriteRenderer>();
    front->Owner()->SetLocalPosition({8, 8, 5});
    front->SetSprite(Sprite::Create(Solid(8, 8, {0, 255, 0}), 1.0f));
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
    Camera* cam = MakeCamera(32, 32, Color(0.5f, 0.5f, 1.0f, 1.0f));
    std::string error;
    auto shader = Shader::FromSource("Test/Tint", kTintShader, &error);
    ASSERT_TRUE(shader) << error;
    auto material = Material::Create(shader);
    material->SetColor("_Color", {1.0f, 0.5f, 0.0f, 1.0f});
    material->SetFloat("_SrcFactor", 2);  // destination colour
    material->SetFloat("_DstFactor", 0);  // zero: a multiply
    auto* quad = SceneObject::Create("Quad")->AddComponent<SpriteRenderer>();
    quad->SetSprite(Sprite::Create(Solid(32, 32, Color32::White()), 1.0f));
    quad->SetSharedMaterial(material);
    world.Step();
    auto p = At(cam->TargetTexture()->ReadPixels(), 32, 16, 16);
    EXPECT_NEAR(p.r, 128, 2);
    EXPECT_NEAR(p.g, 64, 2);
    EXPECT_NEAR(p.b, 0, 2);

    material->SetFloat("_SrcFactor", 1);  // one + one: additive
    material->SetFloat("_DstFactor", 1);
    world.Step();
    p = At(cam->TargetTexture()->ReadPixels(), 32, 16, 16);
    EXPECT_EQ(p.r, 255);
    EXPECT_NEAR(p.g, 255, 2);
    EXPECT_EQ(p.b, 255);

    material->EnableKeyword("INVERT");
    material->SetFloat("_SrcFactor", 1);
    material->SetFloat("_DstFactor", 0);
    world.Step();
    const auto px = cam->TargetTexture()->ReadPixels();
    p = At(px, 32, 16, 16);
    EXPECT_EQ(p.r, 0);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(shader->CompiledVariantCount(), 2);
}

}  // namespace
