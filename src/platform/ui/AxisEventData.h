#pragma once

#include "platform/math/Vector2.h"
#include "platform/ui/BaseEventData.h"

namespace platform {

enum class MoveDirection { Left, Up, Right, Down, None };

// A move of the selection: a direction from keys, a pad or a stick.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    const char* TypeName() const override { return "AxisEventData"; }

    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace platform
