#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/script/base/Sk2.h"

namespace Tellmark::Tools {

// What the tools know of each opcode: its name, and kind and meaning of each argument in stream
// order. The compiler writes from it and the dumper labels what the reader delivers with it.
class OpcodeTable {
public:
    enum class Kind { Unsigned, Signed };
    // What an argument value refers to or how it is read.
    enum class Role {
        Plain,
        Text,
        Label,
        Picture,
        Music,
        Sound,
        LoopSound,
        Movie,
        Body,
        Name,
        Effect,
        Storage,
        Compare,
        AdvMask,
        MsgAlign,
        DrawEffect,
        MoveAnim,
        Z,
        EmotionMode,
    };
    struct Arg {
        std::string_view name;
        Kind kind = Kind::Unsigned;
        Role role = Role::Plain;
    };
    struct Opcode {
        Base::Sk2::ComArg code = Base::Sk2::ComArg::None;
        std::string_view name;  // the opcode's own name
        std::array<Arg, 4> args{};
        int argCount = 0;
        std::span<const Arg> Args() const { return {args.data(), static_cast<size_t>(argCount)}; }
    };

    // Null for codes without meaning (0, above the last opcode, negative).
    static const Opcode* Find(Base::Sk2::ComArg code);
    static const Opcode* Find(std::string_view name);

    // The name of an enumerated value, or an empty view when the value is no member.
    static std::string_view EnumName(Role role, int32_t value);
    static std::optional<int32_t> EnumValue(Role role, std::string_view name);
};

}  // namespace Tellmark::Tools
