/*
 * Lists the labels, opcodes, arguments and texts of a compiled scenario by running the script
 * reader with a receiver that prints instead of playing. DumpFolder loads the id lists, the text
 * table and the script, then DumpScript steps the reader through the script. For an opcode it
 * knows, the reader first calls BeforeReceiveCommand, which writes position and name, and then a
 * typed callback, whose values Args adds to the same line through FormatArg. They share one output
 * string, which grows by appending, apart from the newline that Args takes back. SetLists and
 * SetTexts have to come before DumpScript for names and texts to appear.
 */
#include "engine/script/compiler/ScriptDumper.h"

#include <chrono>
#include <cstdio>
#include <optional>

namespace Tellmark::Tools {

namespace {

using Base::Sk2::ComArg;
using Role = OpcodeTable::Role;
namespace Sk2 = Base::Sk2;

// Tells FormatArg which id list holds the name for an argument of this role. Text is not among the
// cases because its ids are looked up in the text table; a role without a list gives nothing, and
// its value stays a bare number.
std::optional<ContentFiles::IdList> ListOf(Role role) {
    switch (role) {
        case Role::Label:
            return ContentFiles::IdList::Label;
        case Role::Picture:
            return ContentFiles::IdList::Picture;
        case Role::Music:
            return ContentFiles::IdList::Music;
        case Role::Sound:
            return ContentFiles::IdList::Sound;
        case Role::LoopSound:
            return ContentFiles::IdList::LoopSound;
        case Role::Movie:
            return ContentFiles::IdList::Movie;
        case Role::Body:
            return ContentFiles::IdList::Body;
        case Role::Name:
            return ContentFiles::IdList::Name;
        case Role::Effect:
            return ContentFiles::IdList::Effect;
        case Role::Storage:
            return ContentFiles::IdList::ValueStorage;
        default:
            return std::nullopt;
    }
}

// Roles whose values FormatArg shows by name in place of the number. A role left out here is
// printed as a number even if OpcodeTable::EnumName knows its values.
bool IsEnum(Role role) {
    return role == Role::Compare || role == Role::AdvMask || role == Role::MsgAlign ||
           role == Role::DrawEffect || role == Role::MoveAnim || role == Role::Z ||
           role == Role::EmotionMode;
}

// Receives what the reader decodes and writes one line per opcode.
class DumpPrinter final : public Sk2::ICommandReceiver {
public:
    // Both references are kept, so the dumper and the output string must outlive the printer.
    // DumpScript meets this by making the printer a local.
    DumpPrinter(const ScriptDumper& dumper, std::string& out) : dumper(dumper), out(out) {}

    // Offset at which the opcode being decoded starts. DumpScript sets it before each Next(),
    // because the reader's ptr has moved past the opcode number by the time a callback runs.
    int32_t at = 0;

    // The reader calls this before it reads any argument, so an opcode whose arguments fail to
    // decode is still listed by name above the error. The newline is written at once because no
    // second callback follows for an opcode number the reader does not handle.
    void BeforeReceiveCommand(ComArg command) override {
        current = command;
        out += "  " + std::to_string(at) + " ";
        if (const OpcodeTable::Opcode* info = OpcodeTable::Find(command)) {
            out += info->name;
        } else if (command == ComArg::None) {
            out += "None";
        } else {
            out += "Unknown(" + std::to_string(static_cast<int32_t>(command)) + ")";
        }
        out += '\n';
    }

    // The callbacks from here on hand Args their opcode and their values. The values must stand in
    // the order of the opcode's argument entries in OpcodeTable, because Args pairs them by
    // position; two swapped values would be printed under each other's names.
    void ComAchievement(int32_t a, int32_t b) override { Args(ComArg::ComAchievement, {a, b}); }
    void ComAlphaMovie(int32_t a) override { Args(ComArg::ComAlphaMovie, {a}); }
    void ComBg(int32_t a) override { Args(ComArg::ComBg, {a}); }
    void ComBg2(int32_t a) override { Args(ComArg::ComBg2, {a}); }
    void ComBgm(int32_t a) override { Args(ComArg::ComBgm, {a}); }
    void ComCallPlayer() override { Args(ComArg::ComCallPlayer, {}); }
    void ComCallNoPlayer() override { Args(ComArg::ComCallNoPlayer, {}); }
    void ComCast(int32_t a) override { Args(ComArg::ComCast, {a}); }
    void ComEffect(int32_t a) override { Args(ComArg::ComEffect, {a}); }
    void ComEffectClear() override { Args(ComArg::ComEffectClear, {}); }
    void ComGlossary(int32_t a, int32_t b) override { Args(ComArg::ComGlossary, {a, b}); }
    void ComItem(int32_t a, int32_t b) override { Args(ComArg::ComItem, {a, b}); }
    void ComHideItem() override { Args(ComArg::ComHideItem, {}); }
    // Enumerated values are cast back to numbers here and in the other callbacks that take them,
    // since Args handles plain integers and FormatArg finds the name again from the argument's
    // role.
    void ComJump(int32_t a, int32_t b, Sk2::Compare c, int32_t d) override {
        Args(ComArg::ComJump, {a, b, static_cast<int32_t>(c), d});
    }
    void ComMask(Sk2::AdvMask a) override { Args(ComArg::ComMask, {static_cast<int32_t>(a)}); }
    void ComMessage(int32_t a) override { Args(ComArg::ComMessage, {a}); }
    void ComMonologue() override { Args(ComArg::ComMonologue, {}); }
    void ComMonoReset() override { Args(ComArg::ComMonoReset, {}); }
    void ComMonoRows(int32_t a, int32_t b) override { Args(ComArg::ComMonoRows, {a, b}); }
    void ComMonoHAlign(Sk2::MsgAlign a) override {
        Args(ComArg::ComMonoHAlign, {static_cast<int32_t>(a)});
    }
    void ComMovie(int32_t a) override { Args(ComArg::ComMovie, {a}); }
    void ComMsgOff(int32_t a) override { Args(ComArg::ComMsgOff, {a}); }
    void ComName(int32_t a) override { Args(ComArg::ComName, {a}); }
    void ComNameInput() override { Args(ComArg::ComNameInput, {}); }
    void ComPlace(int32_t a, int32_t b) override { Args(ComArg::ComPlace, {a, b}); }
    void ComPhoneShow() override { Args(ComArg::ComPhoneShow, {}); }
    void ComPhoneDismiss() override { Args(ComArg::ComPhoneDismiss, {}); }
    void ComPhoneMe(int32_t a) override { Args(ComArg::ComPhoneMe, {a}); }
    void ComSe(int32_t a) override { Args(ComArg::ComSe, {a}); }
    void ComSelectEnd() override { Args(ComArg::ComSelectEnd, {}); }
    void ComSelectMsg(int32_t a, int32_t b) override { Args(ComArg::ComSelectMsg, {a, b}); }
    void ComSelectMsgLove(int32_t a, int32_t b, int32_t c, int32_t d) override {
        Args(ComArg::ComSelectMsgLove, {a, b, c, d});
    }
    void ComSelectStart() override { Args(ComArg::ComSelectStart, {}); }
    void ComTimedSelectEnd() override { Args(ComArg::ComTimedSelectEnd, {}); }
    void ComTimedSelectMsg(int32_t a, int32_t b, int32_t c) override {
        Args(ComArg::ComTimedSelectMsg, {a, b, c});
    }
    void ComTimedSelectStart(int32_t a) override { Args(ComArg::ComTimedSelectStart, {a}); }
    void ComSeLoop(int32_t a) override { Args(ComArg::ComSeLoop, {a}); }
    void ComSet(int32_t a, int32_t b) override { Args(ComArg::ComSet, {a, b}); }
    void ComSeVoice(int32_t a, int32_t b) override { Args(ComArg::ComSeVoice, {a, b}); }
    // The enumerator has no Com prefix although the callback does. It must equal the value the
    // reader announced, or Args marks the line as a mismatch.
    void ComSwitchView() override { Args(ComArg::SwitchView, {}); }
    void ComVoice(int32_t a, int32_t b) override { Args(ComArg::ComVoice, {a, b}); }
    void ComVoiceTextSkip() override { Args(ComArg::ComVoiceTextSkip, {}); }
    void ComUniqExtra(int32_t a) override { Args(ComArg::ComUniqExtra, {a}); }
    void ComWindowStyle(int32_t a) override { Args(ComArg::ComWindowStyle, {a}); }
    void ComWait(int32_t a) override { Args(ComArg::ComWait, {a}); }
    void ComWaitAnim() override { Args(ComArg::ComWaitAnim, {}); }
    void ComWaitMovie() override { Args(ComArg::ComWaitMovie, {}); }
    void ArgAlpha(int32_t a) override { Args(ComArg::ArgAlpha, {a}); }
    void ArgCenter(int32_t a, int32_t b) override { Args(ComArg::ArgCenter, {a, b}); }
    void ArgCutIn() override { Args(ComArg::ArgCutIn, {}); }
    void ArgCutOut() override { Args(ComArg::ArgCutOut, {}); }
    void ArgEffect(Sk2::DrawEffect a) override {
        Args(ComArg::ArgEffect, {static_cast<int32_t>(a)});
    }
    // Callback and enumerator differ in name here too: ArgEmotion belongs to ArgEmo.
    void ArgEmotion(Sk2::EmotionMode a) override {
        Args(ComArg::ArgEmo, {static_cast<int32_t>(a)});
    }
    void ArgFace(int32_t a) override { Args(ComArg::ArgFace, {a}); }
    void ArgFrame(int32_t a) override { Args(ComArg::ArgFrame, {a}); }
    void ArgFadeOut() override { Args(ComArg::ArgFadeOut, {}); }
    void ArgFadeIn() override { Args(ComArg::ArgFadeIn, {}); }
    void ArgMoveX(int32_t a, int32_t b, Sk2::MoveAnim c) override {
        Args(ComArg::ArgMoveX, {a, b, static_cast<int32_t>(c)});
    }
    void ArgMoveY(int32_t a, int32_t b, Sk2::MoveAnim c) override {
        Args(ComArg::ArgMoveY, {a, b, static_cast<int32_t>(c)});
    }
    void ArgNoClear() override { Args(ComArg::ArgNoClear, {}); }
    void ArgNoWait() override { Args(ComArg::ArgNoWait, {}); }
    void ArgParts(int32_t a) override { Args(ComArg::ArgParts, {a}); }
    void ArgPos(int32_t a, int32_t b) override { Args(ComArg::ArgPos, {a, b}); }
    void ArgRgb(int32_t a, int32_t b, int32_t c) override { Args(ComArg::ArgRgb, {a, b, c}); }
    void ArgScale(int32_t a, int32_t b, Sk2::MoveAnim c) override {
        Args(ComArg::ArgScale, {a, b, static_cast<int32_t>(c)});
    }
    void ArgSetZ(Sk2::Z a) override { Args(ComArg::ArgSetZ, {static_cast<int32_t>(a)}); }
    void ArgShader(int32_t a, int32_t b) override { Args(ComArg::ArgShader, {a, b}); }
    void ArgStop() override { Args(ComArg::ArgStop, {}); }
    void ArgText(int32_t a, int32_t b) override { Args(ComArg::ArgText, {a, b}); }
    void ArgVibeX(int32_t a, int32_t b) override { Args(ComArg::ArgVibeX, {a, b}); }
    void ArgVibeY(int32_t a, int32_t b) override { Args(ComArg::ArgVibeY, {a, b}); }
    void ArgVolume(int32_t a) override { Args(ComArg::ArgVolume, {a}); }

private:
    // Completes the line that BeforeReceiveCommand began. The operation needs an entry in
    // OpcodeTable with at least as many arguments as there are values, because the entry is
    // indexed directly. With no values the newline is taken off and put back, and the line stays
    // as it was.
    void Args(ComArg operation, std::initializer_list<int32_t> values) {
        // The line ends with the newline that BeforeReceiveCommand wrote.
        out.pop_back();
        // The reader announced one opcode and then called the method of another, so its switch and
        // the callbacks above disagree. The arguments are then named after the method that was
        // called.
        if (operation != current) out += " (delivered as another opcode!)";
        const OpcodeTable::Opcode* info = OpcodeTable::Find(operation);
        size_t i = 0;
        for (const int32_t v : values) {
            out += ' ';
            out += dumper.FormatArg(info->args[i++], v);
        }
        out += '\n';
    }

    const ScriptDumper& dumper;
    std::string& out;
    // The opcode last announced, kept for the comparison in Args.
    ComArg current = ComArg::None;
};

}  // namespace

// Escapes just the newline, the quote and the backslash, so a text stays on one line and its end
// can be told from a quote inside it. Other bytes are copied unchanged, which keeps multi-byte
// UTF-8 characters whole, as none of their bytes equals one of these three.
std::string ScriptDumper::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

std::string ScriptDumper::FormatTime(Decoder::BinaryDataReader::Minutes time) {
    using namespace std::chrono;
    // floor rounds toward the earlier day, also for times before 1970, so the rest passed to
    // hh_mm_ss is never negative. 2018-01-02 03:04 splits into the day 2018-01-02 and 184 minutes,
    // printed as 03:04.
    const auto day = floor<days>(time);
    const year_month_day ymd{day};
    const hh_mm_ss hms{time - day};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d UTC", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()));
    return buf;
}

// Tries an enumerated name first, then falls back to the number; for other roles the number comes
// first and a text or list name follows it. A value without a name still shows as a number, so odd
// data stays visible in the listing.
std::string ScriptDumper::FormatArg(const OpcodeTable::Arg& arg, int32_t value) const {
    std::string out(arg.name);
    out += '=';
    if (IsEnum(arg.role)) {
        std::string_view name = OpcodeTable::EnumName(arg.role, value);
        if (!name.empty()) {
            out += name;
            return out;
        }
        // Emotion modes are bit flags, and a combination without a name of its own is spelled out
        // from its bits. Only 1 to 15 qualifies: 5 is bits 1 and 4, so their two names are joined
        // with a plus sign. Zero, negative numbers and anything with a higher bit drop through to
        // the plain number.
        if (arg.role == Role::EmotionMode && value > 0 && (value & ~15) == 0) {
            bool first = true;
            for (int32_t bit = 1; bit <= 8; bit <<= 1) {
                if ((value & bit) == 0) continue;
                if (!first) out += '+';
                out += OpcodeTable::EnumName(arg.role, bit);
                first = false;
            }
            return out;
        }
        out += std::to_string(value);
        return out;
    }
    out += std::to_string(value);
    // Ids count from 1, so zero and negative values stand for no entry. Returning here also keeps
    // the index value - 1 below from going under zero.
    if (value < 1) return out;
    // Without a text table a text id falls to the else branch, where ListOf has no list for it,
    // and just the number remains.
    if (arg.role == Role::Text && texts != nullptr) {
        try {
            out += ' ';
            out += Quote(texts->GetText(value).value_or(""));
        } catch (const std::exception& e) {
            // An unreadable text is noted inside the argument, and the listing goes on. Quote has
            // added nothing by then, so the note follows the space directly.
            out += std::string("<") + e.what() + ">";
        }
    } else if (const auto list = ListOf(arg.role)) {
        const auto& names = lists[static_cast<size_t>(*list)];
        // An empty list means that its names were not loaded, so nothing is added. With names
        // loaded, id 3 shows names[2], and an id past the end shows a question mark.
        if (!names.empty()) {
            out += " (";
            out += static_cast<size_t>(value) <= names.size()
                       ? names[static_cast<size_t>(value) - 1]
                       : "?";
            out += ')';
        }
    }
    return out;
}

bool ScriptDumper::DumpScript(Decoder::Sk2::BinReader& reader, std::string& out) {
    const auto& labels = lists[static_cast<size_t>(ContentFiles::IdList::Label)];
    out += "script: version " + std::to_string(reader.Version) + ", created " +
           FormatTime(reader.CreationTime) + ", " + std::to_string(reader.Length()) + " labels, " +
           std::to_string(reader.data.size()) + " bytes\n";
    // Ids are one higher than the table index: table[0] is label 1, named by labels[0]. A label
    // beyond the end of the name list is printed without a name. The two numbers of an entry are
    // its start offset and its length in bytes.
    auto printLabel = [&](size_t i) {
        out += "label " + std::to_string(i + 1);
        if (i < labels.size()) out += " *" + labels[i];
        out += " at " + std::to_string(reader.table[i][0]) + ", " +
               std::to_string(reader.table[i][1]) + " bytes\n";
    };

    DumpPrinter printer(*this, out);
    // The caller's receiver is put back after the loop, since the printer is a local and the
    // reader must not keep a pointer to it.
    Base::Sk2::ICommandReceiver* previous = reader.Receiver;
    reader.Receiver = &printer;
    // The listing starts at the beginning of the script wherever the reader stood before; the
    // reset at the end leaves the reader rewound for its next user.
    reader.ResetPosition();
    bool ok = true;
    size_t next = 0;
    // Labels due at the current offset are printed before the opcode there is decoded. With
    // entries at 0 and 10, label 1 precedes the first opcode and label 2 the one at 10. Several
    // entries with one offset come out together, and as only the next entry is compared, labels
    // always appear in id order.
    while (true) {
        // An entry that an opcode straddles is announced behind that opcode.
        while (next < reader.table.size() && reader.table[next][0] <= reader.ptr)
            printLabel(next++);
        printer.at = reader.ptr;
        try {
            if (!reader.Next()) break;
        } catch (const std::exception& e) {
            // Gives the start of the opcode, not the place where the read failed. Decoding stops
            // because the length of a broken opcode is unknown, and so is the start of the next
            // one.
            out += "error at " + std::to_string(printer.at) + ": " + e.what() + "\n";
            ok = false;
            break;
        }
    }
    // Entries past the point where decoding stopped have not been announced yet. They are listed
    // here so that each label in the table appears once, also after an error.
    while (next < reader.table.size())
        printLabel(next++);
    reader.Receiver = previous;
    reader.ResetPosition();
    return ok;
}

bool ScriptDumper::DumpTexts(Decoder::TextTableReader& table, std::string& out) {
    out += "texts: " + std::to_string(table.Length()) + "\n";
    // Text ids run from 1 up to and including Length().
    for (int32_t id = 1; id <= table.Length(); ++id) {
        try {
            out += "  " + std::to_string(id) + " " + Quote(*table.GetText(id)) + "\n";
        } catch (const std::exception& e) {
            // The line is built completely before it is appended, so a text that throws leaves no
            // partial line ahead of this message.
            out += "error in text " + std::to_string(id) + ": " + e.what() + "\n";
            return false;
        }
    }
    return true;
}

bool ScriptDumper::DumpFolder(const std::filesystem::path& dir, std::string& out, bool withScript,
                              bool withTexts) {
    // The dumper holds only a pointer to the table declared below, so the table has to stay alive
    // until DumpScript has returned.
    ScriptDumper dumper;
    Lists lists;
    for (const auto list : ContentFiles::AllIdLists) {
        // A list that cannot be read stays an empty vector in its slot, which FormatArg takes as
        // names not loaded.
        if (const auto text =
                ContentFiles::ReadText(dir / std::string(ContentFiles::FileName(list)))) {
            lists[static_cast<size_t>(list)] = ContentFiles::SplitLines(*text);
        }
    }
    dumper.SetLists(std::move(lists));

    Decoder::TextTableReader table;
    bool haveTexts = false;
    auto textBytes = ContentFiles::ReadBytes(dir / std::string(ContentFiles::TextFile));
    auto charTable = ContentFiles::ReadText(dir / std::string(ContentFiles::CharTableFile));
    // Decoding texts takes both files, so one without the other counts as no text table. They are
    // loaded even when withTexts is false, because the script listing shows texts beside their
    // ids.
    const bool textFilesRead = textBytes && charTable;
    if (textFilesRead) {
        haveTexts = table.Ready(std::move(*textBytes), std::move(*charTable));
        if (!haveTexts) out += "text table: not a text table file\n";
        if (haveTexts) dumper.SetTexts(&table);
    }

    bool ok = true;
    if (withScript) {
        auto scriptBytes = ContentFiles::ReadBytes(dir / std::string(ContentFiles::ScriptFile));
        Decoder::Sk2::BinReader reader;
        if (!scriptBytes) {
            out += "script: cannot read " + (dir / std::string(ContentFiles::ScriptFile)).string() +
                   "\n";
            // Returns before the texts, so a script that was asked for and cannot be loaded also
            // leaves out the text listing. A script that loads but breaks off during decoding does
            // not: its result is kept in ok and the texts follow.
            return false;
        }
        if (!reader.Ready(std::move(*scriptBytes))) {
            out += "script: not a script file (magic, table-end marker or header size)\n";
            return false;
        }
        ok = dumper.DumpScript(reader, out);
    }
    if (withTexts) {
        if (haveTexts) {
            // DumpTexts stands on the left so that it runs even when the script listing has
            // failed; the other way round, && would skip it.
            ok = DumpTexts(table, out) && ok;
        } else if (!textFilesRead) {
            // A table that Ready() turned down was already reported above, so this line is kept
            // for files that could not be read.
            out += "texts: none (no text table or no character table)\n";
        }
    }
    return ok;
}

}  // namespace Tellmark::Tools
