/*
 * Passes Clear on to the bound AnalysisScroll, and does nothing when none is bound.
 */
#include "motion/setpieces/PCAnalysisController.h"

#include "motion/setpieces/AnalysisScroll.h"
#include "platform/assets/Binder.h"

void PCAnalysisController::Bind(platform::Binder& b) {
    b.OptionalRef("analysisScroll", analysisScroll);
}

void PCAnalysisController::Clear() {
    if (analysisScroll) analysisScroll->Clear();
}
