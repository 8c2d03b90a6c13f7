// The text table with a character table of kana, kanji and ASCII: every text id looked up.
#include <exception>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/script/decoder/TextTableReader.h"

ADV_FUZZ_TARGET(text_table) {
    static const std::string charTable =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわを"
        "ん"
        "。、！？「」…ー一二三人日本語話abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"
        "789 ";
    Tellmark::Decoder::TextTableReader table;
    if (!table.Ready(std::vector<uint8_t>(data.begin(), data.end()), charTable)) return;
    size_t total = 0;
    for (int32_t id = 0; id <= table.Length() + 1; ++id) {
        try {
            if (auto text = table.GetText(id)) total += text->size();
        } catch (const std::exception&) {
        }
    }
    // Each character of the table is at most 4 bytes of UTF-8 and one byte of the file.
    FUZZ_CHECK(total <= data.size() * 4);
}
