/*
 * Supplies the reader's loading step and its out-of-range error.
 */
#include "engine/script/base/MultiBytesReader.h"

#include <stdexcept>
#include <string>

namespace Tellmark::Base {

bool MultiBytesReader::Ready(std::vector<uint8_t> bytes) {
    // The move comes first, because `data` must view the bytes that `storage` now owns.
    storage = std::move(bytes);
    Restart(storage);
    return true;
}

void MultiBytesReader::ThrowPastEnd(int32_t at) const {
    throw std::out_of_range("script data: read at " + std::to_string(at) + " past the end (" +
                            std::to_string(data.size()) + " bytes)");
}

}  // namespace Tellmark::Base
