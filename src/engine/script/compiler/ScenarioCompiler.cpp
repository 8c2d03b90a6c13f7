/*
 * Compiles scenario sources line by line into opcodes, then encodes them. Each line is cut into
 * tokens and handed to a command handler, which appends range-checked opcodes to the label opened
 * last. Labels, name ids and texts live in one State shared by all sources, so the order of the
 * sources decides the ids. Mistakes are collected with file and line, and reading goes on to find
 * more. Compile comes after the last source: it resolves label names, which may point forward, and
 * yields nothing if any error was recorded.
 */
#include "engine/script/compiler/ScenarioCompiler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/script/base/Sk2.h"
#include "engine/script/compiler/CharacterTable.h"
#include "engine/script/compiler/ContainerWriter.h"
#include "engine/script/compiler/OpcodeTable.h"
#include "engine/script/compiler/VarIntWriter.h"
#include "engine/script/decoder/BinReader.h"
#include "engine/script/decoder/TextTableReader.h"
#include "platform/core/Utf16.h"

namespace Tellmark::Tools {

namespace {

using Base::Sk2::ComArg;
using IdList = ContentFiles::IdList;
using Role = OpcodeTable::Role;

// FailAt drops messages beyond this count. The earlier ones stay in the list, so Build still sees
// that it must refuse.
constexpr size_t kMaxErrors = 100;
// The label that a separator line opens, whatever the length of that line. It holds '=', which
// DefineLabel refuses, so no line beginning with * can create a label of the same name.
constexpr std::string_view kSeparator = "========";

// --- tokens ---

struct Token {
    // A Word is bare, a String stood in quotes, a Speaker stood in square brackets and an Option
    // is key=value. Handlers rely on the difference between Word and String: bare 12 is a number,
    // "12" is a name or a text.
    enum class Kind { Word, String, Speaker, Option };
    Kind kind = Kind::Word;
    std::string text;   // the word, the string's content, the speaker, or the option's key
    std::string value;  // the option's value
    // Set only for an option whose value was quoted. For a quoted token of its own the kind String
    // already says so, and this stays false.
    bool quoted = false;

    bool IsWord(std::string_view w) const { return kind == Kind::Word && text == w; }
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A word that begins with one of these never becomes an option, even though it may contain '='.
// This keeps "==", "!=", "<=" and ">=" whole for the condition of a jump.
bool StartsOperator(char c) {
    return c == '=' || c == '!' || c == '<' || c == '>';
}

// Reads the quoted string that starts at line[i] (the quote); i ends behind the closing quote.
bool ReadQuoted(std::string_view line, size_t& i, std::string& out, std::string& error) {
    ++i;
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A lone backslash at the end of the line leaves the loop and is reported as a missing
        // closing quote.
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                error = std::string("unknown escape \\") + e + " (use \\n, \\\" or \\\\)";
                return false;
        }
    }
    error = "missing closing quote";
    return false;
}

// Appends the tokens of one line; a blank or comment line adds none and still succeeds. On failure
// `error` is set and the tokens read so far remain, so the caller has to drop the whole line.
bool Lex(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        // A # starts a comment only where a token could begin. In a#b it is part of the word, and
        // inside quotes it is content.
        if (i >= line.size() || line[i] == '#') return true;
        Token t;
        if (line[i] == '"') {
            t.kind = Token::Kind::String;
            if (!ReadQuoted(line, i, t.text, error)) return false;
        } else if (line[i] == '[') {
            // The first ] ends the speaker, and there is no escape for it. Blanks inside the
            // brackets are kept, so "[ Ann ]" has the text " Ann ", which ValidName refuses later.
            const size_t close = line.find(']', i + 1);
            if (close == std::string_view::npos) {
                error = "missing ] after the speaker";
                return false;
            }
            t.kind = Token::Kind::Speaker;
            t.text = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            size_t j = i;
            // Stopping at a quote as well as at a blank lets key="a b" be read in two parts: the
            // word is key= and ReadQuoted takes over at the quote, blanks included.
            while (j < line.size() && !IsBlank(line[j]) && line[j] != '"')
                ++j;
            const std::string_view word = line.substr(i, j - i);
            const size_t eq = word.find('=');
            // The first '=' divides the option, so a=b=c has the key a and the value b=c. A word
            // that starts with '=' has no key and stays a word, which is how the middle token of
            // "set x = 5" survives.
            const bool option = eq != std::string_view::npos && eq > 0 && !StartsOperator(word[0]);
            if (j < line.size() && line[j] == '"') {
                // A quote may follow a word only right after the option's '='. So name="Ann"
                // passes, while na"me" and a=b"c" are errors.
                if (!option || eq != word.size() - 1) {
                    error = "unexpected quote in '" + std::string(word) + "'";
                    return false;
                }
                t.kind = Token::Kind::Option;
                t.text = std::string(word.substr(0, eq));
                t.quoted = true;
                i = j;
                if (!ReadQuoted(line, i, t.value, error)) return false;
            } else {
                if (option) {
                    t.kind = Token::Kind::Option;
                    t.text = std::string(word.substr(0, eq));
                    t.value = std::string(word.substr(eq + 1));
                } else {
                    t.text = std::string(word);
                }
                i = j;
            }
        }
        // Each token must be followed by a blank or the end of the line, so "a""b" and [Ann]"hi"
        // fail instead of being split silently.
        if (i < line.size() && !IsBlank(line[i])) {
            error = "missing space after '" + t.text + "'";
            return false;
        }
        tokens.push_back(std::move(t));
    }
}

// Accepts an optional sign and digits only; empty text, a lone sign and "5x" give nothing, which
// callers often take to mean a name. At most 12 digits are read, leading zeros included, so the
// sum cannot overflow 64 bits. The much narrower range of the stream is checked later by Emit.
std::optional<int64_t> ParseInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    bool negative = false;
    size_t i = 0;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i >= s.size() || s.size() - i > 12) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

// Keeps empty pieces: "1,,2" gives three parts and an empty text gives one. The number parser then
// refuses the empty piece, so a doubled comma is not overlooked.
std::vector<std::string_view> SplitComma(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        parts.push_back(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

// The detour through unsigned char is needed because tolower is undefined for negative values,
// which the bytes of non-ASCII text may have as plain char.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Short source spellings of enumerated values, besides the members' own names.
std::optional<int32_t> EnumAlias(Role role, const std::string& lower) {
    // The numbers are the flag bits of EmotionMode, so a short spelling combines with '+' like the
    // member's full name.
    if (role == Role::EmotionMode) {
        if (lower == "eyesclose") return 1;
        if (lower == "mouthclose") return 2;
        if (lower == "mouthopen") return 4;
        if (lower == "talking") return 8;
    }
    return std::nullopt;
}

// Ignores case, unlike OpcodeTable::EnumValue. It tries the values -1 to 8, which spans the table
// from Front (-1) to Blood and KeepTalking (8); a member outside that span would not be found
// until the loop is widened.
std::optional<int32_t> EnumFromName(Role role, std::string_view name) {
    const std::string lower = Lower(name);
    if (auto alias = EnumAlias(role, lower)) return alias;
    for (int32_t v = -1; v <= 8; ++v) {
        const std::string_view member = OpcodeTable::EnumName(role, v);
        if (!member.empty() && Lower(member) == lower) return v;
    }
    return std::nullopt;
}

// --- compiled form before labels are resolved ---

struct Arg {
    // Wider than the stream allows, so that a number too large for it arrives at Emit intact and
    // can be shown in the range error.
    int64_t value = 0;
    std::string label;  // a label reference, resolved once every label is known
};

// Keeps its own file and line because an unknown label is noticed only in Build, long after the
// source line has been passed.
struct Op {
    ComArg code = ComArg::None;
    std::vector<Arg> args;
    int line = 0;
    int file = 0;
};

struct Label {
    std::string name;
    int file = 0;
    int line = 0;
    // True for labels opened before the separator line. Only these get an entry in the label range
    // list.
    bool story = true;
    // The number of texts when the label ended, which is the id of the latest text so far. A label
    // without texts of its own repeats the value of the label before it.
    int32_t lastTextID = 0;
    std::vector<Op> ops;
};

// Hands out ids from 1 in the order names are first seen, so the name with id n is at names[n -
// 1]. Id 0 is never given out, which leaves it free for commands that name nothing.
struct NameList {
    std::vector<std::string> names;
    std::unordered_map<std::string, int32_t> ids;

    int32_t IdOf(const std::string& name) {
        const auto it = ids.find(name);
        if (it != ids.end()) return it->second;
        names.push_back(name);
        // Taken after the push, so the first name gets 1. The same name asked for again returns
        // the id it already has.
        const auto id = static_cast<int32_t>(names.size());
        ids.emplace(name, id);
        return id;
    }
};

// One option or flag of a command, in the order written.
struct Detail {
    std::string key;
    std::optional<std::string> value;  // none for a flag
    // Tells parts=5, the id 5, from parts="5", the name 5. Numeric options refuse a quoted value
    // altogether.
    bool quoted = false;
};

// The kind of choice block that is open. Both kinds end with the same word, endselect, so this is
// what selects the closing opcode.
enum class SelectKind { None, Plain, Timed };

}  // namespace

std::string ScenarioCompiler::Error::ToString() const {
    return file + ":" + std::to_string(line) + ": " + message;
}

struct ScenarioCompiler::State {
    Options options;
    std::vector<Error> errors;
    std::vector<std::string> files;
    std::vector<Label> labels;
    // Index into `labels` by name. Build writes index + 1 as the label's id, so labels must not be
    // reordered or removed once they are entered here.
    std::map<std::string, size_t> labelIndex;
    bool separatorSeen = false;
    std::array<NameList, ContentFiles::IdListCount> lists;
    // Runs in parallel with textChars: text id n is at index n - 1 in both, and AddText extends
    // them together.
    std::vector<std::string> texts;
    std::vector<std::u32string> textChars;

    SelectKind select = SelectKind::None;
    int selectLine = 0;

    // Index into `files` of the source being read. FailAt looks the name up with it, so AddSource
    // has to push the file name before it handles the first line.
    int file = 0;
    int line = 0;

    void Fail(std::string message) { FailAt(file, line, std::move(message)); }
    void FailAt(int f, int l, std::string message) {
        if (errors.size() < kMaxErrors)
            errors.push_back({files[static_cast<size_t>(f)], l, message});
    }

    // The slots for Label and LabelRange stay empty here; Build fills those two output lists from
    // `labels`.
    NameList& List(IdList list) { return lists[static_cast<size_t>(list)]; }

    // --- values ---

    // An id of a name list: a bare integer is the id itself, anything else a name.
    std::optional<int64_t> IdArg(IdList list, const std::string& text, bool quoted) {
        // A bare number is used as the id without checking that the list has such an entry; Emit
        // checks only its range. A quoted number goes on to be registered as a name.
        if (!quoted) {
            if (auto v = ParseInt(text)) return *v;
        }
        if (!ValidName(text, ContentFiles::Keyword(list))) return std::nullopt;
        return List(list).IdOf(text);
    }

    // Reports its own error, so callers just return on false. A line feed or outer white space is
    // refused because the id lists hold one name per line and are trimmed when split: "a\nb" would
    // take two lines and shift the id of each name after it.
    bool ValidName(const std::string& name, std::string_view what) {
        if (name.empty()) {
            Fail("empty " + std::string(what) + " name");
            return false;
        }
        if (name.find('\n') != std::string::npos || ContentFiles::Trim(name) != name) {
            Fail(std::string(what) + " name '" + name +
                 "' may not hold a line feed or begin or end with white space");
            return false;
        }
        return true;
    }

    std::optional<int64_t> IntArg(std::string_view text, std::string_view what) {
        auto v = ParseInt(text);
        if (!v)
            Fail("expected a number for " + std::string(what) + ", got '" + std::string(text) +
                 "'");
        return v;
    }

    std::optional<int64_t> EnumArg(Role role, std::string_view text, std::string_view what) {
        // A number is taken as it stands, member or not, which lets a script pass values that have
        // no name. Emit still checks that it fits the stream.
        if (auto v = ParseInt(text)) return *v;
        if (role == Role::EmotionMode) {
            // Flags combine with '+'.
            int64_t flags = 0;
            size_t start = 0;
            while (true) {
                const size_t plus = text.find('+', start);
                const std::string_view part =
                    text.substr(start, plus == std::string_view::npos ? text.npos : plus - start);
                const auto v = EnumFromName(role, part);
                if (!v) {
                    Fail("unknown " + std::string(what) + " '" + std::string(part) + "'");
                    return std::nullopt;
                }
                flags |= *v;
                if (plus == std::string_view::npos) return flags;
                start = plus + 1;
            }
        }
        if (auto v = EnumFromName(role, text)) return *v;
        Fail("unknown " + std::string(what) + " '" + std::string(text) + "'");
        return std::nullopt;
    }

    // Adds a new entry on each call, even for a text seen before, so ids follow the order in which
    // texts are written. Invalid UTF-8 adds no entry and returns 0; the error recorded with it
    // keeps that 0 from ever reaching an output.
    int32_t AddText(const std::string& utf8) {
        std::u32string chars;
        for (size_t pos = 0; pos < utf8.size();) {
            const size_t at = pos;
            const char32_t c = platform::Utf16::Next(utf8, pos);
            // U+FFFD is taken as the sign of a malformed sequence unless the source really holds
            // that character, whose UTF-8 bytes are EF BF BD.
            if (c == 0xFFFD && utf8.compare(at, 3, "\xEF\xBF\xBD") != 0) {
                Fail("text is not valid UTF-8");
                return 0;
            }
            chars.push_back(c);
        }
        texts.push_back(utf8);
        textChars.push_back(std::move(chars));
        return static_cast<int32_t>(texts.size());
    }

    // A text argument: a quoted string becomes a new text, a bare integer is a text id.
    std::optional<int64_t> TextArg(const Token& t) {
        if (t.kind == Token::Kind::String) return AddText(t.text);
        if (t.kind == Token::Kind::Word) {
            if (auto v = ParseInt(t.text)) return *v;
        }
        Fail("expected a quoted text, got '" + t.text + "'");
        return std::nullopt;
    }

    // A bare number is the label id itself. Other words and quoted strings are kept as names and
    // looked up in Build, which is why a jump may name a label that is defined further down or in
    // a later source.
    std::optional<Arg> LabelArg(const Token& t) {
        if (t.kind == Token::Kind::Word) {
            if (auto v = ParseInt(t.text)) return Arg{*v, {}};
        }
        if (t.kind != Token::Kind::Word && t.kind != Token::Kind::String) {
            Fail("expected a label name, got '" + t.text + "'");
            return std::nullopt;
        }
        return Arg{0, t.text};
    }

    // --- emission ---

    bool Emit(ComArg code, std::vector<Arg> args) {
        // Opcodes enter a label only through this method, so it is the gate for argument count and
        // range. It reports its own error and returns false, which callers use to leave out the
        // opcodes that depend on this one.
        if (labels.empty()) {
            Fail("command outside a label (start one with *name)");
            return false;
        }
        if (const OpcodeTable::Opcode* info = OpcodeTable::Find(code)) {
            const auto expected = info->Args();
            // The stream stores no argument count beside an opcode, so a wrong number of arguments
            // would make everything behind it in the entry unreadable. Build also relies on this
            // when it walks the arguments by table row.
            if (expected.size() != args.size()) {
                Fail(std::string(info->name) + " takes " + std::to_string(expected.size()) +
                     " arguments");
                return false;
            }
            for (size_t i = 0; i < args.size(); ++i) {
                // The id of a named label is not known yet and the value still stands at 0, so
                // there is nothing to check here.
                if (!args[i].label.empty()) continue;
                const bool fits = expected[i].kind == OpcodeTable::Kind::Unsigned
                                      ? VarIntWriter::FitsUnsigned(args[i].value)
                                      : VarIntWriter::FitsSigned(args[i].value);
                if (!fits) {
                    Fail(std::string(expected[i].name) + " " + std::to_string(args[i].value) +
                         (expected[i].kind == OpcodeTable::Kind::Unsigned
                              ? " out of range 0.." + std::to_string(VarIntWriter::MaxUnsigned)
                              : " out of range " + std::to_string(VarIntWriter::MinSigned) + ".." +
                                    std::to_string(VarIntWriter::MaxSigned)));
                    return false;
                }
            }
        } else if (!args.empty()) {
            // Reached for codes without a table row, which the op command can pass. With no layout
            // there is no telling how an argument should be encoded, so only the bare code is
            // accepted.
            Fail("opcode " + std::to_string(static_cast<int32_t>(code)) + " takes no arguments");
            return false;
        }
        labels.back().ops.push_back({code, std::move(args), line, file});
        return true;
    }

    // --- lines ---

    void AddLine(std::string_view text) {
        // Sources with CRLF endings arrive with the carriage return still on the line, and Lex
        // would count it as part of the last word.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        std::vector<Token> tokens;
        std::string error;
        if (!Lex(text, tokens, error)) {
            Fail(error);
            return;
        }
        if (tokens.empty()) return;
        const Token& first = tokens[0];
        // A word token holds at least one character, so reading text[0] is within bounds. A lone *
        // gives an empty name, which ValidName refuses.
        if (first.kind == Token::Kind::Word && first.text[0] == '*') {
            // The label is still defined after this error. Otherwise the commands below would land
            // in the previous label and each jump to this one would add an error of its own.
            if (tokens.size() > 1) Fail("a label line holds only the label");
            DefineLabel(first.text.substr(1));
            return;
        }
        // Three or more equals signs and nothing else form the separator; Lex leaves such a word
        // whole because it begins with '='.
        if (first.kind == Token::Kind::Word && first.text.size() >= 3 &&
            first.text.find_first_not_of('=') == std::string::npos) {
            if (tokens.size() > 1) Fail("the separator line holds only the separator");
            DefineSeparator();
            return;
        }
        if (first.kind == Token::Kind::String || first.kind == Token::Kind::Speaker) {
            Message(tokens, 0);
            return;
        }
        if (first.kind != Token::Kind::Word) {
            Fail("a line begins with a command, a label, a text or a [speaker]");
            return;
        }
        Command(first.text, tokens);
    }

    void DefineLabel(const std::string& name) {
        if (!ValidName(name, "label")) return;
        // The range list writes a label as name/number, so a slash in the name would make that
        // line ambiguous.
        if (name.find('/') != std::string::npos || name.find('=') != std::string::npos) {
            Fail("label name '" + name + "' may not hold '/' or '='");
            return;
        }
        OpenLabel(name, !separatorSeen);
    }

    // Everything from here on is outside the story: the separator's own label and each label
    // defined later get story = false. The flag is set for the whole run, so it carries over into
    // the sources that follow.
    void DefineSeparator() {
        if (separatorSeen) {
            Fail("a second separator line");
            return;
        }
        separatorSeen = true;
        OpenLabel(std::string(kSeparator), false);
    }

    // Closes what came before and then appends the new label. FinishLabel has to run before the
    // push, because it stamps whichever label is last. After a duplicate the previous label stays
    // open and receives the following commands, which does no harm since the error already rules
    // out any output.
    void OpenLabel(const std::string& name, bool story) {
        CloseSelect();
        if (const auto it = labelIndex.find(name); it != labelIndex.end()) {
            const Label& first = labels[it->second];
            Fail("label '" + name + "' defined twice (first at " +
                 files[static_cast<size_t>(first.file)] + ":" + std::to_string(first.line) + ")");
            return;
        }
        FinishLabel();
        // The size before the push is the index the new label is about to get.
        labelIndex.emplace(name, labels.size());
        labels.push_back({name, file, line, story, 0, {}});
    }

    void FinishLabel() {
        // If 4 texts exist when a label opens and it adds 3, it is stamped with 7. Running this
        // twice on the same label is harmless, as the later count simply replaces the earlier one.
        if (!labels.empty()) labels.back().lastTextID = static_cast<int32_t>(texts.size());
    }

    // Runs when a label opens and at the end of each source, so a choice block cannot reach across
    // either. The kind is reset after the error to report an open block just once.
    void CloseSelect() {
        if (select != SelectKind::None) {
            Fail("choice opened at line " + std::to_string(selectLine) + " is not closed");
            select = SelectKind::None;
        }
    }

    // Splits the words after the command into positional arguments and details (options and the
    // flags the command knows), both in the order written.
    void Split(const std::vector<Token>& tokens, size_t from,
               std::initializer_list<std::string_view> flags, std::vector<const Token*>& positional,
               std::vector<Detail>& details) {
        // `positional` receives pointers into `tokens`, so the token vector has to outlive it. Any
        // option is collected here, and whether the command knows its key is checked later. A word
        // that is not a listed flag becomes positional, and so does a quoted flag word: in bg
        // "hide" the string is a picture name.
        for (size_t i = from; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.kind == Token::Kind::Speaker) {
                Fail("[" + t.text + "] may only begin a message");
            } else if (t.kind == Token::Kind::Option) {
                details.push_back({t.text, t.value, t.quoted});
            } else if (t.kind == Token::Kind::Word &&
                       std::find(flags.begin(), flags.end(), t.text) != flags.end()) {
                details.push_back({t.text, std::nullopt, false});
            } else {
                positional.push_back(&t);
            }
        }
    }

    bool Positional(const std::vector<const Token*>& positional, size_t min, size_t max,
                    std::string_view usage) {
        if (positional.size() < min || positional.size() > max) {
            Fail("usage: " + std::string(usage));
            return false;
        }
        return true;
    }

    // Numbers of a detail value "a,b[,c]": `count` signed values, and an easing when `withAnim`.
    std::optional<std::vector<Arg>> Numbers(const Detail& d, size_t count, bool withAnim) {
        if (!d.value || d.quoted) {
            Fail(d.key + " takes numbers");
            return std::nullopt;
        }
        const auto parts = SplitComma(*d.value);
        // For movex (count 2 with an easing) both "10,30" and "10,30,slow" are accepted.
        if (parts.size() != count && !(withAnim && parts.size() == count + 1)) {
            Fail(d.key + " takes " + std::to_string(count) + " numbers" +
                 (withAnim ? " and an optional easing" : ""));
            return std::nullopt;
        }
        std::vector<Arg> args;
        for (size_t i = 0; i < count; ++i) {
            auto v = IntArg(parts[i], d.key);
            if (!v) return std::nullopt;
            args.push_back({*v, {}});
        }
        if (withAnim) {
            // The easing is written even when it was left out, because the opcode has a fixed
            // place for it. So "10,30" becomes 10, 30, 0 and "10,30,slow" becomes 10, 30, 3.
            int64_t anim = 0;
            if (parts.size() == count + 1) {
                auto v = EnumArg(Role::MoveAnim, parts[count], "easing");
                if (!v) return std::nullopt;
                anim = *v;
            }
            args.push_back({anim, {}});
        }
        return args;
    }

    // The options and flags shared by the picture, portrait, sound and movie commands.
    void EmitDetails(std::string_view command, const std::vector<Detail>& details,
                     std::initializer_list<std::string_view> allowed) {
        // Emits one opcode per detail in the order written. They follow the command's own opcode,
        // so callers emit that one first. A wrong detail is reported and the loop goes on with the
        // next.
        for (const Detail& d : details) {
            // A key added to a command's allowed list also needs a branch in the chain below. The
            // chain has no final else, so a key without a branch would be accepted and then
            // dropped without a message.
            if (std::find(allowed.begin(), allowed.end(), d.key) == allowed.end()) {
                Fail(std::string(command) + " does not take '" + d.key + "'");
                continue;
            }
            const bool flag = !d.value.has_value();
            auto needValue = [&]() {
                if (flag) Fail(d.key + " needs a value (" + d.key + "=...)");
                return !flag;
            };
            auto noValue = [&]() {
                if (!flag) Fail(d.key + " is a flag and takes no value");
                return flag;
            };
            // The count, plus one for an easing, has to agree with the opcode's row in
            // OpcodeTable, or Emit refuses each use of the option.
            auto emitNumbers = [&](ComArg code, size_t count, bool withAnim) {
                if (!needValue()) return;
                if (auto args = Numbers(d, count, withAnim)) Emit(code, std::move(*args));
            };
            const std::string& k = d.key;
            if (k == "frame") {
                emitNumbers(ComArg::ArgFrame, 1, false);
            } else if (k == "volume") {
                emitNumbers(ComArg::ArgVolume, 1, false);
            } else if (k == "pos") {
                emitNumbers(ComArg::ArgPos, 2, false);
            } else if (k == "movex") {
                emitNumbers(ComArg::ArgMoveX, 2, true);
            } else if (k == "movey") {
                emitNumbers(ComArg::ArgMoveY, 2, true);
            } else if (k == "scale") {
                emitNumbers(ComArg::ArgScale, 2, true);
            } else if (k == "vibex") {
                emitNumbers(ComArg::ArgVibeX, 2, false);
            } else if (k == "vibey") {
                emitNumbers(ComArg::ArgVibeY, 2, false);
            } else if (k == "face") {
                emitNumbers(ComArg::ArgFace, 1, false);
            } else if (k == "parts") {
                if (!needValue()) continue;
                if (auto id = IdArg(IdList::Body, *d.value, d.quoted))
                    Emit(ComArg::ArgParts, {{*id, {}}});
            } else if (k == "emotion") {
                if (!needValue()) continue;
                if (auto v = EnumArg(Role::EmotionMode, *d.value, "emotion")) {
                    Emit(ComArg::ArgEmo, {{*v, {}}});
                }
            } else if (k == "z") {
                if (!needValue()) continue;
                if (auto v = EnumArg(Role::Z, *d.value, "layer")) Emit(ComArg::ArgSetZ, {{*v, {}}});
            } else if (k == "hide") {
                if (noValue()) Emit(ComArg::ArgCutOut, {});
            } else if (k == "stop") {
                // A movie stops through the same opcode that hides a picture.
                if (noValue()) Emit(command == "movie" ? ComArg::ArgCutOut : ComArg::ArgStop, {});
            } else if (k == "noclear" || k == "noblur") {
                // Two source words share this opcode: item lists noblur, while mask, se and seloop
                // list noclear.
                if (noValue()) Emit(ComArg::ArgNoClear, {});
            } else if (k == "fadein") {
                if (noValue()) Emit(ComArg::ArgFadeIn, {});
            } else if (k == "fadeout") {
                if (noValue()) Emit(ComArg::ArgFadeOut, {});
            }
        }
    }

    // tokens[0] is the command word itself, so arguments are read from index 1. Most branches have
    // the same shape: check the arguments, emit the main opcode, and emit the details only if that
    // worked.
    void Command(const std::string& name, const std::vector<Token>& tokens) {
        std::vector<const Token*> pos;
        std::vector<Detail> details;
        // Split leaves only words and strings among the positional tokens, so "not a word" means
        // quoted, which IdArg then takes as a name even if it is all digits.
        auto positionalWord = [](const Token* t) { return t->kind == Token::Kind::Word; };

        if (name == "bg" || name == "bg2") {
            Split(tokens, 1, {"hide"}, pos, details);
            if (!Positional(pos, 0, 1, name + " [PICTURE] [hide] [frame=N] [pos=X,Y] ...")) return;
            // Without a picture the id is 0, which no name ever gets. So "bg hide" writes ComBg
            // with 0 followed by ArgCutOut.
            auto id = pos.empty() ? std::optional<int64_t>(0)
                                  : IdArg(IdList::Picture, pos[0]->text, !positionalWord(pos[0]));
            if (!id || !Emit(name == "bg" ? ComArg::ComBg : ComArg::ComBg2, {{*id, {}}})) return;
            EmitDetails(name, details,
                        {"hide", "frame", "pos", "movex", "movey", "scale", "vibex", "vibey"});
        } else if (name == "bgm" || name == "se" || name == "seloop") {
            // noclear is split off as a flag for bgm too, although bgm refuses it below. Otherwise
            // "bgm noclear" would register a piece of music of that name instead of reporting the
            // mistake.
            Split(tokens, 1, {"stop", "noclear"}, pos, details);
            if (!Positional(pos, 0, 1, name + " [NAME] [stop] [frame=N] [volume=N]")) return;
            const IdList list = name == "bgm"  ? IdList::Music
                                : name == "se" ? IdList::Sound
                                               : IdList::LoopSound;
            const ComArg code = name == "bgm"  ? ComArg::ComBgm
                                : name == "se" ? ComArg::ComSe
                                               : ComArg::ComSeLoop;
            auto id = pos.empty() ? std::optional<int64_t>(0)
                                  : IdArg(list, pos[0]->text, !positionalWord(pos[0]));
            if (!id || !Emit(code, {{*id, {}}})) return;
            if (name == "bgm") {
                EmitDetails(name, details, {"stop", "frame", "volume"});
            } else {
                EmitDetails(name, details, {"stop", "frame", "volume", "noclear"});
            }
        } else if (name == "cast") {
            Split(tokens, 1, {"hide"}, pos, details);
            if (!Positional(pos, 1, 1, "cast BODY [face=N] [parts=BODY] [emotion=E] [z=Z] ..."))
                return;
            auto id = IdArg(IdList::Body, pos[0]->text, !positionalWord(pos[0]));
            if (!id || !Emit(ComArg::ComCast, {{*id, {}}})) return;
            EmitDetails(name, details,
                        {"face", "parts", "emotion", "hide", "frame", "z", "pos", "movex", "movey",
                         "vibex", "vibey"});
        } else if (name == "movie") {
            Split(tokens, 1, {"stop"}, pos, details);
            if (!Positional(pos, 0, 1, "movie [MOVIE] [stop] [frame=N] [pos=X,Y] ...")) return;
            auto id = pos.empty() ? std::optional<int64_t>(0)
                                  : IdArg(IdList::Movie, pos[0]->text, !positionalWord(pos[0]));
            if (!id || !Emit(ComArg::ComMovie, {{*id, {}}})) return;
            EmitDetails(name, details,
                        {"stop", "frame", "pos", "movex", "movey", "scale", "vibex", "vibey"});
        } else if (name == "item") {
            Split(tokens, 1, {"noblur"}, pos, details);
            if (!Positional(pos, 1, 2, "item PICTURE [\"caption\"] [frame=N] [pos=X,Y] [noblur]"))
                return;
            auto id = IdArg(IdList::Picture, pos[0]->text, !positionalWord(pos[0]));
            // Leaving before the caption is read means that no text is added for an item whose
            // picture was refused.
            if (!id) return;
            std::optional<int64_t> text =
                pos.size() > 1 ? TextArg(*pos[1]) : std::optional<int64_t>(0);
            if (!text || !Emit(ComArg::ComItem, {{*id, {}}, {*text, {}}})) return;
            EmitDetails(name, details, {"frame", "pos", "movex", "movey", "noblur"});
        } else if (name == "mask") {
            Split(tokens, 1, {"fadein", "fadeout", "noclear"}, pos, details);
            if (!Positional(pos, 0, 1, "mask [PATTERN] [fadein|fadeout] [frame=N] [noclear]"))
                return;
            auto pattern = pos.empty() ? std::optional<int64_t>(0)
                                       : EnumArg(Role::AdvMask, pos[0]->text, "mask pattern");
            if (!pattern || !Emit(ComArg::ComMask, {{*pattern, {}}})) return;
            EmitDetails(name, details, {"fadein", "fadeout", "frame", "noclear"});
        } else if (name == "jump") {
            Jump(tokens);
        } else if (name == "set") {
            SetValue(tokens);
        } else if (name == "wait" || name == "msgoff") {
            // msgoff may stand alone and then uses 30 frames, while wait must name its frames. The
            // size check has already turned away a bare wait, so the default below can only apply
            // to msgoff.
            const bool optional = name == "msgoff";
            if (tokens.size() > 2 || (!optional && tokens.size() < 2) ||
                (tokens.size() == 2 && tokens[1].kind != Token::Kind::Word)) {
                Fail("usage: " + name + (optional ? " [FRAMES]" : " FRAMES"));
                return;
            }
            auto frames =
                tokens.size() < 2 ? std::optional<int64_t>(30) : IntArg(tokens[1].text, "frames");
            if (frames) Emit(name == "wait" ? ComArg::ComWait : ComArg::ComMsgOff, {{*frames, {}}});
        } else if (name == "monorows") {
            auto v = Ints(tokens, 2, "monorows ROWS OFFSET_Y");
            if (v) Emit(ComArg::ComMonoRows, std::move(*v));
        } else if (name == "monoalign") {
            if (tokens.size() != 2) {
                Fail("usage: monoalign left|center|right");
                return;
            }
            if (auto v = EnumArg(Role::MsgAlign, tokens[1].text, "alignment")) {
                Emit(ComArg::ComMonoHAlign, {{*v, {}}});
            }
        } else if (name == "windowstyle") {
            if (auto v = Ints(tokens, 1, "windowstyle STYLE"))
                Emit(ComArg::ComWindowStyle, std::move(*v));
        } else if (name == "achievement") {
            if (auto v = Ints(tokens, 2, "achievement ID STRING_ID"))
                Emit(ComArg::ComAchievement, std::move(*v));
        } else if (name == "glossary") {
            if (auto v = Ints(tokens, 2, "glossary ID STRING_ID"))
                Emit(ComArg::ComGlossary, std::move(*v));
        } else if (name == "sevoice") {
            if (auto v = Ints(tokens, 2, "sevoice PERSON VOICE"))
                Emit(ComArg::ComSeVoice, std::move(*v));
        } else if (name == "place") {
            if (tokens.size() != 3) {
                Fail("usage: place \"first line\" \"second line\"");
                return;
            }
            // The texts are added in the order written, so the first line gets the lower id. If
            // the first is refused, the second is not read and the line reports one error.
            auto a = TextArg(tokens[1]);
            auto b = a ? TextArg(tokens[2]) : std::nullopt;
            if (a && b) Emit(ComArg::ComPlace, {{*a, {}}, {*b, {}}});
        } else if (name == "select" || name == "timedselect") {
            Select(name, tokens);
        } else if (name == "choice") {
            Choice(tokens);
        } else if (name == "endselect") {
            // After this error the block is closed all the same, which avoids a second complaint
            // about an unclosed choice further down.
            if (tokens.size() != 1) Fail("endselect takes nothing");
            if (select == SelectKind::None) {
                Fail("endselect without select");
                return;
            }
            Emit(select == SelectKind::Plain ? ComArg::ComSelectEnd : ComArg::ComTimedSelectEnd,
                 {});
            select = SelectKind::None;
        } else if (name == "effect") {
            Effect(tokens);
        } else if (name == "msg") {
            Message(tokens, 1);
        } else if (name == "op") {
            RawOpcode(tokens);
        } else if (name == "declare") {
            Declare(tokens);
        } else {
            // Commands without any argument. Another one needs only an entry here, provided its
            // opcode takes no arguments in OpcodeTable.
            static const std::map<std::string, ComArg> plain = {
                {"hideitem", ComArg::ComHideItem},   {"waitmovie", ComArg::ComWaitMovie},
                {"monologue", ComArg::ComMonologue}, {"monoreset", ComArg::ComMonoReset},
                {"nameinput", ComArg::ComNameInput}, {"effectclear", ComArg::ComEffectClear},
            };
            const auto it = plain.find(name);
            if (it == plain.end()) {
                Fail("unknown command '" + name + "'");
                return;
            }
            if (tokens.size() != 1) {
                Fail(name + " takes nothing");
                return;
            }
            Emit(it->second, {});
        }
    }

    std::optional<std::vector<Arg>> Ints(const std::vector<Token>& tokens, size_t count,
                                         std::string_view usage) {
        // The command word counts as a token, hence count + 1. The count also has to equal the
        // opcode's number of arguments, since the result goes to Emit unchanged.
        if (tokens.size() != count + 1) {
            Fail("usage: " + std::string(usage));
            return std::nullopt;
        }
        std::vector<Arg> args;
        for (size_t i = 1; i <= count; ++i) {
            if (tokens[i].kind != Token::Kind::Word) {
                Fail("usage: " + std::string(usage));
                return std::nullopt;
            }
            auto v = IntArg(tokens[i].text, "argument");
            if (!v) return std::nullopt;
            args.push_back({*v, {}});
        }
        return args;
    }

    void Jump(const std::vector<Token>& tokens) {
        static constexpr std::string_view usage = "jump LABEL [if NAME ==|!=|<|<=|>|>= VALUE]";
        // Two tokens are a plain jump; six are jump, label, if, name, operator and value. The
        // operator needs blanks around it: a==1 is read as one option with the key a and the value
        // =1, which leaves four tokens and the usage message.
        if (tokens.size() != 2 && tokens.size() != 6) {
            Fail("usage: " + std::string(usage));
            return;
        }
        auto label = LabelArg(tokens[1]);
        if (!label) return;
        if (tokens.size() == 2) {
            // A jump without a condition fills the remaining places with storage 0, comparison
            // None and value 0, since the opcode has four arguments in either form.
            Emit(ComArg::ComJump, {*label, {0, {}}, {0, {}}, {0, {}}});
            return;
        }
        if (!tokens[2].IsWord("if") || tokens[4].kind != Token::Kind::Word) {
            Fail("usage: " + std::string(usage));
            return;
        }
        // The numbers are the values of Compare in Sk2.h and have to change with it.
        static const std::map<std::string, int64_t> ops = {{"<", 1},  {"<=", 2}, {"==", 3},
                                                           {"!=", 4}, {">=", 5}, {">", 6}};
        const auto op = ops.find(tokens[4].text);
        if (op == ops.end()) {
            Fail("unknown comparison '" + tokens[4].text + "'");
            return;
        }
        auto storage =
            IdArg(IdList::ValueStorage, tokens[3].text, tokens[3].kind != Token::Kind::Word);
        auto value = storage ? IntArg(tokens[5].text, "value") : std::nullopt;
        if (value) Emit(ComArg::ComJump, {*label, {*storage, {}}, {op->second, {}}, {*value, {}}});
    }

    void SetValue(const std::vector<Token>& tokens) {
        std::string nameText;
        bool quoted = false;
        std::string valueText;
        // Accepts three spellings. "set x=5" arrives as one option, "set x 5" as three tokens and
        // "set x = 5" as four with a lone = in the middle. "set x= 5" fits none of them, because
        // x= is an option with an empty value.
        if (tokens.size() == 2 && tokens[1].kind == Token::Kind::Option && !tokens[1].quoted) {
            nameText = tokens[1].text;
            valueText = tokens[1].value;
        } else if ((tokens.size() == 3 || (tokens.size() == 4 && tokens[2].IsWord("="))) &&
                   tokens[1].kind != Token::Kind::Option &&
                   tokens[1].kind != Token::Kind::Speaker &&
                   tokens.back().kind == Token::Kind::Word) {
            nameText = tokens[1].text;
            quoted = tokens[1].kind == Token::Kind::String;
            valueText = tokens.back().text;
        } else {
            Fail("usage: set NAME = VALUE");
            return;
        }
        auto value = IntArg(valueText, "value");
        if (!value) return;
        // A bare number names the storage by its id and adds nothing to the list. Quoted digits go
        // on to the name branch.
        if (!quoted && ParseInt(nameText)) {
            Emit(ComArg::ComSet, {{*ParseInt(nameText), {}}, {*value, {}}});
            return;
        }
        if (!ValidName(nameText, "valuestorage")) return;
        Emit(ComArg::ComSet, {{List(IdList::ValueStorage).IdOf(nameText), {}}, {*value, {}}});
    }

    // Choice blocks do not nest: a second opening is refused and the first stays open. The kind is
    // set only after the opening opcode has been emitted, so a select outside a label leaves no
    // block behind.
    void Select(const std::string& name, const std::vector<Token>& tokens) {
        if (select != SelectKind::None) {
            Fail("choice opened at line " + std::to_string(selectLine) + " is not closed");
            return;
        }
        if (name == "select") {
            if (tokens.size() != 1) {
                Fail("select takes nothing");
                return;
            }
            if (!Emit(ComArg::ComSelectStart, {})) return;
            select = SelectKind::Plain;
        } else {
            auto v = Ints(tokens, 1, "timedselect SECONDS");
            if (!v || !Emit(ComArg::ComTimedSelectStart, std::move(*v))) return;
            select = SelectKind::Timed;
        }
        selectLine = line;
    }

    void Choice(const std::vector<Token>& tokens) {
        std::vector<const Token*> pos;
        std::vector<Detail> details;
        // No flags are passed, so each bare word is positional and any word can serve as the
        // label.
        Split(tokens, 1, {}, pos, details);
        if (select == SelectKind::None) {
            Fail("choice outside select or timedselect");
            return;
        }
        if (!Positional(pos, 2, 2, "choice \"text\" LABEL [who=N value=N] [delay=N]")) return;
        std::optional<int64_t> who, value, delay;
        for (const Detail& d : details) {
            // Points at the variable that belongs to the key, or at nothing for an unknown key. A
            // key given twice keeps its last number.
            std::optional<int64_t>* slot = d.key == "who"     ? &who
                                           : d.key == "value" ? &value
                                           : d.key == "delay" ? &delay
                                                              : nullptr;
            if (slot == nullptr || !d.value || d.quoted) {
                Fail("choice does not take '" + d.key + "'");
                return;
            }
            *slot = IntArg(*d.value, d.key);
            if (!*slot) return;
        }
        // The text is added only after the options have parsed, and the label is looked at only if
        // the text was accepted.
        auto text = TextArg(*pos[0]);
        auto label = text ? LabelArg(*pos[1]) : std::nullopt;
        if (!label) return;
        if (select == SelectKind::Timed) {
            if (who || value) {
                Fail("a timed choice takes no who or value");
                return;
            }
            Emit(ComArg::ComTimedSelectMsg, {{*text, {}}, *label, {delay.value_or(0), {}}});
        } else if (delay) {
            Fail("delay belongs to a timed choice");
        } else if (who || value) {
            Emit(ComArg::ComSelectMsgLove,
                 {{who.value_or(0), {}}, {value.value_or(0), {}}, {*text, {}}, *label});
        } else {
            Emit(ComArg::ComSelectMsg, {{*text, {}}, *label});
        }
    }

    void Effect(const std::vector<Token>& tokens) {
        if (tokens.size() < 2 ||
            (tokens[1].kind != Token::Kind::Word && tokens[1].kind != Token::Kind::String)) {
            Fail("usage: effect NAME [param=NUMBER] [param=\"text\"] ...");
            return;
        }
        auto id = IdArg(IdList::Effect, tokens[1].text, tokens[1].kind != Token::Kind::Word);
        // The effect's opcode goes first and its parameters follow as separate opcodes in the
        // order written.
        if (!id || !Emit(ComArg::ComEffect, {{*id, {}}})) return;
        for (size_t i = 2; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.kind != Token::Kind::Option) {
                Fail("effect parameters are written param=value, got '" + t.text + "'");
                return;
            }
            if (!ValidName(t.text, "effect parameter")) return;
            // Parameter names share the id list of the effect names. If an effect and its first
            // parameter are both new to an empty list, they get 1 and 2.
            const int32_t param = List(IdList::Effect).IdOf(t.text);
            // Only a bare empty value is an error; text="" is accepted and adds an empty text.
            if (!t.quoted && t.value.empty()) {
                Fail(t.text + " needs a value");
                return;
            }
            // The value's form picks the opcode: level=5 becomes ArgShader with a number, while
            // level="5" and tone=red both become ArgText with a new text.
            const auto number = t.quoted ? std::nullopt : ParseInt(t.value);
            if (number) {
                Emit(ComArg::ArgShader, {{param, {}}, {*number, {}}});
            } else {
                Emit(ComArg::ArgText, {{param, {}}, {AddText(t.value), {}}});
            }
        }
    }

    // A message: `"text" options`, `[Speaker] "text" options` or `msg "text" options`.
    void Message(const std::vector<Token>& tokens, size_t from) {
        std::vector<const Token*> pos;
        std::vector<Detail> details;
        std::optional<std::string> speaker;
        // `from` is 1 after the word msg and 0 when the line itself starts with the text or
        // speaker, so all three forms meet here.
        if (from < tokens.size() && tokens[from].kind == Token::Kind::Speaker) {
            speaker = tokens[from].text;
            ++from;
        }
        Split(tokens, from, {"player", "noplayer", "logonly"}, pos, details);
        if (pos.size() != 1 || pos[0]->kind != Token::Kind::String) {
            Fail("a message holds one quoted text");
            return;
        }
        std::optional<std::vector<Arg>> voice, seVoice;
        bool player = false, noPlayer = false, logOnly = false;
        for (const Detail& d : details) {
            // name="Ann" is another way to write [Ann]. Both together are refused, and so is a
            // second name option, because `speaker` is already filled by then.
            if (d.key == "name" && d.value) {
                if (speaker) {
                    Fail("the speaker is given twice");
                    return;
                }
                speaker = *d.value;
            } else if ((d.key == "voice" || d.key == "sevoice") && d.value) {
                auto v = Numbers(d, 2, false);
                if (!v) return;
                (d.key == "voice" ? voice : seVoice) = std::move(v);
            } else if (d.key == "player" && !d.value) {
                player = true;
            } else if (d.key == "noplayer" && !d.value) {
                noPlayer = true;
            } else if (d.key == "logonly" && !d.value) {
                logOnly = true;
            } else {
                Fail("a message does not take '" + d.key + "'");
                return;
            }
        }
        if (player && noPlayer) {
            Fail("a message is either the player variant or the noplayer variant");
            return;
        }
        // The opcodes below have a fixed order (name, voice, player variant, log flag, sound
        // voice, text), no matter how the options were ordered on the line. `begun` records
        // whether any of them was written before the sound voice is considered.
        bool begun = false;
        if (speaker) {
            if (!ValidName(*speaker, "speaker")) return;
            begun = Emit(ComArg::ComName, {{List(IdList::Name).IdOf(*speaker), {}}});
        }
        if (voice) begun = Emit(ComArg::ComVoice, std::move(*voice));
        if (player) begun = Emit(ComArg::ComCallPlayer, {});
        if (noPlayer) begun = Emit(ComArg::ComCallNoPlayer, {});
        if (logOnly) begun = Emit(ComArg::ComVoiceTextSkip, {});
        if (seVoice) {
            // A voice played as a sound effect joins only a message that another part has begun;
            // an empty speaker begins it without changing anything.
            if (!begun) Emit(ComArg::ComName, {{0, {}}});
            Emit(ComArg::ComSeVoice, std::move(*seVoice));
        }
        Emit(ComArg::ComMessage, {{AddText(pos[0]->text), {}}});
    }

    // `op NAME numbers...` writes any opcode as it stands, for fixtures and for what the other
    // commands do not express.
    void RawOpcode(const std::vector<Token>& tokens) {
        if (tokens.size() < 2 || tokens[1].kind != Token::Kind::Word) {
            Fail("usage: op OPCODE_NAME|CODE [NUMBER...]");
            return;
        }
        ComArg code;
        // Names are tried before numbers. A numeric code needs only to fit an unsigned value of
        // the stream, so codes beyond the table are allowed, but Emit then accepts them without
        // arguments only.
        if (const OpcodeTable::Opcode* info = OpcodeTable::Find(std::string_view(tokens[1].text))) {
            code = info->code;
        } else if (auto v = ParseInt(tokens[1].text); v && VarIntWriter::FitsUnsigned(*v)) {
            code = static_cast<ComArg>(*v);
        } else {
            Fail("unknown opcode '" + tokens[1].text + "'");
            return;
        }
        std::vector<Arg> args;
        for (size_t i = 2; i < tokens.size(); ++i) {
            if (tokens[i].kind != Token::Kind::Word) {
                Fail("op takes numbers");
                return;
            }
            auto v = IntArg(tokens[i].text, "op");
            if (!v) return;
            args.push_back({*v, {}});
        }
        Emit(code, std::move(args));
    }

    // Registers names without emitting anything, so it may stand before the first label and fix
    // ids by its order. Bare digits are names here, not ids. Known names keep their id, and a
    // refused name is reported while the rest are still read.
    void Declare(const std::vector<Token>& tokens) {
        const auto list = tokens.size() >= 2 && tokens[1].kind == Token::Kind::Word
                              ? ContentFiles::FromKeyword(tokens[1].text)
                              : std::nullopt;
        // The two label lists cannot be declared, as Build derives them from the labels
        // themselves.
        if (!list || *list == IdList::Label || *list == IdList::LabelRange) {
            Fail(
                "usage: declare picture|music|sound|loopsound|movie|body|name|effect|valuestorage "
                "NAME...");
            return;
        }
        for (size_t i = 2; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.kind != Token::Kind::Word && t.kind != Token::Kind::String) {
                Fail("declare takes names");
                return;
            }
            if (ValidName(t.text, ContentFiles::Keyword(*list))) List(*list).IdOf(t.text);
        }
    }

    // --- output ---

    std::optional<CompiledScenario> Build() {
        // The last label has no successor to close it, so its text count is stamped here.
        FinishLabel();
        // Checked before the work starts and again after the labels are resolved, so encoding only
        // ever sees complete, error-free input. Errors are not cleared, so a compile that failed
        // here fails again if repeated.
        if (!errors.empty()) return std::nullopt;

        CompiledScenario out;
        // Label references.
        for (Label& label : labels) {
            for (Op& op : label.ops) {
                for (Arg& arg : op.args) {
                    if (arg.label.empty()) continue;
                    const auto it = labelIndex.find(arg.label);
                    if (it == labelIndex.end()) {
                        FailAt(op.file, op.line, "unknown label '" + arg.label + "'");
                        continue;
                    }
                    // Label ids count from 1 in order of definition, across all sources: the first
                    // label is 1, and the separator's label takes a number like any other.
                    arg.value = static_cast<int64_t>(it->second) + 1;
                }
            }
        }
        if (!errors.empty()) return std::nullopt;

        std::u32string base;
        // Decodes the given table into characters so that each keeps its position, and with it its
        // value.
        for (size_t pos = 0; pos < options.baseCharTable.size();) {
            base.push_back(platform::Utf16::Next(options.baseCharTable, pos));
        }
        CharacterTable chars(base);
        // All texts are collected and the table finished before the first is encoded, because the
        // values of new characters are settled only then. After that ValueOf cannot return -1
        // here, as each character is a line feed, in the base or newly added.
        for (const auto& text : textChars)
            chars.Collect(text);
        chars.Finish();

        std::vector<std::vector<uint8_t>> textEntries;
        textEntries.reserve(textChars.size());
        for (const auto& text : textChars) {
            std::vector<uint8_t> entry;
            for (const char32_t c : text)
                VarIntWriter::AppendUnsigned(entry, chars.ValueOf(c));
            textEntries.push_back(std::move(entry));
        }

        std::vector<std::vector<uint8_t>> scriptEntries;
        for (const Label& label : labels) {
            std::vector<uint8_t> entry;
            for (const Op& op : label.ops) {
                VarIntWriter::AppendUnsigned(entry, static_cast<int32_t>(op.code));
                const OpcodeTable::Opcode* info = OpcodeTable::Find(op.code);
                // `info` is null for a code without a table row, but Emit let such a code through
                // only without arguments, so the loop body does not run and the pointer is not
                // used.
                for (size_t i = 0; i < op.args.size(); ++i) {
                    // Narrowing keeps the number intact because Emit has already checked written
                    // arguments against the stream's range.
                    const auto v = static_cast<int32_t>(op.args[i].value);
                    if (info->args[i].kind == OpcodeTable::Kind::Unsigned) {
                        VarIntWriter::AppendUnsigned(entry, v);
                    } else {
                        VarIntWriter::AppendSigned(entry, v);
                    }
                }
                ++out.opcodeCount;
            }
            scriptEntries.push_back(std::move(entry));
        }

        try {
            out.script = ContainerWriter::Write(Decoder::Sk2::BinReader::magic,
                                                Decoder::Sk2::BinReader::tableEnd, options.version,
                                                options.creationMinutes, scriptEntries);
            out.text = ContainerWriter::Write(Decoder::TextTableReader::magic,
                                              Decoder::TextTableReader::tableEnd, options.version,
                                              options.creationMinutes, textEntries);
        } catch (const std::out_of_range&) {
            errors.push_back({files.empty() ? "" : files.back(), 0, "scenario too large"});
            return std::nullopt;
        }
        out.charTable = chars.ToUtf8();
        out.texts = texts;
        for (const IdList list : ContentFiles::AllIdLists) {
            // These two are filled below from `labels`; copying the unused name lists for them
            // would add nothing.
            if (list == IdList::Label || list == IdList::LabelRange) continue;
            out.lists[static_cast<size_t>(list)] = List(list).names;
        }
        auto& labelList = out.lists[static_cast<size_t>(IdList::Label)];
        auto& rangeList = out.lists[static_cast<size_t>(IdList::LabelRange)];
        for (const Label& label : labels) {
            // Each label gets a line here, so line number and label id agree. The range list holds
            // story labels only, as for example "intro/7", and must not be indexed by label id.
            labelList.push_back(label.name);
            if (label.story)
                rangeList.push_back(label.name + "/" + std::to_string(label.lastTextID));
        }
        return out;
    }
};

ScenarioCompiler::ScenarioCompiler() : ScenarioCompiler(Options{}) {}

ScenarioCompiler::ScenarioCompiler(Options options) : state(std::make_unique<State>()) {
    state->options = std::move(options);
}

// Defined here because State is complete only in this file, and destroying the unique_ptr needs
// the complete type.
ScenarioCompiler::~ScenarioCompiler() = default;

// Lines are numbered from 1 within each source, while labels, texts and ids carry on from the
// source before. The last label stays open too: commands at the top of a later source, ahead of
// any label of its own, are added to it.
void ScenarioCompiler::AddSource(const std::string& fileName, std::string_view text) {
    State& s = *state;
    s.files.push_back(fileName);
    s.file = static_cast<int>(s.files.size()) - 1;
    s.line = 0;
    size_t start = 0;
    // The <= lets a text that ends in a line feed yield one last empty line, and an empty text a
    // single one; AddLine ignores both.
    while (start <= text.size()) {
        const size_t lf = text.find('\n', start);
        const size_t end = lf == std::string_view::npos ? text.size() : lf;
        ++s.line;
        s.AddLine(text.substr(start, end - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    s.CloseSelect();
}

bool ScenarioCompiler::AddSourceFile(const std::filesystem::path& path) {
    const auto text = ContentFiles::ReadText(path);
    if (!text) {
        // Written to the list directly, since the file has no entry in `files` for FailAt to look
        // up. The recorded error makes Compile refuse even if the caller ignores the false result.
        state->errors.push_back({path.string(), 0, "cannot read the file"});
        return false;
    }
    AddSource(path.string(), *text);
    return true;
}

// Call this once all sources are in, since a label still to come would be reported as unknown, and
// that error would stay.
std::optional<CompiledScenario> ScenarioCompiler::Compile() {
    return state->Build();
}

// Refers to the live list, so it has to be read after Compile to include unknown labels. Later
// calls can add entries and invalidate iterators into it.
const std::vector<ScenarioCompiler::Error>& ScenarioCompiler::Errors() const {
    return state->errors;
}

}  // namespace Tellmark::Tools
