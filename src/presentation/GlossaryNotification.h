#pragma once

#include "presentation/SlideInBanner.h"

// The banner that tells that a glossary entry was unlocked. Nothing in the story shows it; a scene
// or an authored event may.
class GlossaryNotification final : public SlideInBanner {
protected:
    const char* Kind() const override { return "glossary"; }
};
