/*
 * Cross-fades pictures between two images by way of Push, which hands the fore picture to the back
 * image and puts the new one, still transparent, in front. Show and Hide push first and then start
 * the fades. Update steps the animations and drops a picture once its fade has ended with the
 * image disabled. Position, movement and alpha commands act on the fore image alone.
 */
#include "presentation/Item.h"

#include "motion/ImageAlphaTarget.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "presentation/StoryAssets.h"

void Item::Bind(platform::Binder& b) {
    b.Ref("foreImage", foreImage);
    b.Ref("backImage", backImage);
}

void Item::Awake() {
    if (foreImage) foreMoveAnim.SetTarget(foreImage->Owner());
    if (backImage) backMoveAnim.SetTarget(backImage->Owner());
    foreAlphaAnim.SetTarget(ImageAlphaTarget::Make(foreImage), true);
    backAlphaAnim.SetTarget(ImageAlphaTarget::Make(backImage), true);
    foreAlphaAnim.Cancel();
    backAlphaAnim.Cancel();
}

void Item::Push(int32_t pictureID) {
    if (!foreImage || !backImage) return;
    // Copied before the Reset, which would lose the running movement; the position goes along so
    // that the old item moves on from where it stood.
    backMoveAnim.CopyFrom(foreMoveAnim);
    foreMoveAnim.Reset();
    backImage->Owner()->SetLocalPosition(foreImage->Owner()->LocalPosition());
    foreImage->Owner()->SetLocalPosition({0, 0, 0});

    // A running fade is ended, not carried on like the movement, because Show and Hide give the
    // back image a fade of its own.
    foreAlphaAnim.End();
    backAlphaAnim.CopyFrom(foreAlphaAnim);
    foreAlphaAnim.Reset();
    backImage->SetColor(foreImage->GetColor());
    backImage->SetSprite(foreImage->GetSprite());
    backPictureID = forePictureID;

    foreImage->SetColor(clear);
    if (pictureID > 0) {
        foreImage->SetSprite(StoryAssets::LoadPicture(pictureID));
        forePictureID = pictureID;
    } else {
        foreImage->SetSprite(nullptr);
        forePictureID = 0;
    }
}

void Item::Show(int32_t frame, int32_t pictureID) {
    // Asking for the picture already in front changes nothing; otherwise it would be pushed back
    // and fade against itself.
    if (pictureID <= 0 || pictureID == forePictureID) return;
    Push(pictureID);
    foreAlphaAnim.StartAlpha(1000, frame);
    backAlphaAnim.StartAlpha(0, frame);
}

void Item::Show(int32_t frame) {
    if (forePictureID > 0) foreAlphaAnim.StartAlpha(1000, frame);
}

void Item::Hide(int32_t frame) {
    Push(0);
    backAlphaAnim.StartAlpha(0, frame);
}

// Two pushes are needed: with picture 7 in front and 3 behind, the first leaves 0 and 7, the
// second 0 and 0.
void Item::Clear() {
    Push(0);
    Push(0);
}

void Item::SetAlpha(int32_t value, int32_t frame) {
    foreAlphaAnim.StartAlpha(value, frame);
}

void Item::Pos(int32_t x, int32_t y) {
    if (foreImage) {
        // The given y counts downwards and local y upwards, so Pos(10, 20) lands at (10, -20).
        foreImage->Owner()->SetLocalPosition({static_cast<float>(x), -static_cast<float>(y), 0});
    }
}

void Item::MoveX(int32_t value, int32_t frame) {
    foreMoveAnim.StartX(value, frame, MoveAnim2::Easing::Cubic);
}

void Item::MoveY(int32_t value, int32_t frame) {
    foreMoveAnim.StartY(value, frame, MoveAnim2::Easing::Cubic);
}

bool Item::AnyAnim() const {
    return foreMoveAnim.IsPlaying() || foreAlphaAnim.IsPlaying() || backMoveAnim.IsPlaying() ||
           backAlphaAnim.IsPlaying();
}

void Item::Update() {
    if (!foreImage || !backImage) return;
    foreMoveAnim.Update();
    foreAlphaAnim.Update();
    // An image still enabled after its fade keeps its picture. Zeroing the ID also lets Show take
    // the same picture again.
    if (foreAlphaAnim.IsEnded() && !foreImage->Enabled()) {
        forePictureID = 0;
        foreImage->SetSprite(nullptr);
    }
    backMoveAnim.Update();
    backAlphaAnim.Update();
    if (backAlphaAnim.IsEnded() && !backImage->Enabled()) {
        backPictureID = 0;
        backImage->SetSprite(nullptr);
    }
}
