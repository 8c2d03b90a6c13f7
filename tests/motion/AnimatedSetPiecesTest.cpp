/*
 * Checks how effect names map to their types, and how animation clips drive the set pieces of a
 * scene. Short JSON clips are parsed and given to an animator, whose curves write into component
 * fields by name. The components then carry those fields over to rects, sprites and materials, and
 * the tests read the result there. Each set-piece test makes its world before its objects.
 * Components that need their fields at start-up are built inside a ConstructionScope, and their
 * results are read after it has closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "motion/setpieces/AnimPlay.h"
#include "motion/setpieces/AnimationClipController.h"
#include "motion/setpieces/ClosetAnimation.h"
#include "motion/setpieces/ClosetController.h"
#include "motion/setpieces/EffectAnimationTypeExt.h"
#include "motion/setpieces/ElevatorAnimation.h"
#include "motion/setpieces/ElevatorController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

using platform::SceneObject;
using T = EffectAnimationType;

namespace {

// Parses a clip and reports the parser's message if that fails. It uses EXPECT because gtest's
// ASSERT macros cannot be used in a function that returns a value, so after a failure the caller
// receives null.
std::shared_ptr<platform::AnimationClip> Clip(const char* name, const char* json) {
    std::string error;
    auto c = platform::AnimationClip::Parse(json, name, &error);
    EXPECT_TRUE(c) << error;
    return c;
}

// A name belongs to at most one of the three groups, and the other two lookups must answer None.
// The match is exact, including case: "Analysis" is found and "analysis" is not. Some names that
// begin with Scope_ also give None.
TEST(EffectAnimationTypes, NameGroupsAndTheUnnamedScopeParts) {
    struct Case {
        const char* name;
        T scope, pc, analysis;
    } cases[] = {
        {"Scope_01_Park", T::Scope_01_Park, T::None, T::None},
        {"Scope_05_Nature", T::Scope_05_Nature, T::None, T::None},
        {"Scope_04_Building_FocusTarget_Lipreading", T::Scope_04_Building_FocusTarget_Lipreading,
         T::None, T::None},
        {"Scope_06_Open", T::None, T::None, T::None},
        {"Scope_08_VibeImageLoop", T::None, T::None, T::None},
        {"LoopHacking", T::None, T::LoopHacking, T::None},
        {"SoundPlayOnly", T::None, T::SoundPlayOnly, T::None},
        {"Analysis", T::None, T::None, T::Analysis},
        {"analysis", T::None, T::None, T::None},
        {"", T::None, T::None, T::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EffectAnimationTypeExt::GetScopeType(c.name), c.scope) << c.name;
        EXPECT_EQ(EffectAnimationTypeExt::GetPCAnalysisType(c.name), c.pc) << c.name;
        EXPECT_EQ(EffectAnimationTypeExt::GetAnalysisType(c.name), c.analysis) << c.name;
    }
    // Walks the values 0 to 18. The text is empty for 0, for 9 to 11 and for 18, and each other
    // value must have a name.
    for (int i = 0; i <= 18; ++i) {
        const std::string s = EffectAnimationTypeExt::GetString(static_cast<T>(i));
        EXPECT_EQ(s.empty(), i == 0 || (i >= 9 && i <= 11) || i == 18) << i;
    }
    EXPECT_EQ(EffectAnimationTypeExt::GetString(T::Scope_02_Building_KesselSmile),
              "Scope_02_Building_KesselSmile");
    EXPECT_EQ(EffectAnimationTypeExt::GetString(T::BloodGlue), "BloodGlue");
}

TEST(AnimatedSetPieces, ClipControllerFillsAnEmptyPlayerOnlyAndNeedsClips) {
    platform::World world;
    auto a = Clip("Scope_01_Park", R"({"length": 3})");
    auto b = Clip("Scope_05_Nature", R"({"length": 3})");
    SceneObject* o = SceneObject::Create("Scope");
    AnimationClipController* c = nullptr;
    {
        // The clip list is filled before the scope closes, so that the controller finds it when it
        // starts. A list assigned later would come after the clips were handed over.
        platform::World::ConstructionScope scope(world);
        c = o->AddComponent<AnimationClipController>();
        c->animClip = {a, b};
    }
    // The test adds no animator to this object, so the controller has to provide one.
    ASSERT_NE(c->anim, nullptr);
    EXPECT_EQ(c->anim->ClipCount(), 2u);
    c->SetAnim("Scope_05_Nature");
    EXPECT_EQ(c->anim->CurrentClip(), "Scope_05_Nature");

    SceneObject* p = SceneObject::Create("Held");
    auto* held = p->AddComponent<platform::Animator>();
    // This animator already holds one clip before the controller arrives. The count must stay at
    // 1; adding the controller's two would make it 3.
    held->AddClip(Clip("Own", R"({"length": 1})"));
    {
        platform::World::ConstructionScope scope(world);
        auto* d = p->AddComponent<AnimationClipController>();
        d->animClip = {a, b};
    }
    EXPECT_EQ(held->ClipCount(), 1u) << "a player that holds clips keeps its own";

    testsupport::LogCapture log;
    // With no clips to hand over, SetAnim logs a message instead of playing anything.
    SceneObject::Create("Empty")->AddComponent<AnimationClipController>()->SetAnim("x");
    EXPECT_TRUE(log.Contains("アニメーションクリップをセットしてください"));
}

TEST(AnimatedSetPieces, AnimPlayClosetAndElevatorPlayTheirClips) {
    platform::World world;
    SceneObject* o = SceneObject::Create("Overlay");
    auto* anim = o->AddComponent<platform::Animator>();
    anim->AddClip(Clip("ZoomOut", R"({"length": 5})"));
    // The curve takes width from 0 at frame 0 to 640 at frame 10. It names the component and the
    // field, so both strings must match ClosetController.
    anim->AddClip(Clip("ClosetOpen", R"({"curves": [{"component": "ClosetController",
        "field": "width", "keys": [[0, 0], [10, 640]]}]})"));
    auto* play = o->AddComponent<AnimPlay>();
    play->animName = "ZoomOut";
    // With startPlay set, the named clip starts by itself on the next step; no call to play it is
    // made.
    play->startPlay = true;
    world.Step();
    EXPECT_EQ(anim->CurrentClip(), "ZoomOut");

    // The starting width of 100 differs from the curve's end value, so a width of 640 can only
    // come from the clip. The height of 300 is there to show that it is left alone.
    platform::RectTransform::Ensure(o)->SetSizeDelta({100, 300});
    auto* closet = o->AddComponent<ClosetController>();
    auto* door = o->AddComponent<ClosetAnimation>();
    EXPECT_EQ(door->anim, anim) << "the object's own player";
    door->SetAnim();
    // Frame 0 counts as a step, so the key at frame 10 is reached on the eleventh.
    world.StepFrames(11);
    EXPECT_EQ(anim->CurrentClip(), "ClosetOpen");
    EXPECT_FLOAT_EQ(closet->width, 640);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(o)->GetRect().width, 640);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(o)->GetRect().height, 300) << "height kept";
}

TEST(AnimatedSetPieces, ElevatorWritesItsMaterialsOnlyWhileUseMaterialIsOn) {
    platform::World world;
    SceneObject* o = SceneObject::Create("Elevator");
    auto* blur = SceneObject::Create("Blur", o)->AddComponent<platform::Image>();
    auto* mask = SceneObject::Create("Mask", o)->AddComponent<platform::Image>();
    // Kept in a variable so that the test can tell it from the material the image ends up with.
    auto shared = platform::Material::Create("Effects/ImageBlur");
    blur->SetMaterial(shared);
    mask->SetMaterial(platform::Material::Create("Effects/Mask"));
    auto* anim = o->AddComponent<platform::Animator>();
    // maskWidth grows from 0 to 2 over ten frames, while useMaterial turns off at frame 6. The
    // field therefore goes on changing after the writing has stopped.
    anim->AddClip(Clip("ElevatorOpen_Hollin", R"({"curves": [
        {"component": "ElevatorAnimation", "field": "maskWidth", "keys": [[0, 0], [10, 2]]},
        {"component": "ElevatorAnimation", "field": "useMaterial", "type": "bool",
         "keys": [[0, true], [6, false]]}]})"));
    ElevatorAnimation* e = nullptr;
    {
        platform::World::ConstructionScope scope(world);
        e = o->AddComponent<ElevatorAnimation>();
        e->blurImage = blur;
        e->maskImage = mask;
    }
    ASSERT_NE(e->BlurMaterial(), nullptr);
    // The component puts its own material on the image. Writing to the shared one would change
    // each other image that uses it.
    EXPECT_NE(e->BlurMaterial(), shared);
    EXPECT_EQ(blur->GetMaterial(), e->BlurMaterial());
    EXPECT_FLOAT_EQ(e->BlurMaterial()->GetFloat("_OnMask"), 0);
    e->SetAnim(ElevatorType::ElevatorOpen_Hollin);
    // Six steps play frames 0 to 5, the last ones with useMaterial on, so the mask width in the
    // material is above zero but has not reached its end.
    world.StepFrames(6);
    const float written = e->MaskMaterial()->GetFloat("_Width");
    EXPECT_GT(written, 0);
    EXPECT_FLOAT_EQ(e->BlurMaterial()->GetFloat("_RangeX"), 2);
    // Six more steps pass both the switch at frame 6 and the last key at frame 10. The field
    // reaches 2 and the material keeps the earlier value.
    world.StepFrames(6);
    EXPECT_FLOAT_EQ(e->maskWidth, 2);
    EXPECT_FLOAT_EQ(e->MaskMaterial()->GetFloat("_Width"), written)
        << "with useMaterial off the materials stay as last written";

    testsupport::LogCapture log;
    SceneObject* bare = SceneObject::Create("Bare");
    auto* lone = SceneObject::Create("Lone", bare)->AddComponent<platform::Image>();
    lone->SetMaterial(platform::Material::Create("Effects/Mask"));
    const auto before = lone->GetMaterial();
    {
        platform::World::ConstructionScope scope(world);
        auto* f = bare->AddComponent<ElevatorAnimation>();
        // Only the blur image is set and the mask image stays empty. The pair is handled as a
        // whole, so the complete image must not get a new material either.
        f->blurImage = lone;
    }
    EXPECT_TRUE(log.Contains("ImageにMaterialをセットしてください"));
    EXPECT_EQ(lone->GetMaterial(), before) << "nothing replaced when one image lacks a material";
}

// The leaf copies its public fields to the object on each step: the sprite by index, the width and
// the x position.
TEST(AnimatedSetPieces, ElevatorLeafFollowsSpriteWidthAndPosition) {
    platform::World world;
    SceneObject* o = SceneObject::Create("Leaf");
    platform::RectTransform::Ensure(o)->SetSizeDelta({10, 720});
    // Three different values show what happens to each axis: x is replaced by posX, y stays at 7
    // and z becomes 0.
    o->SetLocalPosition({5, 7, 3});
    auto* image = o->AddComponent<platform::Image>();
    auto s0 = platform::Sprite::Create(platform::Texture::Create(2, 2));
    auto s1 = platform::Sprite::Create(platform::Texture::Create(2, 2));
    auto* leaf = o->AddComponent<ElevatorController>();
    leaf->sprites = {s0, s1};
    leaf->spriteNumber = 1;
    leaf->width = 320;
    leaf->posX = -200;
    world.Step();
    EXPECT_EQ(image->GetSprite(), s1);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(o)->GetRect().width, 320);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(o)->GetRect().height, 720);
    EXPECT_EQ(o->LocalPosition(), platform::Vector3(-200, 7, 0));
    // With the flag off a new number is ignored, so sprite 1 stays although 0 is a valid index.
    leaf->spriteChangeFlag = false;
    leaf->spriteNumber = 0;
    world.Step();
    EXPECT_EQ(image->GetSprite(), s1);
    // The flag is on again, so it is the range check that keeps the sprite here: the list has two
    // entries and 5 lies outside it.
    leaf->spriteChangeFlag = true;
    leaf->spriteNumber = 5;  // outside the list: kept
    world.Step();
    EXPECT_EQ(image->GetSprite(), s1);
}

}  // namespace
