#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tellmark::Tools {

// The files of a compiled scenario as they sit in a content folder, and the line format of the
// id lists: UTF-8, cut at every line feed (empty pieces included), each line trimmed; the id of a
// line is its 1-based line number.
class ContentFiles {
public:
    static constexpr std::string_view ScriptFile = "sk_ep0_script_2.bytes";
    static constexpr std::string_view TextFile = "sk_ep0_text_2.bytes";
    // The character table of the text file: its characters in index order as UTF-8, nothing else
    // (no line feed, no trimming: a space is a character like any other).
    static constexpr std::string_view CharTableFile = "sk_ep0_chartable_2.txt";

    enum class IdList : int {
        Picture,
        Music,
        Sound,
        LoopSound,
        Movie,
        Body,
        Name,
        Effect,
        ValueStorage,
        Label,
        LabelRange,
    };
    static constexpr int IdListCount = 11;
    static constexpr std::array<IdList, IdListCount> AllIdLists{
        IdList::Picture,      IdList::Music, IdList::Sound,     IdList::LoopSound,
        IdList::Movie,        IdList::Body,  IdList::Name,      IdList::Effect,
        IdList::ValueStorage, IdList::Label, IdList::LabelRange};

    static std::string_view FileName(IdList list);
    // The word that names the list in a scenario source ("picture", "loopsound", ...).
    static std::string_view Keyword(IdList list);
    static std::optional<IdList> FromKeyword(std::string_view keyword);

    // White space as the id lists trim it (ASCII and the Unicode spaces, U+3000 included).
    static std::string_view Trim(std::string_view text);
    static std::vector<std::string> SplitLines(std::string_view text);
    // The inverse of SplitLines for lines that need no trimming: no line feed after the last line,
    // which would add an empty entry.
    static std::string JoinLines(const std::vector<std::string>& lines);

    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static bool WriteBytes(const std::filesystem::path& path, const void* data, size_t size);
};

}  // namespace Tellmark::Tools
