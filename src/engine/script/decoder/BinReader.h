#pragma once

#include <array>
#include <cstdint>

#include "engine/script/base/ICommandReceiver.h"
#include "engine/script/decoder/BinaryDataReader.h"

namespace Tellmark::Decoder::Sk2 {

// Reader of the compiled script. Its entries are the labels: entry i is label id i + 1. Each
// call of Next decodes one opcode with its arguments and hands it to the receiver.
class BinReader : public BinaryDataReader {
public:
    static constexpr std::array<uint8_t, 4> magic{0x18, 0x22, 0x03, 0x0A};
    static constexpr std::array<uint8_t, 4> tableEnd{0x00, 0x2B, 0x01, 0x05};

    std::array<uint8_t, 4> Magic() const override { return magic; }
    std::array<uint8_t, 4> TableEnd() const override { return tableEnd; }

    // False, delivering nothing, once the body is exhausted. Opcode 0, codes above the last
    // opcode and over-long codes are consumed alone and reach only BeforeReceiveCommand.
    // Raises std::out_of_range when an argument runs past the body; whatever the receiver raises
    // passes through with the opcode and its arguments already consumed.
    bool Next();

    // Moves to the start of entry `index` (label id - 1); std::out_of_range outside the table.
    void Jump(int32_t index);

    Base::Sk2::ICommandReceiver* Receiver = nullptr;
};

}  // namespace Tellmark::Decoder::Sk2
