#pragma once

#include "motion/ColorAlphaTarget.h"
#include "platform/ui/Image.h"

// A fade's view of an interface image: its colour's alpha, its enabled flag and its sprite.
using ImageAlphaTarget = ColorAlphaTarget<platform::Image, AlphaTarget::Kind::Image>;
