#pragma once

#include <cstdint>

#include "engine/script/base/Sk2.h"
#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class SceneObject;
class SpriteRenderer;
}  // namespace platform

// A picture layer of the story screen (the background, and the still over it): a fore slot and
// a back slot. A new picture goes into the fore slot and fades in while the picture that was
// there moves, with its position, scale and running fade, into the back slot, where it stays
// fully visible until the new one is opaque and then goes. Pictures of the two layers are tinted
// by the colour filter of their name, and tint the portraits with it.
class Picture2 final : public platform::Component {
public:
    using MoveAnim = Tellmark::Base::Sk2::MoveAnim;

    static constexpr platform::Color clear{1, 1, 1, 0};
    // The layer's depths: the front one is drawn over the back one.
    static constexpr float FrontZ = 40.0f;
    static constexpr float BackZ = 50.0f;

    void Show(int32_t frame, int32_t pictureID);
    // Fades the current fore picture in again, when there is one.
    void Show(int32_t frame);
    void Hide(int32_t frame);
    void Clear();
    void SetAlpha(int32_t value, int32_t frame);
    void Pos(int32_t x, int32_t y);
    // Moves the centre of scaling; the picture stays where it is.
    void Center(int32_t x, int32_t y);
    void MoveX(int32_t value, int32_t frame, MoveAnim anim);
    void MoveY(int32_t value, int32_t frame, MoveAnim anim);
    void Scale(int32_t value, int32_t frame, MoveAnim anim);
    void VibeX(int32_t level, int32_t frame);
    void VibeY(int32_t level, int32_t frame);
    void BringFront();
    void BringBack();

    int32_t CurrentPictureID() const { return forePictureID; }
    int32_t BackPictureID() const { return backPictureID; }
    // Any move, scale or fade of either slot is running.
    bool AnyAnim() const;
    platform::SpriteRenderer* ForeSprite() const { return foreSp; }
    platform::SpriteRenderer* BackSprite() const { return backSp; }

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Update() override;

private:
    void Push(int32_t pictureID);
    void ApplyFilter(int32_t pictureID);
    static MoveAnim2::Easing EasingOf(MoveAnim anim);

    platform::SceneObject* foreTrans = nullptr;
    platform::SceneObject* foreScale = nullptr;
    platform::SpriteRenderer* foreSp = nullptr;
    platform::SceneObject* backTrans = nullptr;
    platform::SceneObject* backScale = nullptr;
    platform::SpriteRenderer* backSp = nullptr;

    int32_t forePictureID = 0;
    int32_t backPictureID = 0;

    MoveAnim2 foreMoveAnim;
    MoveAnim2 foreScaleAnim;
    AlphaAnim2 foreAlphaAnim;
    MoveAnim2 backMoveAnim;
    MoveAnim2 backScaleAnim;
    AlphaAnim2 backAlphaAnim;
};
