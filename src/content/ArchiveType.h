#pragma once

#include <cstdint>

// What a glossary entry shows beside its text.
enum class ArchiveType : int32_t {
    NoImage = 0,
    Picture = 1,
    Audio = 2,
};
