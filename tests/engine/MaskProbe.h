#pragma once

#include "platform/math/Color.h"

class Mask2;

// What the colour mask's image shows, for tests that cannot see the interface's image type.
platform::Color MaskColor(const Mask2& mask);
bool MaskShown(const Mask2& mask);
