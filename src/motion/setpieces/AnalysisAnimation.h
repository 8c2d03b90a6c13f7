#pragma once

#include "motion/setpieces/AnalysisAnimationType.h"
#include "platform/core/Component.h"

namespace platform {
class Animator;
class Binder;
}  // namespace platform

// Plays the analysis clip of its object's player when it starts.
class AnalysisAnimation : public platform::Component {
public:
    platform::Animator* anim = nullptr;
    AnalysisAnimationType analysisAnimationType = AnalysisAnimationType::Analysis;

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void Start() override;
};
