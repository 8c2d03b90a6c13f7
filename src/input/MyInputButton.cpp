#include "input/MyInputButton.h"

#include <limits>

#include "input/MyInput.h"
#include "input/MyInputContext.h"

bool MyInputButton::Gated() const {
    return parent != nullptr && parent->Enabled();
}

void MyInputButton::Update() {
    prev = cur;
    if (MyInput::AllowOverride() && over) {
        cur = true;
    } else {
        cur = GetCurrent();
        if (!cur) {
            frame = 0;
            return;
        }
    }
    // A button held for over a year of frames stops counting instead of wrapping round.
    if (frame < std::numeric_limits<int32_t>::max()) ++frame;
}
