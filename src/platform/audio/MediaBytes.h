#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The bytes of a media file held in memory (an archive entry), shared by everyone who decodes
// from it so that a movie streaming from memory keeps its bytes alive.
using MediaBytes = std::shared_ptr<const std::vector<uint8_t>>;

}  // namespace platform
