/*
 * Carries one argument of a basic type from an event to a method. From picks the kind at compile
 * time from the static type of the value, and As converts at run time, by kind, to the type the
 * method takes. Only the field that belongs to kind holds the value; the others keep their
 * defaults.
 */
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

// The argument an authored event passes to a method: the call's own constant ("arg" in the
// data), or the value the event was invoked with (a toggle's bool, a field's text).
struct MethodArg {
    enum class Kind { None, Bool, Int, Float, String };
    Kind kind = Kind::None;
    bool b = false;
    int64_t i = 0;
    double f = 0;
    std::string s;

    static MethodArg From() { return {}; }
    template <class T>
    static MethodArg From(const T& v) {
        MethodArg a;
        // bool has to be tested first: it is an integral type itself and would otherwise be stored
        // as Int. A type that fits no branch leaves kind at None.
        if constexpr (std::is_same_v<T, bool>) {
            a.kind = Kind::Bool;
            a.b = v;
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            a.kind = Kind::Int;
            a.i = static_cast<int64_t>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            a.kind = Kind::Float;
            a.f = v;
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            a.kind = Kind::String;
            a.s = v;
        }
        return a;
    }
    // An event with two or more values passes none of them: kind stays None, which As turns into
    // false, 0 or an empty string.
    template <class T, class U, class... Rest>
    static MethodArg From(const T&, const U&, const Rest&...) {
        return {};
    }

    // Text is never parsed: a String "12" read as a number gives 0, and a String "false" read as
    // bool gives true because it is not empty. A Float 2.9 read as an integer gives 2.
    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, bool>) {
            return kind == Kind::Bool    ? b
                   : kind == Kind::Int   ? i != 0
                   : kind == Kind::Float ? f != 0
                                         : !s.empty();
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<T>(kind == Kind::Int     ? i
                                  : kind == Kind::Float ? static_cast<int64_t>(f)
                                  : kind == Kind::Bool  ? b
                                                        : 0);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(kind == Kind::Float  ? f
                                  : kind == Kind::Int  ? static_cast<double>(i)
                                  : kind == Kind::Bool ? b
                                                       : 0);
        } else {
            return kind == Kind::String  ? s
                   : kind == Kind::Int   ? std::to_string(i)
                   : kind == Kind::Float ? std::to_string(f)
                                         : std::string();
        }
    }
};

}  // namespace platform
