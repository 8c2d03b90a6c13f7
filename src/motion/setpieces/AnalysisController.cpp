/*
 * Passes Clear on to the bound AnalysisCoroutine, and does nothing when none is bound.
 */
#include "motion/setpieces/AnalysisController.h"

#include "motion/setpieces/AnalysisCoroutine.h"
#include "platform/assets/Binder.h"

void AnalysisController::Bind(platform::Binder& b) {
    b.OptionalRef("analysisCoroutine", analysisCoroutine);
}

void AnalysisController::Clear() {
    if (analysisCoroutine) analysisCoroutine->Clear();
}
