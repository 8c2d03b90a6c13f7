#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class AnimationClip;
class Animator;
class Binder;
}  // namespace platform

// A clip player that the effect dispatcher starts by clip name: it hands its clips to its
// object's player when it wakes, unless that player holds clips already.
class AnimationClipController : public platform::Component {
public:
    static constexpr std::string_view MissingClips = "アニメーションクリップをセットしてください";

    std::vector<std::shared_ptr<platform::AnimationClip>> animClip;
    platform::Animator* anim = nullptr;

    void SetAnim(std::string_view title);
    void Bind(platform::Binder& b);

protected:
    void Awake() override;
};
