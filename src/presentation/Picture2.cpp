/*
 * Shows pictures on two sprite slots and cross-fades between them. A change goes through Push,
 * which hands the fore slot's position, scale, colour, sprite and animations to the back slot and
 * resets the fore slot for the next picture. Show and Hide then start the fades, and Update steps
 * the animations and empties a slot whose fade has left its renderer off. ApplyFilter tints the
 * new picture and, through Person2, the portraits, so a picture change also reaches outside this
 * component.
 */
#include "presentation/Picture2.h"

#include <string>
#include <string_view>

#include "content/AssetLoader.h"
#include "content/FilterColorDatabase.h"
#include "motion/SpriteRendererAlphaTarget.h"
#include "motion/Vibe.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/Person2.h"
#include "presentation/StoryAssets.h"

namespace {

// 1 + (c - 1) * strength: the colour at full strength, white at none.
float Tint(float channel, float strength) {
    return 1.0f + (channel - 1.0f) * strength;
}

}  // namespace

void Picture2::Bind(platform::Binder& b) {
    b.Ref("foreTrans", foreTrans);
    b.Ref("foreScale", foreScale);
    b.Ref("foreSp", foreSp);
    b.Ref("backTrans", backTrans);
    b.Ref("backScale", backScale);
    b.Ref("backSp", backSp);
}

void Picture2::Awake() {
    foreMoveAnim.SetTarget(foreTrans);
    foreScaleAnim.SetTarget(foreScale);
    foreAlphaAnim.SetTarget(SpriteRendererAlphaTarget::Make(foreSp), true);
    backMoveAnim.SetTarget(backTrans);
    backScaleAnim.SetTarget(backScale);
    backAlphaAnim.SetTarget(SpriteRendererAlphaTarget::Make(backSp), true);
    // Nothing is hidden on the first frame.
    foreAlphaAnim.Cancel();
    backAlphaAnim.Cancel();
}

MoveAnim2::Easing Picture2::EasingOf(MoveAnim anim) {
    return anim == MoveAnim::Slow ? MoveAnim2::Easing::Cubic : MoveAnim2::Easing::Linear;
}

// Overwrites what the back slot held, so a picture still fading out there is dropped at once. With
// an id of 0 or less the fore slot ends up empty and the portraits keep their current tint.
void Picture2::Push(int32_t pictureID) {
    if (!foreSp || !backSp) return;
    backMoveAnim.CopyFrom(foreMoveAnim);
    foreMoveAnim.Reset();
    backTrans->SetLocalPosition(foreTrans->LocalPosition());
    foreTrans->SetLocalPosition({0, 0, 0});

    backScaleAnim.CopyFrom(foreScaleAnim);
    foreScaleAnim.Reset();
    backScale->SetLocalPosition(foreScale->LocalPosition());
    backScale->SetLocalScale(foreScale->LocalScale());
    foreScale->SetLocalPosition({0, 0, 0});
    foreScale->SetLocalScale({1, 1, 1});

    platform::SceneObject* foreObject = foreSp->Owner();
    platform::SceneObject* backObject = backSp->Owner();
    // Depth 5 puts the old picture behind the new one at 0. Its x and y are carried over because
    // Center may have offset the sprite.
    backObject->SetLocalPosition({foreObject->LocalPosition().x, foreObject->LocalPosition().y, 5});
    foreObject->SetLocalPosition({0, 0, 0});

    // Ended before the copy and before the colour is read below, so the back slot takes over a
    // finished fade.
    foreAlphaAnim.End();
    backAlphaAnim.CopyFrom(foreAlphaAnim);
    foreAlphaAnim.Reset();
    backSp->SetColor(foreSp->GetColor());
    backSp->SetSprite(foreSp->GetSprite());
    foreSp->SetColor(clear);
    backPictureID = forePictureID;

    if (pictureID > 0) {
        foreSp->SetSprite(StoryAssets::LoadPicture(pictureID));
        forePictureID = pictureID;
        // Must follow the reset to clear: the filter replaces the colour but keeps the alpha of 0
        // from which the fade-in starts.
        ApplyFilter(pictureID);
    } else {
        foreSp->SetSprite(nullptr);
        forePictureID = 0;
    }
}

void Picture2::ApplyFilter(int32_t pictureID) {
    std::string_view prefix;
    // An id past the list names no picture and so no filter.
    const std::string* name = nullptr;
    try {
        name = AssetLoader::GetPictureName(pictureID);
    } catch (const std::out_of_range&) {
        name = nullptr;
    }
    // The filter key is the part of the name before the first dash, or the whole name when it has
    // none.
    if (name) prefix = std::string_view(*name).substr(0, name->find('-'));
    const FilterColorData* row = name ? FilterColorDatabase::Find(prefix) : nullptr;
    if (!row) {
        Person2::SetFilter(platform::Color::White());
        return;
    }
    // The row's alpha is the strength of its tint: a channel of 0.5 at strength 0.4 gives 1 + (0.5
    // - 1) * 0.4 = 0.8.
    const float s = platform::Mathf::Clamp01(row->bgColor.a);
    const platform::Color now = foreSp->GetColor();
    foreSp->SetColor(
        {Tint(row->bgColor.r, s), Tint(row->bgColor.g, s), Tint(row->bgColor.b, s), now.a});
    const float c = platform::Mathf::Clamp01(row->castColor.a);
    Person2::SetFilter(
        {Tint(row->castColor.r, c), Tint(row->castColor.g, c), Tint(row->castColor.b, c), 1});
}

void Picture2::Show(int32_t frame, int32_t pictureID) {
    if (pictureID <= 0 || pictureID == forePictureID) return;
    Push(pictureID);
    foreAlphaAnim.StartAlpha(1000, frame);
    // The old picture waits out the fade-in and then goes in one step, so the half-transparent new
    // one has it as backing.
    backAlphaAnim.StartAlphaDelayed(0, frame, 0);
}

void Picture2::Show(int32_t frame) {
    if (forePictureID > 0) foreAlphaAnim.StartAlpha(1000, frame);
}

void Picture2::Hide(int32_t frame) {
    // The fade runs on the back slot, so CurrentPictureID is 0 at once and a new Show need not
    // wait.
    Push(0);
    backAlphaAnim.StartAlpha(0, frame);
}

void Picture2::Clear() {
    // The first push moves the fore picture to the back, the second replaces it there with the
    // empty fore slot.
    Push(0);
    Push(0);
}

void Picture2::SetAlpha(int32_t value, int32_t frame) {
    foreAlphaAnim.StartAlpha(value, frame);
}

void Picture2::Pos(int32_t x, int32_t y) {
    if (foreTrans) foreTrans->SetLocalPosition({static_cast<float>(x), -static_cast<float>(y), 0});
}

void Picture2::Center(int32_t x, int32_t y) {
    if (!foreScale || !foreSp) return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The two offsets are opposite and cancel at scale 1: for (100, 50) the pivot goes to (100,
    // -50) and the sprite to (-100, 50).
    foreScale->SetLocalPosition({fx, -fy, 0});
    foreSp->Owner()->SetLocalPosition({-fx, fy, 0});
}

void Picture2::MoveX(int32_t value, int32_t frame, MoveAnim anim) {
    foreMoveAnim.StartX(value, frame, EasingOf(anim));
}

void Picture2::MoveY(int32_t value, int32_t frame, MoveAnim anim) {
    foreMoveAnim.StartY(value, frame, EasingOf(anim));
}

void Picture2::Scale(int32_t value, int32_t frame, MoveAnim anim) {
    foreScaleAnim.StartScale(value, frame, EasingOf(anim));
}

void Picture2::VibeX(int32_t level, int32_t frame) {
    Vibe::StartVibeX(this, foreTrans, level, frame);
}

void Picture2::VibeY(int32_t level, int32_t frame) {
    Vibe::StartVibeY(this, foreTrans, level, frame);
}

void Picture2::BringFront() {
    Owner()->SetLocalPosition({0, 0, FrontZ});
}

void Picture2::BringBack() {
    Owner()->SetLocalPosition({0, 0, BackZ});
}

// Shakes started by VibeX and VibeY are not counted here.
bool Picture2::AnyAnim() const {
    return foreMoveAnim.IsPlaying() || foreScaleAnim.IsPlaying() || foreAlphaAnim.IsPlaying() ||
           backMoveAnim.IsPlaying() || backScaleAnim.IsPlaying() || backAlphaAnim.IsPlaying();
}

void Picture2::Update() {
    if (!foreSp || !backSp) return;
    foreMoveAnim.Update();
    foreScaleAnim.Update();
    foreAlphaAnim.Update();
    // Resetting the id lets Show accept the same picture again, which it otherwise ignores as
    // already shown.
    if (foreAlphaAnim.IsEnded() && !foreSp->Enabled()) {
        forePictureID = 0;
        foreSp->SetSprite(nullptr);
    }
    backMoveAnim.Update();
    backScaleAnim.Update();
    backAlphaAnim.Update();
    if (backAlphaAnim.IsEnded() && !backSp->Enabled()) {
        backPictureID = 0;
        backSp->SetSprite(nullptr);
    }
}
