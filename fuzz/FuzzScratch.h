#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// A temporary folder of this process for readers that take a path: each input is written to a
// file there before the reader opens it. The folder goes when the process ends.
class FuzzScratch {
public:
    static const std::string& Folder();
    // Writes the bytes to Folder()/name, replacing what was there, and returns the path.
    static std::string Write(std::string_view name, std::span<const uint8_t> data);
    // Removes everything in the folder (a reader may leave files behind, "<name>.bad").
    static void Clear();
};

}  // namespace fuzz
