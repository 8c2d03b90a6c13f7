#pragma once

#include "motion/ColorAlphaTarget.h"
#include "platform/render/SpriteRenderer.h"

// A fade's view of a sprite renderer: its colour's alpha, its enabled flag and its sprite.
using SpriteRendererAlphaTarget =
    ColorAlphaTarget<platform::SpriteRenderer, AlphaTarget::Kind::SpriteRenderer>;
