/*
 * Builds a MoveAnim for one mode, hands it the running moves it was given and starts it on the
 * host component. The three public starters differ only in the mode they pass to Begin, so a
 * change to how a move is set up belongs there.
 */
#include "motion/MoveAnimExt.h"

std::shared_ptr<MoveAnim> MoveAnimExt::Begin(platform::Component* host,
                                             platform::SceneObject* target, int frame, int value,
                                             MoveAnim::Mode mode, MoveAnim::Easing easing,
                                             std::span<const std::shared_ptr<MoveAnim>> composit) {
    auto anim = std::make_shared<MoveAnim>(target, mode, value, easing);
    // With the default empty span the loop adds nothing and the move runs alone.
    for (const auto& running : composit)
        anim->Add(running);
    // Start comes after the last Add, so that the new move already holds the earlier ones when its
    // run begins.
    anim->Start(host, frame);
    return anim;
}

std::shared_ptr<MoveAnim> MoveAnimExt::StartMoveX(
    platform::Component* host, platform::SceneObject* target, int frame, int value,
    MoveAnim::Easing easing, std::span<const std::shared_ptr<MoveAnim>> composit) {
    return Begin(host, target, frame, value, MoveAnim::Mode::X, easing, composit);
}

std::shared_ptr<MoveAnim> MoveAnimExt::StartMoveY(
    platform::Component* host, platform::SceneObject* target, int frame, int value,
    MoveAnim::Easing easing, std::span<const std::shared_ptr<MoveAnim>> composit) {
    return Begin(host, target, frame, value, MoveAnim::Mode::Y, easing, composit);
}

std::shared_ptr<MoveAnim> MoveAnimExt::StartScale(
    platform::Component* host, platform::SceneObject* target, int frame, int value,
    MoveAnim::Easing easing, std::span<const std::shared_ptr<MoveAnim>> composit) {
    return Begin(host, target, frame, value, MoveAnim::Mode::Scale, easing, composit);
}
