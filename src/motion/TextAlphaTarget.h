#pragma once

#include "motion/ColorAlphaTarget.h"
#include "platform/ui/Text.h"

// A fade's view of an interface text: its colour's alpha and its enabled flag.
using TextAlphaTarget = ColorAlphaTarget<platform::Text, AlphaTarget::Kind::Text>;
