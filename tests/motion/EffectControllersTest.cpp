/*
 * Drives the components that write shader properties and checks the values in their materials
 * frame by frame. Each test builds an image and a component in the fixture's world, calls an
 * easing or preset method, and steps the world so that the started routines run. Three kinds of
 * behaviour are covered: eases that run as routines, presets written once at the start, and
 * bridges that copy their fields every frame. Counting the world's running routines shows when an
 * ease has ended or was never started.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motion/Easing.h"
#include "motion/effects/AddController.h"
#include "motion/effects/BlendColorController.h"
#include "motion/effects/BlendColorSet.h"
#include "motion/effects/BlurController.h"
#include "motion/effects/ChromaticAberrationSet.h"
#include "motion/effects/CrumbleController.h"
#include "motion/effects/DistortionTexController.h"
#include "motion/effects/DistortionTexSet.h"
#include "motion/effects/ShaderController.h"
#include "motion/effects/ZoomController.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "support/LogCapture.h"

using platform::Material;
using platform::SceneObject;

namespace {

class EffectControllers : public ::testing::Test {
protected:
    // A new world per test, so routine counts and objects do not carry over.
    platform::World world;

    // An image with a material of the named shader, and the component made for it (woken with
    // the image set, as a scene file would).
    template <class T>
    T* Make(const char* shader, std::shared_ptr<Material> material = nullptr) {
        SceneObject* o = SceneObject::Create("effect");
        // Holds back the waking of the new components until the function is left. Without it the
        // component would wake inside AddComponent, before its image is assigned.
        platform::World::ConstructionScope scope(world);
        auto* image = o->AddComponent<platform::RawImage>();
        // A null shader name leaves the image without a material, whatever was passed as the
        // second argument. A given material is used in place of a new one, which lets two images
        // share it.
        if (shader) image->SetMaterial(material ? material : Material::Create(shader));
        auto* c = o->AddComponent<T>();
        c->image = image;
        return c;
    }
    // The property after the call and after each of the following frames.
    std::vector<float> Track(const std::shared_ptr<Material>& m, const char* name, int frames) {
        // The first entry is read before any step, so the result has frames + 1 values and index i
        // is the state after i frames.
        std::vector<float> out{m->GetFloat(name)};
        for (int i = 0; i < frames; ++i) {
            world.Step();
            out.push_back(m->GetFloat(name));
        }
        return out;
    }
};

TEST_F(EffectControllers, EaseWritesTheStartAtOnceThenOneCurveStepAFrameAndTheEndTwiceMore) {
    auto* c = Make<ShaderController>("Effects/ImageBlur");
    c->propertieName = "_Blur";
    c->maxRangeVal = 10;
    // Taken after the component exists, so that later comparisons count only what the eases add.
    const size_t routines = world.RunningRoutineCount();

    c->SetEasing(30, 30, 20);
    // 30 percent of maxRangeVal 10.
    EXPECT_FLOAT_EQ(c->GetMaterial()->GetFloat("_Blur"), 3);
    EXPECT_EQ(world.RunningRoutineCount(), routines) << "equal ends set at once";

    // The call itself performs step 1, so v[k - 1] holds step k. Step 10 at v[9] already reaches
    // the end, and v[10] and v[11] repeat it before the routine is gone.
    c->SetEasing(-20, 150, 10);  // clamped: 0 % to 100 %
    std::vector<float> v = Track(c->GetMaterial(), "_Blur", 12);
    ASSERT_EQ(v.size(), 13u);
    EXPECT_NEAR(v[0], Easing::InOutSine(1, 0, 10, 10), 1e-5) << "step 1 on the starting call";
    for (int k = 2; k <= 10; ++k)
        EXPECT_NEAR(v[static_cast<size_t>(k - 1)], Easing::InOutSine(k, 0, 10, 10), 1e-5) << k;
    EXPECT_FLOAT_EQ(v[10], 10);
    EXPECT_FLOAT_EQ(v[11], 10);
    EXPECT_EQ(world.RunningRoutineCount(), routines) << "ended on the 11th frame";

    // With a single frame, step 1 is also the last, so the starting call writes the end value.
    c->SetEasing(0, 100, 1);
    v = Track(c->GetMaterial(), "_Blur", 3);
    EXPECT_EQ(v, (std::vector<float>{10, 10, 10, 10}));
    EXPECT_EQ(world.RunningRoutineCount(), routines);

    // The fourth argument is a delay in frames. The start value, 50 percent of 10, is held for
    // v[0] to v[29]; step 1 falls on v[30] and step 15 on v[44].
    c->SetEasing(50, 0, 15, 30);
    v = Track(c->GetMaterial(), "_Blur", 47);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_FLOAT_EQ(v[i], 5) << "held at frame " << i;
    EXPECT_NEAR(v[30], Easing::InOutSine(1, 5, 0, 15), 1e-5);
    EXPECT_FLOAT_EQ(v[44], 0);
    EXPECT_FLOAT_EQ(v[46], 0);
    EXPECT_EQ(world.RunningRoutineCount(), routines);
    EXPECT_TRUE(c->image->Enabled());
    c->Clear();
    EXPECT_FALSE(c->image->Enabled());
}

TEST_F(EffectControllers, NewerEaseDoesNotStopARunningOneAndClearDoesNotEither) {
    auto* c = Make<ShaderController>("Effects/ImageBlur");
    c->propertieName = "_Blur";
    c->maxRangeVal = 1;
    const size_t routines = world.RunningRoutineCount();
    // Both eases write the same property. The 5-frame one is over within the first 10 frames,
    // which leaves one routine, and the 20-frame one then decides the final value. Clear hides the
    // image but leaves both running.
    c->SetEasing(0, 100, 20);
    c->SetEasing(100, 0, 5);
    c->Clear();
    EXPECT_EQ(world.RunningRoutineCount(), routines + 2);
    world.StepFrames(10);
    EXPECT_EQ(world.RunningRoutineCount(), routines + 1);
    world.StepFrames(20);
    EXPECT_FLOAT_EQ(c->GetMaterial()->GetFloat("_Blur"), 1) << "the longer ease wrote last";
}

TEST_F(EffectControllers, EachImageGetsAMaterialOfItsOwnFromTheShaderDefaults) {
    auto shared = Material::Create("Effects/Crumble");
    // A value unlike the shader default, so that a copied material could be told from a newly made
    // one.
    shared->SetFloat("_Range", 0.7f);
    auto* a = Make<CrumbleController>("Effects/Crumble", shared);
    auto* b = Make<CrumbleController>("Effects/Crumble", shared);
    ASSERT_NE(a->GetMaterial(), nullptr);
    EXPECT_NE(a->GetMaterial(), shared);
    EXPECT_NE(a->GetMaterial(), b->GetMaterial());
    // The image must show the component's own material, or its writes would have no visible
    // effect.
    EXPECT_EQ(a->image->GetMaterial(), a->GetMaterial());
    EXPECT_EQ(a->GetMaterial()->GetShader(), shared->GetShader());
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_Range"), 0) << "not the authored value";
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_Blur"), 80);
    // A duration of 0 writes the end value at once, so no frame is needed before the comparison.
    // The other two materials must not change with it.
    a->SetEasing(0, 50, 0);
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_Range"), 0.5f);
    EXPECT_FLOAT_EQ(b->GetMaterial()->GetFloat("_Range"), 0);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Range"), 0.7f);
}

TEST_F(EffectControllers, ImageWithoutMaterialLogsTheFixedErrorAndDoesNothing) {
    // Has to be in place before the components are made, since they report the missing material
    // when they wake.
    testsupport::LogCapture log;
    auto* c = Make<ShaderController>(nullptr);
    auto* d = Make<DistortionTexController>(nullptr);
    auto* s = Make<BlendColorSet>(nullptr);
    EXPECT_EQ(log.Count("ImageにMaterialをセットしてください"), 3);
    c->propertieName = "_Blur";
    // None of these calls may dereference the missing material. The frames afterwards give any
    // routine started by mistake a chance to run.
    c->SetEasing(0, 100, 10);
    d->SetTexture(1);
    d->SetRandomEasing(10);
    world.StepFrames(2);
    EXPECT_EQ(c->GetMaterial(), nullptr);
    EXPECT_FALSE(d->WobbleRunning());
    EXPECT_EQ(s->GetMaterial(), nullptr);
}

TEST_F(EffectControllers, BlendColorMapsPercentToRangeAndWritesTheBlendFactors) {
    auto* c = Make<BlendColorController>("Effects/BlendColor");
    // Percent maps to -1..1, so 50 gives 0. The last two arguments are the source and destination
    // blend factors, which must arrive both as properties and as the material's blend state.
    c->SetEasing(50, 50, 0, 2, 0);
    auto m = c->GetMaterial();
    EXPECT_FLOAT_EQ(m->GetFloat("_Range"), 0);
    EXPECT_FLOAT_EQ(m->GetFloat("_SrcFactor"), 2);
    EXPECT_FLOAT_EQ(m->GetFloat("_DstFactor"), 0);
    EXPECT_EQ(m->Blend().src, platform::BlendFactor::DstColor);
    EXPECT_EQ(m->Blend().dst, platform::BlendFactor::Zero);
    // 25 percent is -1 + 2 * 0.25 = -0.5. Percentages outside 0 to 100 are clamped first, so -30
    // and 250 land on the ends.
    struct Case {
        int pct;
        float range;
    } cases[] = {{0, -1}, {25, -0.5f}, {100, 1}, {-30, -1}, {250, 1}};
    for (const Case& k : cases) {
        c->SetEasing(0, k.pct, 0, 1, 1);
        EXPECT_FLOAT_EQ(m->GetFloat("_Range"), k.range) << k.pct;
    }
    testsupport::LogCapture log;
    // Factors are limited to 0..10, and the log names the value that was asked for, not the one
    // written.
    c->SetEasing(0, 0, 0, 14, -2);
    EXPECT_FLOAT_EQ(m->GetFloat("_SrcFactor"), 10);
    EXPECT_FLOAT_EQ(m->GetFloat("_DstFactor"), 0);
    EXPECT_TRUE(log.Contains("blend factor _SrcFactor 14"));
    EXPECT_TRUE(log.Contains("blend factor _DstFactor -2"));
    c->SetEasing(0, 100, 4, 5, 10);
    // Step 4 falls on v[3]; v[4] is the repeated end value, where 100 percent is 1.
    const std::vector<float> v = Track(m, "_Range", 5);
    EXPECT_NEAR(v[0], Easing::InOutSine(1, -1, 1, 4), 1e-5);
    EXPECT_FLOAT_EQ(v[4], 1);
}

TEST_F(EffectControllers, DistortionTexturePicksByIdAndThePresetFollowsTheId) {
    auto t0 = platform::Texture::Create(2, 2), t1 = platform::Texture::Create(2, 2),
         t2 = platform::Texture::Create(2, 2);
    // The id chooses two things on their own terms. The texture index falls back to 0 when the id
    // is outside the list, while the preset depends on the id alone: id 1 with one texture uses
    // texture 0 but keeps preset 1. An id without a preset, such as 3 or -1, gets preset 0.
    struct Case {
        size_t listSize;
        int id;
        int texture;
        float power, size, xShift, xSpeed, yShift, ySpeed;
    } cases[] = {
        {3, 0, 0, 0.005f, 0.99f, 0.1f, 4, -0.3f, 4},
        {3, 1, 1, 0.01f, 1, 0, 1, 1, 15},
        {3, 2, 2, 0, 1, 0.05f, 10, 0.05f, 10},
        {3, 3, 0, 0.005f, 0.99f, 0.1f, 4, -0.3f, 4},
        {1, 1, 0, 0.01f, 1, 0, 1, 1, 15},
        {2, 2, 0, 0, 1, 0.05f, 10, 0.05f, 10},
        {3, -1, 0, 0.005f, 0.99f, 0.1f, 4, -0.3f, 4},
    };
    for (const Case& k : cases) {
        // A new component per row, so no property can be left over from the row before.
        auto* c = Make<DistortionTexController>("Effects/DistortionTex");
        c->textures = {t0, t1, t2};
        c->textures.resize(k.listSize);
        c->SetTexture(k.id);
        auto m = c->GetMaterial();
        const std::string what = std::to_string(k.id) + " of " + std::to_string(k.listSize);
        EXPECT_EQ(m->GetTexture("_DistortionTex"), c->textures[static_cast<size_t>(k.texture)])
            << what;
        EXPECT_EQ(m->GetTextureScale("_DistortionTex"), platform::Vector2(1, 1));
        EXPECT_FLOAT_EQ(m->GetFloat("_DistortionPower"), k.power) << what;
        EXPECT_FLOAT_EQ(m->GetFloat("_Size"), k.size) << what;
        EXPECT_FLOAT_EQ(m->GetFloat("_XShift"), k.xShift) << what;
        EXPECT_FLOAT_EQ(m->GetFloat("_XSpeed"), k.xSpeed) << what;
        EXPECT_FLOAT_EQ(m->GetFloat("_YShift"), k.yShift) << what;
        EXPECT_FLOAT_EQ(m->GetFloat("_YSpeed"), k.ySpeed) << what;
    }
    // An empty list is allowed and leaves the texture null.
    auto* empty = Make<DistortionTexController>("Effects/DistortionTex");
    empty->SetTexture(0);
    EXPECT_EQ(empty->GetMaterial()->GetTexture("_DistortionTex"), nullptr);
}

TEST_F(EffectControllers, DistortionEaseBringsAShrunkenSizeBackToOneWhenFadingOut) {
    auto* c = Make<DistortionTexController>("Effects/DistortionTex");
    auto m = c->GetMaterial();
    m->SetFloat("_Size", 0.8f);
    // 100 percent is a power of 0.1. Because the target is 0, the size eases from 0.8 to 1 over
    // the same frames as the power.
    c->SetEasing(100, 0, 10);
    EXPECT_NEAR(m->GetFloat("_DistortionPower"), Easing::InOutSine(1, 0.1f, 0, 10), 1e-6);
    EXPECT_NEAR(m->GetFloat("_Size"), Easing::InOutSine(1, 0.8f, 1, 10), 1e-6);
    // A 10-frame ease needs 12 frames to write its repeated end values and finish.
    world.StepFrames(12);
    EXPECT_FLOAT_EQ(m->GetFloat("_Size"), 1);
    EXPECT_FLOAT_EQ(m->GetFloat("_DistortionPower"), 0);
    // Not when easing towards a power above 0.
    m->SetFloat("_Size", 0.8f);
    c->SetEasing(0, 50, 10);
    world.StepFrames(12);
    EXPECT_FLOAT_EQ(m->GetFloat("_Size"), 0.8f);
    EXPECT_FLOAT_EQ(m->GetFloat("_DistortionPower"), 0.05f);
}

TEST_F(EffectControllers, RandomWobbleStartsOnceStaysInItsBandsAndEndsByClear) {
    // A fixed seed makes the wobble's random peaks the same in every run.
    platform::Random::Seed(19);
    auto* c = Make<DistortionTexController>("Effects/DistortionTex");
    const size_t routines = world.RunningRoutineCount();
    c->SetRandomEasing(5);
    // The second call must be ignored while a wobble runs, so only one routine is added.
    c->SetRandomEasing(5);
    EXPECT_EQ(world.RunningRoutineCount(), routines + 1);
    EXPECT_TRUE(c->WobbleRunning());
    const std::vector<float> v = Track(c->GetMaterial(), "_DistortionPower", 200);
    // The peak is random, so it is read from v[5], where the 5-frame leg has arrived, and then
    // used to predict step 1 at v[0].
    EXPECT_FLOAT_EQ(v[0], Easing::InOutSine(1, 0, v[5], 5)) << "first leg from 0";
    EXPECT_GE(v[5], 0.050f - 1e-6f);
    EXPECT_LE(v[5], 0.099f + 1e-6f);
    EXPECT_FLOAT_EQ(v[11], 0) << "second leg down to 0";
    float top = 0;
    // Over 200 frames many legs with different peaks go by; the power must stay between 0 and
    // 0.099 in all of them. The small margins allow for rounding.
    for (float p : v) {
        EXPECT_GE(p, -1e-6f);
        top = std::max(top, p);
    }
    EXPECT_LE(top, 0.099f + 1e-6f);
    // Unlike a plain ease, a wobble has no end of its own, so Clear has to stop its routine as
    // well as hide the image.
    c->Clear();
    EXPECT_FALSE(c->WobbleRunning());
    EXPECT_FALSE(c->image->Enabled());
    EXPECT_EQ(world.RunningRoutineCount(), routines);
    c->SetRandomEasing(5);
    EXPECT_TRUE(c->WobbleRunning()) << "a new wobble after Clear";
}

TEST_F(EffectControllers, PresetsWriteOnceAtStartAndBridgesEveryFrame) {
    auto* blend = Make<BlendColorSet>("Effects/BlendColor");
    auto* chroma = Make<ChromaticAberrationSet>("Effects/ChromaticAberration");
    auto* distortion = Make<DistortionTexSet>("Effects/DistortionTex");
    auto* blur = Make<BlurController>("Effects/ImageBlur");
    auto* zoom = Make<ZoomController>("Effects/Zoom");
    auto* add = Make<AddController>("Effects/Add");
    // Set before the first step, because that step is when a preset writes its fields to the
    // material.
    blend->srcFactor = 5;
    world.Step();
    EXPECT_FLOAT_EQ(blend->GetMaterial()->GetFloat("_SrcFactor"), 5);
    EXPECT_FLOAT_EQ(blend->GetMaterial()->GetFloat("_Blur"), 10);
    EXPECT_FLOAT_EQ(blend->GetMaterial()->GetFloat("_OnMask"), 0);
    EXPECT_EQ(blend->GetMaterial()->GetColor("_Color"), platform::Color::White());
    EXPECT_FLOAT_EQ(chroma->GetMaterial()->GetFloat("_OnMask"), 1);
    EXPECT_FLOAT_EQ(chroma->GetMaterial()->GetFloat("_Size"), 0.01f);
    EXPECT_FLOAT_EQ(distortion->GetMaterial()->GetFloat("_DistortionPower"), 0.04f);
    EXPECT_FLOAT_EQ(distortion->GetMaterial()->GetFloat("_Size"), 0.8f);
    // A later change to a preset's field must not reach the material, even after another frame.
    blend->range = 0.5f;
    world.Step();
    EXPECT_FLOAT_EQ(blend->GetMaterial()->GetFloat("_Range"), 0) << "set once";

    // The bridges have already run for two frames here, so these new values can only arrive if the
    // fields are copied again.
    blur->onMask = false;
    blur->rangeX = 0.25f;
    zoom->posY = -0.5f;
    add->vec = {3, 4, 0};
    add->color = {1, 0, 0, 1};
    world.Step();
    EXPECT_FLOAT_EQ(blur->GetMaterial()->GetFloat("_OnMask"), 0);
    EXPECT_FLOAT_EQ(blur->GetMaterial()->GetFloat("_RangeX"), 0.25f);
    EXPECT_FLOAT_EQ(blur->GetMaterial()->GetFloat("_MaskBlur"), 10);
    EXPECT_FLOAT_EQ(zoom->GetMaterial()->GetFloat("_PosY"), -0.5f);
    // This component also drives its object: vec becomes the local position, while color goes to
    // the material.
    EXPECT_EQ(add->Owner()->LocalPosition(), platform::Vector3(3, 4, 0));
    EXPECT_EQ(add->GetMaterial()->GetColor("_Color"), platform::Color(1, 0, 0, 1));
}

}  // namespace
