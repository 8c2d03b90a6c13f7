/*
 * Maps each id list to its file name and source keyword, converts lists between lines and one
 * text, and wraps the platform file calls. Since an id is a line number, splitting and joining
 * must keep the line count, blank lines included. Read failures come back as an empty optional and
 * write failures as false.
 */
#include "engine/script/compiler/ContentFiles.h"

#include <span>

#include "platform/core/Utf16.h"
#include "platform/io/File.h"

namespace Tellmark::Tools {

std::string_view ContentFiles::FileName(IdList list) {
    switch (list) {
        case IdList::Picture:
            return "sk_ep0_picture_2.txt";
        case IdList::Music:
            return "sk_ep0_music_2.txt";
        case IdList::Sound:
            return "sk_ep0_sound_2.txt";
        case IdList::LoopSound:
            return "sk_ep0_loopsound_2.txt";
        case IdList::Movie:
            return "sk_ep0_movie_2.txt";
        case IdList::Body:
            return "sk_ep0_body_2.txt";
        case IdList::Name:
            return "sk_ep0_name_2.txt";
        case IdList::Effect:
            return "sk_ep0_effect_2.txt";
        case IdList::ValueStorage:
            return "sk_ep0_valuestorage_2.txt";
        case IdList::Label:
            return "sk_ep0_label_2.txt";
        case IdList::LabelRange:
            return "sk_ep0_label_range_2.txt";
    }
    return {};
}

std::string_view ContentFiles::Keyword(IdList list) {
    switch (list) {
        case IdList::Picture:
            return "picture";
        case IdList::Music:
            return "music";
        case IdList::Sound:
            return "sound";
        case IdList::LoopSound:
            return "loopsound";
        case IdList::Movie:
            return "movie";
        case IdList::Body:
            return "body";
        case IdList::Name:
            return "name";
        case IdList::Effect:
            return "effect";
        case IdList::ValueStorage:
            return "valuestorage";
        case IdList::Label:
            return "label";
        case IdList::LabelRange:
            return "label_range";
    }
    return {};
}

// Compares exactly, case included, so "Picture" finds nothing while "picture" does. Going through
// AllIdLists keeps Keyword the one place where the words are spelled.
std::optional<ContentFiles::IdList> ContentFiles::FromKeyword(std::string_view keyword) {
    for (const IdList list : AllIdLists) {
        if (Keyword(list) == keyword) return list;
    }
    return std::nullopt;
}

namespace {

// Takes a decoded code point, not a byte: a byte of a longer UTF-8 sequence could equal 0x85 or
// 0xA0 and be cut off by mistake.
bool IsTrimmed(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::string_view ContentFiles::Trim(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size()) {
        size_t next = begin;
        // `next` moves past the character first and `begin` follows only for white space, so a
        // three-byte U+3000 is dropped whole.
        if (!IsTrimmed(platform::Utf16::Next(text, next))) break;
        begin = next;
    }
    // Walk forward remembering the end of the last character that is not white space.
    size_t end = begin;
    // For "a b " the end moves to 1 after a, stays there for the space, moves to 3 after b and
    // stays, giving "a b". Text of white space alone leaves end at begin and gives an empty view.
    for (size_t pos = begin; pos < text.size();) {
        const char32_t c = platform::Utf16::Next(text, pos);
        if (!IsTrimmed(c)) end = pos;
    }
    return text.substr(begin, end - begin);
}

// An empty text gives one empty line, and "a\n" gives "a" and an empty line. The trim also removes
// the carriage return of a CRLF ending.
std::vector<std::string> ContentFiles::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = text.find('\n', start);
        const std::string_view piece =
            text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
        lines.emplace_back(Trim(piece));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

// A list without lines and a list with one empty line both become an empty text, so SplitLines
// cannot tell them apart.
std::string ContentFiles::JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

std::optional<std::vector<uint8_t>> ContentFiles::ReadBytes(const std::filesystem::path& path) {
    std::vector<uint8_t> bytes;
    if (!platform::File::ReadAllBytes(path.string(), bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> ContentFiles::ReadText(const std::filesystem::path& path) {
    std::string text;
    if (!platform::File::ReadAllText(path.string(), text)) return std::nullopt;
    return text;
}

bool ContentFiles::WriteBytes(const std::filesystem::path& path, const void* data, size_t size) {
    return static_cast<bool>(platform::File::WriteAllBytes(
        path.string(), std::span<const uint8_t>(static_cast<const uint8_t*>(data), size)));
}

}  // namespace Tellmark::Tools
