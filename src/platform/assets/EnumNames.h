#pragma once

#include <utility>

namespace platform {

// Names of an enumeration's values for authored data, which may then write "Sliced" where it
// would otherwise write 1. Declare them once, at namespace scope, next to the enumeration:
//
//   ADV_ENUM_NAMES(platform::Image::Type, {"Simple", platform::Image::Type::Simple},
//                  {"Sliced", platform::Image::Type::Sliced})
//
// Without names an enumeration is read from its number.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

}  // namespace platform

#define ADV_ENUM_NAMES(Type, ...)                                               \
    template <>                                                                 \
    struct platform::EnumNames<Type> {                                          \
        static constexpr bool defined = true;                                   \
        static constexpr std::pair<const char*, Type> values[] = {__VA_ARGS__}; \
    };
