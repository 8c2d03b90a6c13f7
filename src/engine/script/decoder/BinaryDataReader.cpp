#include "engine/script/decoder/BinaryDataReader.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace Tellmark::Decoder {

bool BinaryDataReader::Ready(std::vector<uint8_t> bytes) {
    MultiBytesReader::Ready(std::move(bytes));
    table.clear();
    bool ok = false;
    try {
        ok = ReadContainer();
    } catch (const std::out_of_range&) {
        // A file cut short inside its header is as unusable as one with a wrong marker.
        ok = false;
    }
    if (!ok) {
        table.clear();
        Restart({});
    }
    return ok;
}

bool BinaryDataReader::ReadContainer() {
    if (!IsSequential(Magic())) return false;
    Version = ReadPlainInt();
    CreationTime = ReadDateTime();
    const int32_t headerSize = ReadPlainInt();
    const std::vector<int32_t> lengths = ReadUnsignedArray();
    if (!IsSequential(TableEnd())) return false;
    if (ptr != headerSize) return false;

    table.reserve(lengths.size());
    int64_t start = 0;
    for (const int32_t length : lengths) {
        if (length < 0) return false;  // an over-long integer in the table
        table.push_back({static_cast<int32_t>(start), length});
        start += length;
        if (start > std::numeric_limits<int32_t>::max()) return false;
    }
    Restart(data.subspan(static_cast<size_t>(headerSize)));
    return true;
}

bool BinaryDataReader::IsSequential(const std::array<uint8_t, 4>& expected) {
    for (const uint8_t b : expected) {
        if (ReadByte() != b) return false;
    }
    return true;
}

int32_t BinaryDataReader::ReadPlainInt() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<uint32_t>(ReadByte()) << (8 * i);
    return static_cast<int32_t>(value);
}

BinaryDataReader::Minutes BinaryDataReader::ReadDateTime() {
    return Minutes{Epoch} + std::chrono::minutes{ReadPlainInt()};
}

std::vector<int32_t> BinaryDataReader::ReadUnsignedArray() {
    const int32_t count = ReadUnsigned();
    if (count < 0) throw std::out_of_range("script data: bad entry count");
    // Grown one by one: a damaged count runs into the end of the data long before it could
    // make us reserve more than the file holds.
    std::vector<int32_t> values;
    for (int32_t i = 0; i < count; ++i)
        values.push_back(ReadUnsigned());
    return values;
}

const std::array<int32_t, 2>& BinaryDataReader::Entry(int32_t index) const {
    if (index < 0 || index >= Length()) {
        throw std::out_of_range("script data: entry " + std::to_string(index) + " outside 0.." +
                                std::to_string(Length() - 1));
    }
    return table[static_cast<size_t>(index)];
}

}  // namespace Tellmark::Decoder
