#pragma once

#include <cstdint>

#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace platform {
class Binder;
class Image;
}  // namespace platform

// The close-up item of the story screen: two interface images, fore and back. A new item goes
// into the fore image and the one that was there moves to the back image; the two cross-fade
// over the same frames.
class Item final : public platform::Component {
public:
    static constexpr platform::Color clear{1, 1, 1, 0};

    void Show(int32_t frame, int32_t pictureID);
    // Fades the current item in again, when there is one.
    void Show(int32_t frame);
    void Hide(int32_t frame);
    void Clear();
    void SetAlpha(int32_t value, int32_t frame);
    void Pos(int32_t x, int32_t y);
    void MoveX(int32_t value, int32_t frame);
    void MoveY(int32_t value, int32_t frame);

    int32_t CurrentPictureID() const { return forePictureID; }
    int32_t BackPictureID() const { return backPictureID; }
    bool AnyAnim() const;
    platform::Image* ForeImage() const { return foreImage; }
    platform::Image* BackImage() const { return backImage; }

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Update() override;

private:
    void Push(int32_t pictureID);

    platform::Image* foreImage = nullptr;
    platform::Image* backImage = nullptr;
    int32_t forePictureID = 0;
    int32_t backPictureID = 0;

    MoveAnim2 foreMoveAnim;
    AlphaAnim2 foreAlphaAnim;
    MoveAnim2 backMoveAnim;
    AlphaAnim2 backAlphaAnim;
};
