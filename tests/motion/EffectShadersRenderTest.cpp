/*
 * Draws effect materials and small staged scenes into an off-screen target and compares the pixels
 * with stored reference pictures. Shoot is the common path: it makes a camera and canvas, lets the
 * caller's callback add content, runs the world for some frames, reads the target and destroys
 * what it made. Draw is the short form for one material on one full-screen image, and Expect does
 * the comparison. The tests share a GL context, a world and the classroom texture; the second
 * fixture also redirects the global asset data folder while a test runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motion/effects/MaskController.h"
#include "motion/effects/SwipeController.h"
#include "motion/setpieces/AnalysisScroll.h"
#include "motion/setpieces/ImageControllerForScope.h"
#include "motion/setpieces/MaskControllerForScope.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/assets/AssetPaths.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Color32.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/GlContext.h"
#include "support/ImageCompare.h"
#include "support/RenderFixtures.h"

using namespace platform;

namespace {

// The target, the full-screen rects and the comparison use this one size, so a change here needs
// new reference pictures as well.
constexpr int W = 256;
constexpr int H = 144;

std::string DataImage(const char* name) {
    return std::string(ADV_SOURCE_DIR) + "/data/images/effects/" + name;
}

// Each effect shader drawn at a fixed value over the classroom picture, compared with its
// reference picture. The shaders' time is frozen at 0 by drawing in the first frame.
class EffectShaders : public ::testing::Test {
protected:
    // A failed ASSERT leaves SetUp at once and gtest then skips the test body, so the tests can
    // use gl and classroom without checking them again.
    void SetUp() override {
        ASSERT_TRUE(gl.Ok()) << "no OpenGL ES 3.0 context (SDL_VIDEODRIVER=offscreen)";
        classroom = Texture::Load(std::string(ADV_TEST_FIXTURES) + "/render/effects/classroom.png");
        ASSERT_NE(classroom, nullptr);
    }

    // A camera and a canvas, with the classroom behind unless `overClassroom` is false; `build`
    // adds what is drawn, which then runs `frames` frames before the picture is read.
    std::vector<uint8_t> Shoot(const std::function<void(SceneObject* canvas)>& build, int frames,
                               bool overClassroom = true) {
        Camera* cam = testsupport::RenderFixtures::MakeCamera(W, H);
        SceneObject* canvasObject = testsupport::RenderFixtures::MakeCanvas(cam);
        if (overClassroom) {
            // Added before build runs, so the caller's images come later under the canvas and are
            // drawn over it.
            FullScreen("Back", canvasObject)->AddComponent<RawImage>()->SetTexture(classroom);
        }
        build(canvasObject);
        // The frames are counted from the end of build, so a reference belongs to one exact count;
        // another count shows an animated piece at a different moment.
        world.StepFrames(frames);
        std::vector<uint8_t> pixels = cam->TargetTexture()->ReadPixels();
        // Immediate destruction, not the deferred kind, keeps this shot's objects out of the next
        // one, which runs in the same world with no frame in between.
        SceneObject::DestroyImmediate(canvasObject);
        SceneObject::DestroyImmediate(cam->Owner());
        return pixels;
    }

    // Draws the classroom, then an image of the material over it (the picture itself unless
    // `picture` names another texture), and reads the target back.
    std::vector<uint8_t> Draw(const std::shared_ptr<Material>& material, bool overClassroom,
                              std::shared_ptr<Texture> picture = nullptr) {
        // Capturing by reference works here because Shoot calls build before it returns.
        return Shoot(
            [&](SceneObject* canvas) {
                RawImage* effect = FullScreen("Effect", canvas)->AddComponent<RawImage>();
                effect->SetTexture(picture ? picture : classroom);
                effect->SetMaterial(material);
            },
            1, overClassroom);
    }

    static SceneObject* FullScreen(const char* name, SceneObject* parent) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->AddComponent<RectTransform>()->SetSizeDelta({W, H});
        return o;
    }

    // A mismatch is reported with EXPECT, so the loop over the shaders goes on and one run lists
    // the pictures that differ.
    void Expect(const char* reference, const std::vector<uint8_t>& px) {
        const auto match = testsupport::CompareWithReference(std::string("effects/") + reference, W,
                                                             H, px, 10, 0.02);
        EXPECT_TRUE(match.ok) << reference << ": " << match.message;
    }

    // Declared first, so it is built before and destroyed after the world and the texture. Below
    // them, it would be gone by the time they release their GL resources.
    testsupport::GlContext gl{W, H};
    World world;
    std::shared_ptr<Texture> classroom;
};

struct Look {
    const char* reference;
    const char* shader;
    bool overClassroom;  // drawn over the picture (blends), or alone (filters of the picture)
    // Runs after the material is made and before it is drawn. A std::function lets some rows
    // capture textures loaded in the test.
    std::function<void(Material&)> set;
};

TEST_F(EffectShaders, EachShaderAtAFixedValueOverTheClassroom) {
    // Loaded before the table because two rows capture these by reference; both must outlive the
    // loop that calls the lambdas.
    auto noise = Texture::Load(DataImage("distortion_noise.png"));
    auto fromLeft = Texture::Load(DataImage("wipe_from_left.png"));
    ASSERT_TRUE(noise && fromLeft);
    const Look looks[] = {
        {"blend_color_multiply", "Effects/BlendColor", true,
         [](Material& m) {
             m.SetFloat("_Range", 1);
             m.SetFloat("_SrcFactor", 2);
             m.SetFloat("_DstFactor", 0);
             m.SetFloat("_OnColor", 1);
             m.SetColor("_Color", {1, 0.5f, 0.3f, 1});
         }},
        {"crumble", "Effects/Crumble", false,
         [](Material& m) {
             m.SetFloat("_Range", 0.5f);
             m.SetFloat("_Blur", 24);
         }},
        {"distortion_tex", "Effects/DistortionTex", false,
         [&](Material& m) {
             m.SetTexture("_DistortionTex", noise);
             m.SetFloat("_DistortionPower", 0.05f);
             m.SetFloat("_Size", 0.95f);
         }},
        {"distortion_wave", "Effects/DistortionWave", false,
         [](Material& m) {
             m.SetFloat("_Power", 0.02f);
             m.SetFloat("_Frequency", 6);
         }},
        {"chromatic_aberration", "Effects/ChromaticAberration", false,
         [](Material& m) { m.SetFloat("_Size", 0.03f); }},
        {"image_blur", "Effects/ImageBlur", false,
         [](Material& m) {
             m.SetFloat("_Blur", 4);
             m.SetFloat("_OnMask", 0);
         }},
        {"add", "Effects/Add", true,
         [](Material& m) {
             m.SetColor("_Color", {0.4f, 0.3f, 0.1f, 1});
         }},
        {"zoom", "Effects/Zoom", false,
         [](Material& m) {
             m.SetFloat("_Size", 2);
             m.SetFloat("_PosX", -0.5f);
         }},
        {"zoom_out", "Effects/ZoomOut", false, [](Material& m) { m.SetFloat("_Size", 1.5f); }},
        {"mask_eye_half", "Effects/Mask", true,
         [](Material& m) {
             m.SetFloat("_Width", 1.4f);
             m.SetFloat("_Height", 0.35f);
             m.SetFloat("_Blur", 2);
         }},
        {"swipe_half", "Effects/Swipe", true,
         [&](Material& m) {
             m.SetTexture("_PatternTex", fromLeft);
             m.SetFloat("_Position", 0.5f);
         }},
        {"gradation_left", "Effects/Gradation", true,
         [](Material& m) {
             // The direction is a shader keyword rather than a number, so it selects the variant
             // to compile and has to be on before the draw.
             m.EnableKeyword("LEFT");
             m.SetFloat("_Range", 0.5f);
         }},
        {"screen_noise", "Effects/ScreenNoise", false,
         [](Material& m) {
             m.SetFloat("_Size", 0.01f);
             m.SetFloat("_Amount", 0.2f);
         }},
        {"recollection_sepia", "Effects/Recollection", false,
         [](Material& m) {
             m.SetFloat("_OnSepia", 1);
             m.SetFloat("_Sat", 0.5f);
         }},
    };
    // Two by two pixels are enough for one colour stretched over the screen. With the classroom as
    // their picture, these effects would hardly show against the classroom behind them.
    auto black = testsupport::RenderFixtures::Solid(2, 2, Color32{0, 0, 0, 255});
    // The shader names are turned into std::string to decide on the flat picture, since == on two
    // const char* compares addresses, not text.
    for (const Look& look : looks) {
        auto material = Material::Create(look.shader);
        ASSERT_NE(material, nullptr) << look.shader;
        look.set(*material);
        // Masks, wipes and gradations draw a flat black picture over the classroom.
        const bool flat = std::string(look.shader) == "Effects/Mask" ||
                          std::string(look.shader) == "Effects/Swipe" ||
                          std::string(look.shader) == "Effects/Gradation";
        const auto px = Draw(material, look.overClassroom, flat ? black : nullptr);
        // Checked after the draw, so that the variant used for it is counted. A failure here ends
        // the whole loop, unlike a picture mismatch in Expect.
        ASSERT_EQ(material->GetShader()->CompiledVariantCount(), 1) << look.shader << " compiles";
        Expect(look.reference, px);
    }
}

// The set pieces as the story shows them, at a fixed frame, over the classroom.
class SetPieceShots : public EffectShaders {
protected:
    // If the base set-up fails, its ASSERT returns only to this method and the lines after it
    // still run, so TearDown has the old folder to restore in that case too.
    void SetUp() override {
        EffectShaders::SetUp();
        previous_ = AssetPaths::DataFolder();
        AssetPaths::SetDataFolder(std::string(ADV_SOURCE_DIR) + "/data");
    }
    // The data folder is global to the process, so leaving it changed would alter tests that run
    // later.
    void TearDown() override { AssetPaths::SetDataFolder(previous_); }

    std::string previous_;
};

// Four independent shots. The frame count that ends each Shoot call picks the moment: 6 frames
// into the blink, 30 of the wipe's 60, 60 into the scope clip and 40 into the console text.
TEST_F(SetPieceShots, EyeMaskMidBlinkWipeHalfWayScopeViewAndConsole) {
    Expect("shot_eye_mid_blink",
           Shoot(
               [&](SceneObject* canvas) {
                   SceneObject* o = FullScreen("Mask", canvas);
                   // AddComponent comes before the fields are set, so the scope spans the whole
                   // wiring and closes when the lambda returns, with maskImage, playOnAwake and
                   // maskType filled in.
                   World::ConstructionScope scope(world);
                   auto* image = o->AddComponent<Image>();
                   image->SetMaterial(Material::Create("Effects/Mask"));
                   // Starts hidden, so a mask in the picture shows that the controller switched
                   // the image on by itself.
                   image->SetEnabled(false);
                   // The clip's name has to match the text of the mask type, here Blink, because
                   // the controller picks the clip by that name.
                   o->AddComponent<Animator>()->AddClip(AnimationClip::Load("Blink"));
                   auto* m = o->AddComponent<MaskController>();
                   m->maskImage = image;
                   m->playOnAwake = true;
                   m->maskType = MaskType::Blink;
               },
               6));
    Expect("shot_wipe_half_way",
           Shoot(
               [&](SceneObject* canvas) {
                   SceneObject* o = FullScreen("Swipe", canvas);
                   World::ConstructionScope scope(world);
                   auto* image = o->AddComponent<Image>();
                   image->SetColor(Color::Black());
                   image->SetMaterial(Material::Create("Effects/Swipe"));
                   auto* s = o->AddComponent<SwipeController>();
                   s->image = image;
                   // The order matters: the controller takes its pattern by index, with 0 from the
                   // bottom, 1 from the top, 2 from the right and 3 from the left.
                   for (const char* t : {"wipe_from_bottom.png", "wipe_from_top.png",
                                         "wipe_from_right.png", "wipe_from_left.png"})
                       s->textures.push_back(Texture::Load(DataImage(t)));
                   s->playOnAwake = true;  // from the top, 60 frames
               },
               30));
    Expect("shot_scope_view", Shoot(
                                  [&](SceneObject* canvas) {
                                      SceneObject* piece = FullScreen("Scope", canvas);
                                      SceneObject* view = FullScreen("View", piece);
                                      view->AddComponent<RawImage>()->SetTexture(classroom);
                                      SceneObject* lens = FullScreen("Lens", piece);
                                      // Has a rect but no image, so it draws nothing of its own;
                                      // the cast below only keeps the compiler from warning about
                                      // an unused variable.
                                      SceneObject* blur = FullScreen("Blur", piece);
                                      (void)blur;
                                      World::ConstructionScope scope(world);
                                      view->AddComponent<ImageControllerForScope>()->rect =
                                          RectTransform::Of(view);
                                      auto* lensImage = lens->AddComponent<Image>();
                                      lensImage->SetMaterial(Material::Create("Effects/Mask"));
                                      lens->AddComponent<MaskControllerForScope>();
                                      auto* anim = piece->AddComponent<Animator>();
                                      anim->AddClip(AnimationClip::Load("Scope_01_Park"));
                                      anim->Play("Scope_01_Park");
                                  },
                                  60));
    Expect("shot_console", Shoot(
                               [&](SceneObject* canvas) {
                                   SceneObject* shade = FullScreen("Shade", canvas);
                                   shade->AddComponent<Image>()->SetColor({0, 0, 0, 0.8f});
                                   SceneObject* contents = SceneObject::Create("Contents", canvas);
                                   // Inactive, so this text is not drawn itself and serves as the
                                   // source for the console.
                                   contents->SetActive(false);
                                   auto* source = contents->AddComponent<Text>();
                                   std::string log;
                                   // Fixed text keeps the picture repeatable. The number goes up
                                   // by 37 in decimal: row 0 starts with 0x4096, row 1 with 0x4133
                                   // and row 11 with 0x4503.
                                   for (int i = 0; i < 12; ++i)
                                       log += "0x" + std::to_string(4096 + i * 37) +
                                              " scan sector " + std::to_string(i) + " ... ok\n";
                                   source->SetText(log);
                                   SceneObject* program = FullScreen("Program", canvas);
                                   auto* text = program->AddComponent<Text>();
                                   text->SetFontSize(9);
                                   text->SetColor({0.3f, 1, 0.4f, 1});
                                   SceneObject* o = SceneObject::Create("Console", canvas);
                                   // Off while the component is added and its fields are set, on
                                   // again at the end, so the console first becomes active with
                                   // source, rect and count in place.
                                   o->SetActive(false);
                                   auto* console = o->AddComponent<AnalysisScroll>();
                                   console->contentsText = source;
                                   console->programTextRect = RectTransform::Of(program);
                                   console->dispWordCounts = 8;
                                   o->SetActive(true);
                               },
                               40));
}

}  // namespace
