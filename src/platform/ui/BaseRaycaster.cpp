/*
 * Keeps the list of enabled raycasters: each adds itself when enabled and removes itself when
 * disabled, so All() follows the order of enabling.
 */
#include "platform/ui/BaseRaycaster.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<BaseRaycaster*>& Raycasters() {
    static std::vector<BaseRaycaster*> all;
    return all;
}
}  // namespace

const std::vector<BaseRaycaster*>& BaseRaycaster::All() {
    return Raycasters();
}

void BaseRaycaster::OnEnable() {
    Raycasters().push_back(this);
}

void BaseRaycaster::OnDisable() {
    std::erase(Raycasters(), this);
}

}  // namespace platform
