/*
 * Declares one-call starters for x, y and scale moves, which all go through the private Begin. The
 * returned pointer is the handle to the started move, and a later call can take it in its composit
 * span to absorb that move.
 */
#pragma once

#include <memory>
#include <span>

#include "motion/MoveAnim.h"

// Starts moves of the routine family; each absorbs the running moves it is given.
class MoveAnimExt {
public:
    static std::shared_ptr<MoveAnim> StartMoveX(
        platform::Component* host, platform::SceneObject* target, int frame, int value,
        MoveAnim::Easing easing, std::span<const std::shared_ptr<MoveAnim>> composit = {});
    static std::shared_ptr<MoveAnim> StartMoveY(
        platform::Component* host, platform::SceneObject* target, int frame, int value,
        MoveAnim::Easing easing, std::span<const std::shared_ptr<MoveAnim>> composit = {});
    static std::shared_ptr<MoveAnim> StartScale(
        platform::Component* host, platform::SceneObject* target, int frame, int value,
        MoveAnim::Easing easing, std::span<const std::shared_ptr<MoveAnim>> composit = {});

private:
    // Walks the span before it returns, so the caller's array of pointers need not outlive the
    // call.
    static std::shared_ptr<MoveAnim> Begin(platform::Component* host, platform::SceneObject* target,
                                           int frame, int value, MoveAnim::Mode mode,
                                           MoveAnim::Easing easing,
                                           std::span<const std::shared_ptr<MoveAnim>> composit);
};
