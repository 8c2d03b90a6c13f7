#pragma once

#include "platform/assets/EnumNames.h"

// The analysis set piece's one clip.
enum class AnalysisAnimationType { Analysis = 0 };

ADV_ENUM_NAMES(AnalysisAnimationType, {"Analysis", AnalysisAnimationType::Analysis})
