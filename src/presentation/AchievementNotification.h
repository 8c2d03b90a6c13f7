#pragma once

#include "presentation/SlideInBanner.h"

// The banner that tells that a memorabilia item was unlocked. Nothing in the story shows it; a
// scene or an authored event may.
class AchievementNotification final : public SlideInBanner {
protected:
    const char* Kind() const override { return "achievement"; }
};
