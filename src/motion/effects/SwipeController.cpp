/*
 * Runs a wipe in three steps: SetMask drops the wipe in progress, looks the type up in a table for
 * its pattern and direction, and starts an ease whose end lets the story go on. animationCount
 * ties that end to the call that started it. With frame 60 an outgoing wipe clears the pictures 60
 * frames after its start, and the story moves on one frame after that.
 */
#include "motion/effects/SwipeController.h"

#include "motion/effects/EffectMaterial.h"
#include "motion/effects/ISwipeListener.h"
#include "motion/effects/MaterialEase.h"
#include "platform/assets/Binder.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

void SwipeController::Bind(platform::Binder& b) {
    b.OptionalRef("image", image);
    b.Value("textures", textures);
    b.Value("playOnAwake", playOnAwake);
}

void SwipeController::Awake() {
    material = EffectMaterial::Existing(image);
}

void SwipeController::Start() {
    if (playOnAwake) SetMask(SwipeType::Swipe_UtoD_IN, 60);
}

void SwipeController::SetMask(SwipeType type, int frame) {
    // Counted before any return, so the end action of an older wipe no longer matches.
    ++animationCount;
    if (currentAnimation.IsRunning()) StopRoutine(currentAnimation);
    currentAnimation = {};
    if (image) image->SetEnabled(true);
    if (!material) return;
    struct Row {
        SwipeType type;
        size_t texture;
        float from, to;
        bool outgoing;
    };
    // `from` and `to` are the ends of "_Position": Swipe_LtoR_OUT takes texture 2 and runs from 1
    // to 0. SwipeType::None has no row, so it stops the old wipe, shows the image and starts
    // nothing.
    static constexpr Row rows[] = {
        {SwipeType::Swipe_UtoD_IN, 1, 0, 1, false}, {SwipeType::Swipe_UtoD_OUT, 0, 1, 0, true},
        {SwipeType::Swipe_DtoU_IN, 0, 0, 1, false}, {SwipeType::Swipe_DtoU_OUT, 1, 1, 0, true},
        {SwipeType::Swipe_LtoR_IN, 3, 0, 1, false}, {SwipeType::Swipe_LtoR_OUT, 2, 1, 0, true},
        {SwipeType::Swipe_RtoL_IN, 2, 0, 1, false}, {SwipeType::Swipe_RtoL_OUT, 3, 1, 0, true},
    };
    for (const Row& row : rows) {
        if (row.type != type) continue;
        material->SetTexture("_PatternTex",
                             row.texture < textures.size() ? textures[row.texture] : nullptr);
        const uint32_t count = animationCount;
        static const int position = platform::Shader::PropertyToID("_Position");
        // Started before the ease, so that with a length of 0 the pictures go in the same call
        // and the story runs on a frame later, as with any length.
        if (row.outgoing) StartRoutine(ClearWait(frame));
        currentAnimation = StartRoutine(
            MaterialEase::Run(material, position, row.from, row.to, frame, 0, [this, count] {
                if (count != animationCount) return;
                // Emptied before Next, so that if Next leads to another SetMask, the new wipe's
                // handle is not erased afterwards.
                currentAnimation = {};
                if (advMain2) advMain2->Next();
            }));
        return;
    }
}

// SetMask keeps no handle to this routine, which is why a newer wipe does not stop it.
platform::Routine SwipeController::ClearWait(int frame) {
    for (int n = 0; n < frame; ++n)
        co_await platform::NextFrame{};
    if (advMain2) advMain2->ClearPictures();
}

void SwipeController::Clear() {
    if (image) image->SetEnabled(false);
}
