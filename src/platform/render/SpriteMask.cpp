#include "platform/render/SpriteMask.h"

#include "platform/assets/Binder.h"

namespace platform {

void SpriteMask::Bind(Binder& b) {
    b.Value("sprite", sprite_);
}

}  // namespace platform
