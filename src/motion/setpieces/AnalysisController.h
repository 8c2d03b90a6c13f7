#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
}

class AnalysisCoroutine;

// The analysis set piece as the effect dispatcher ends it.
class AnalysisController : public platform::Component {
public:
    AnalysisCoroutine* analysisCoroutine = nullptr;

    void Clear();
    void Bind(platform::Binder& b);
};
