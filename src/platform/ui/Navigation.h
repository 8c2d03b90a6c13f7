#pragma once

#include "platform/assets/EnumNames.h"
#include "platform/core/Ref.h"

namespace platform {

class Binder;
class Selectable;

// How the selection moves away from a selectable. Horizontal, Vertical and Automatic pick the
// nearest selectable in the direction of the move (wrapAround: the farthest on the other side
// when there is none); Explicit uses the four neighbours as given (none where unset).
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    bool wrapAround = false;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    void Bind(Binder& b);
};

}  // namespace platform

ADV_ENUM_NAMES(platform::Navigation::Mode, {"None", platform::Navigation::Mode::None},
               {"Horizontal", platform::Navigation::Mode::Horizontal},
               {"Vertical", platform::Navigation::Mode::Vertical},
               {"Automatic", platform::Navigation::Mode::Automatic},
               {"Explicit", platform::Navigation::Mode::Explicit})
