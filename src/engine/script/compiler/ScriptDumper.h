#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/compiler/ContentFiles.h"
#include "engine/script/compiler/OpcodeTable.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"

namespace Tellmark::Tools {

// Lists a compiled scenario as text: the labels, every opcode with its decoded arguments (names
// and texts shown beside their ids when the lists and the text table are at hand) and the texts.
// The opcodes are decoded by the player's own script reader.
class ScriptDumper {
public:
    using Lists = std::array<std::vector<std::string>, ContentFiles::IdListCount>;

    void SetLists(Lists lists) { this->lists = std::move(lists); }
    void SetTexts(Decoder::TextTableReader* texts) { this->texts = texts; }

    // Appends the listing of the script. False when the script is damaged; the listing then ends
    // with the error.
    bool DumpScript(Decoder::Sk2::BinReader& reader, std::string& out);
    // Appends every text of the table. False at the first text that cannot be read.
    static bool DumpTexts(Decoder::TextTableReader& table, std::string& out);

    // Dumps the scenario files of a content folder (missing lists and a missing text table only
    // leave their names out). False with the reason in `out` when the script cannot be read.
    static bool DumpFolder(const std::filesystem::path& dir, std::string& out, bool withScript,
                           bool withTexts);

    // A text as the scenario source writes it: quoted, with \n, \" and \\.
    static std::string Quote(std::string_view text);
    static std::string FormatTime(Decoder::BinaryDataReader::Minutes time);

    // One argument as the listing shows it: "name=value", with the name of an enumerated value,
    // and the list entry or the text that an id stands for.
    std::string FormatArg(const OpcodeTable::Arg& arg, int32_t value) const;

private:
    Lists lists;
    Decoder::TextTableReader* texts = nullptr;
};

}  // namespace Tellmark::Tools
