#pragma once

#include <cstdint>

#include "engine/script/base/Sk2.h"

// Conversions of the enumerated script arguments: a value outside the members that the player
// acts on arrives as 0.
namespace Tellmark::Decoder::Sk2 {

constexpr Base::Sk2::Compare ToCompare(int32_t v) {
    return static_cast<Base::Sk2::Compare>(v >= 1 && v <= 6 ? v : 0);
}

constexpr Base::Sk2::AdvMask ToAdvMask(int32_t v) {
    return static_cast<Base::Sk2::AdvMask>(v >= 1 && v <= 8 ? v : 0);
}

constexpr Base::Sk2::MoveAnim ToMoveAnim(int32_t v) {
    return static_cast<Base::Sk2::MoveAnim>(v >= 1 && v <= 3 ? v : 0);
}

constexpr Base::Sk2::DrawEffect ToDrawEffect(int32_t v) {
    return static_cast<Base::Sk2::DrawEffect>(v >= 1 && v <= 3 ? v : 0);
}

constexpr Base::Sk2::MsgAlign ToMsgAlign(int32_t v) {
    return v == 2   ? Base::Sk2::MsgAlign::Right
           : v == 1 ? Base::Sk2::MsgAlign::Center
                    : Base::Sk2::MsgAlign::Left;
}

}  // namespace Tellmark::Decoder::Sk2
