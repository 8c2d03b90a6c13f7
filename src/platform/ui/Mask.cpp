/*
 * Binds the one setting a mask holds itself.
 */
#include "platform/ui/Mask.h"

#include "platform/assets/Binder.h"

namespace platform {

void Mask::Bind(Binder& b) {
    b.Value("showMaskGraphic", showMaskGraphic_);
}

}  // namespace platform
