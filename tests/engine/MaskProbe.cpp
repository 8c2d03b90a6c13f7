/*
 * Both probes read the live image, so the mask must already have one.
 */
#include "MaskProbe.h"

#include "platform/ui/Image.h"
#include "presentation/Mask2.h"

platform::Color MaskColor(const Mask2& mask) {
    return mask.MaskImage()->GetColor();
}

bool MaskShown(const Mask2& mask) {
    return mask.MaskImage()->Enabled();
}
