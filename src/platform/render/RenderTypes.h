#pragma once

#include <cstdint>

namespace platform {

// Plain value types shared by the renderer's classes and its backends.

enum class TextureFormat {
    RGBA32,  // 8 bits per channel
    Alpha8,  // one coverage channel, read by shaders as white with that alpha (glyph atlases)
};

enum class FilterMode { Point, Bilinear };

enum class TextureWrapMode { Clamp, Repeat };

// Blend factors by the numbers that materials store in float properties.
enum class BlendFactor : int {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

struct BlendState {
    bool enabled = true;
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendState&) const = default;
};

// How a draw uses the stencil buffer. Interface masks fill its low seven bits with nested
// levels: Push raises the level where the level is `ref` - 1 and the fragment survives, Pop
// lowers it back where it is `ref`, Test draws only where the level is `ref`. Sprite masks own
// the top bit: SpriteMaskWrite sets it where the fragment survives, InsideSpriteMask and
// OutsideSpriteMask draw only where it is set or clear. Off ignores the stencil.
struct StencilState {
    enum class Op : uint8_t {
        Off,
        Test,
        Push,
        Pop,
        SpriteMaskWrite,
        InsideSpriteMask,
        OutsideSpriteMask
    };
    Op op = Op::Off;
    uint8_t ref = 0;
    bool colorWrite = true;
    bool operator==(const StencilState&) const = default;
};

// A rectangle of whole pixels, origin at the bottom left.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RectInt&) const = default;
};

}  // namespace platform
