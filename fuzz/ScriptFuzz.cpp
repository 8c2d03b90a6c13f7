// The compiled script: the container check, then every command decoded into the command buffer
// from the start and from each label, as the interpreter reads them.
#include <exception>
#include <vector>

#include "FuzzTarget.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "engine/script/decoder/BinReader.h"

namespace {

using Tellmark::Decoder::Sk2::BinReader;

// Fetches up to `limit` commands; the interpreter goes on behind a refused opcode.
void FetchCommands(BinReader& reader, ScriptCommandBuffer& buffer, size_t limit) {
    for (size_t i = 0; i < limit; ++i) {
        const int32_t before = reader.ptr;
        try {
            if (buffer.Fetch()->Type() == ScriptCommandBuffer::CommandType::None) return;
        } catch (const std::exception&) {
            // A refused opcode is consumed with its arguments, so reading moves on.
            FUZZ_CHECK(reader.ptr > before);
        }
        buffer.Consume();
    }
}

}  // namespace

ADV_FUZZ_TARGET(script) {
    BinReader reader;
    if (!reader.Ready(std::vector<uint8_t>(data.begin(), data.end()))) return;
    ScriptCommandBuffer buffer([&reader] { return reader.Next(); });
    reader.Receiver = &buffer;
    const size_t limit = data.size() + 16;
    FetchCommands(reader, buffer, limit);
    for (int32_t i = 0; i < reader.Length() && i < 64; ++i) {
        try {
            reader.Jump(i);
        } catch (const std::exception&) {
            continue;
        }
        buffer.OnJump(true);
        FetchCommands(reader, buffer, 8);
    }
    buffer.Clear();
}
