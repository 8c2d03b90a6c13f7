#pragma once

#include "platform/core/Component.h"

namespace platform {
class Binder;
}

class AnalysisScroll;

// The PC-analysis set piece as the effect dispatcher ends it.
class PCAnalysisController : public platform::Component {
public:
    AnalysisScroll* analysisScroll = nullptr;

    void Clear();
    void Bind(platform::Binder& b);
};
