/*
 * Holds the argument layout of each opcode and the names of enumerated argument values, and
 * answers lookups in both directions. Opcodes sit in a vector ordered by code, so a lookup by code
 * is an index and a lookup by name a scan. Enumerated values sit in one flat array keyed by role.
 * Nothing changes after construction, so the returned pointers and views stay valid until the
 * program's static data is destroyed.
 */
#include "engine/script/compiler/OpcodeTable.h"

#include <vector>

namespace Tellmark::Tools {

namespace {

using Sk2Op = Base::Sk2::ComArg;
using Kind = OpcodeTable::Kind;
using Role = OpcodeTable::Role;
using Op = OpcodeTable::Opcode;
using A = OpcodeTable::Arg;

// U and S build an argument that is written as an unsigned or a signed number. The choice decides
// both the range the compiler accepts and the encoding it writes, so a value that can be negative,
// such as the layer of ArgSetZ, needs S.
constexpr A U(std::string_view n, Role r = Role::Plain) {
    return {n, Kind::Unsigned, r};
}
constexpr A S(std::string_view n, Role r = Role::Plain) {
    return {n, Kind::Signed, r};
}

// The overloads differ only in the number of arguments and set argCount to match. Args() exposes
// just that many entries; the rest of the array of four keeps its defaults. An opcode with five
// arguments would need a larger array as well as another overload.
Op Make(Sk2Op code, std::string_view name) {
    return {code, name, {}, 0};
}
Op Make(Sk2Op code, std::string_view name, A a) {
    return {code, name, {a}, 1};
}
Op Make(Sk2Op code, std::string_view name, A a, A b) {
    return {code, name, {a, b}, 2};
}
Op Make(Sk2Op code, std::string_view name, A a, A b, A c) {
    return {code, name, {a, b, c}, 3};
}
Op Make(Sk2Op code, std::string_view name, A a, A b, A c, A d) {
    return {code, name, {a, b, c, d}, 4};
}

// Built on the first call and shared from then on. Rows must follow the opcode values from 1
// upwards without a gap, because Find takes row code - 1: ComBg has code 2 and sits at index 1. A
// row inserted or left out would shift every later opcode to the wrong layout. The argument order
// within a row is the order in the stream.
const std::vector<Op>& Table() {
    static const std::vector<Op> table = {
        Make(Sk2Op::ComAlphaMovie, "ComAlphaMovie", U("movieID", Role::Movie)),
        Make(Sk2Op::ComBg, "ComBg", U("pictureID", Role::Picture)),
        Make(Sk2Op::ComBg2, "ComBg2", U("pictureID", Role::Picture)),
        Make(Sk2Op::ComBgm, "ComBgm", U("musicID", Role::Music)),
        Make(Sk2Op::ComCallPlayer, "ComCallPlayer"),
        Make(Sk2Op::ComCallNoPlayer, "ComCallNoPlayer"),
        Make(Sk2Op::ComCast, "ComCast", U("bodyID", Role::Body)),
        Make(Sk2Op::ComJump, "ComJump", U("labelID", Role::Label), U("storageID", Role::Storage),
             U("compare", Role::Compare), S("value")),
        Make(Sk2Op::ComMask, "ComMask", U("pattern", Role::AdvMask)),
        Make(Sk2Op::ComMessage, "ComMessage", U("textID", Role::Text)),
        Make(Sk2Op::ComMonologue, "ComMonologue"),
        Make(Sk2Op::ComMonoReset, "ComMonoReset"),
        Make(Sk2Op::ComMonoRows, "ComMonoRows", S("rows"), S("offsetY")),
        Make(Sk2Op::ComMonoHAlign, "ComMonoHAlign", U("align", Role::MsgAlign)),
        Make(Sk2Op::ComMovie, "ComMovie", U("movieID", Role::Movie)),
        Make(Sk2Op::ComMsgOff, "ComMsgOff", S("frame")),
        Make(Sk2Op::ComName, "ComName", U("nameID", Role::Name)),
        Make(Sk2Op::ComPlace, "ComPlace", U("textID_1", Role::Text), U("textID_2", Role::Text)),
        Make(Sk2Op::ComSe, "ComSe", U("soundID", Role::Sound)),
        Make(Sk2Op::ComSelectEnd, "ComSelectEnd"),
        Make(Sk2Op::ComSelectMsg, "ComSelectMsg", U("textID", Role::Text),
             U("labelID", Role::Label)),
        Make(Sk2Op::ComSelectStart, "ComSelectStart"),
        Make(Sk2Op::ComSeLoop, "ComSeLoop", U("loopSoundID", Role::LoopSound)),
        Make(Sk2Op::ComSet, "ComSet", U("storageID", Role::Storage), S("value")),
        Make(Sk2Op::ComSeVoice, "ComSeVoice", U("personNo"), U("voiceNo")),
        Make(Sk2Op::ComVoice, "ComVoice", U("personNo"), U("voiceNo")),
        Make(Sk2Op::ComWait, "ComWait", S("frame")),
        Make(Sk2Op::ComWaitAnim, "ComWaitAnim"),
        Make(Sk2Op::ComWaitMovie, "ComWaitMovie"),
        Make(Sk2Op::ArgAlpha, "ArgAlpha", S("value")),
        Make(Sk2Op::ArgCenter, "ArgCenter", S("x"), S("y")),
        Make(Sk2Op::ArgCutIn, "ArgCutIn"),
        Make(Sk2Op::ArgCutOut, "ArgCutOut"),
        Make(Sk2Op::ArgEffect, "ArgEffect", U("effect", Role::DrawEffect)),
        Make(Sk2Op::ArgFace, "ArgFace", S("number")),
        Make(Sk2Op::ArgFrame, "ArgFrame", S("frame")),
        Make(Sk2Op::ArgFadeOut, "ArgFadeOut"),
        Make(Sk2Op::ArgFadeIn, "ArgFadeIn"),
        Make(Sk2Op::ArgMoveX, "ArgMoveX", S("value"), S("frame"), U("anim", Role::MoveAnim)),
        Make(Sk2Op::ArgMoveY, "ArgMoveY", S("value"), S("frame"), U("anim", Role::MoveAnim)),
        Make(Sk2Op::ArgNoClear, "ArgNoClear"),
        Make(Sk2Op::ArgNoWait, "ArgNoWait"),
        Make(Sk2Op::ArgPos, "ArgPos", S("x"), S("y")),
        Make(Sk2Op::ArgRgb, "ArgRgb", S("r"), S("g"), S("b")),
        Make(Sk2Op::ArgScale, "ArgScale", S("value"), S("frame"), U("anim", Role::MoveAnim)),
        Make(Sk2Op::ArgSetZ, "ArgSetZ", S("z", Role::Z)),
        Make(Sk2Op::ArgStop, "ArgStop"),
        Make(Sk2Op::ArgVibeX, "ArgVibeX", S("level"), S("frame")),
        Make(Sk2Op::ArgVibeY, "ArgVibeY", S("level"), S("frame")),
        Make(Sk2Op::ArgVolume, "ArgVolume", S("value")),
        Make(Sk2Op::ComUniqExtra, "ComUniqExtra", U("no")),
        Make(Sk2Op::ComTimedSelectEnd, "ComTimedSelectEnd"),
        Make(Sk2Op::ComTimedSelectMsg, "ComTimedSelectMsg", U("textID", Role::Text),
             U("labelID", Role::Label), U("delay")),
        Make(Sk2Op::ComTimedSelectStart, "ComTimedSelectStart", U("timeLimit")),
        Make(Sk2Op::ComItem, "ComItem", U("pictureID", Role::Picture), U("textID", Role::Text)),
        Make(Sk2Op::ComHideItem, "ComHideItem"),
        Make(Sk2Op::ComAchievement, "ComAchievement", U("achieveID"), U("stringID")),
        Make(Sk2Op::ComGlossary, "ComGlossary", U("glossID"), U("stringID")),
        Make(Sk2Op::ComSelectMsgLove, "ComSelectMsgLove", S("who"), S("value"),
             U("textID", Role::Text), U("labelID", Role::Label)),
        Make(Sk2Op::ComPhoneShow, "ComPhoneShow"),
        Make(Sk2Op::ComPhoneDismiss, "ComPhoneDismiss"),
        Make(Sk2Op::ComPhoneMe, "ComPhoneMe", S("me")),
        Make(Sk2Op::SwitchView, "SwitchView"),
        Make(Sk2Op::ComWindowStyle, "ComWindowStyle", U("style")),
        Make(Sk2Op::ComEffect, "ComEffect", U("effectID", Role::Effect)),
        Make(Sk2Op::ComEffectClear, "ComEffectClear"),
        Make(Sk2Op::ArgShader, "ArgShader", U("effectID", Role::Effect), S("value")),
        Make(Sk2Op::ArgEmo, "ArgEmo", U("emotion", Role::EmotionMode)),
        Make(Sk2Op::ArgParts, "ArgParts", U("bodyID", Role::Body)),
        Make(Sk2Op::ArgText, "ArgText", U("effectID", Role::Effect), U("textID", Role::Text)),
        Make(Sk2Op::ComVoiceTextSkip, "ComVoiceTextSkip"),
        Make(Sk2Op::ComNameInput, "ComNameInput"),
    };
    return table;
}

// One named value. The role is part of the key because names and numbers repeat between
// enumerations: "None" is a member of both Compare and DrawEffect, and 0 occurs under several
// roles.
struct EnumMember {
    Role role;
    int32_t value;
    std::string_view name;
};

// The numbers repeat those of the enums in Sk2.h by hand, so a change there has to be made here
// too. EmotionMode lists single flags only; a combination such as 3 has no row, and EnumName
// returns an empty view for it.
constexpr EnumMember kEnums[] = {
    {Role::Compare, 0, "None"},
    {Role::Compare, 1, "Less"},
    {Role::Compare, 2, "LessEqual"},
    {Role::Compare, 3, "Equal"},
    {Role::Compare, 4, "NotEqual"},
    {Role::Compare, 5, "GreaterEqual"},
    {Role::Compare, 6, "Greater"},
    {Role::AdvMask, 0, "Undefined"},
    {Role::AdvMask, 1, "Blackleft"},
    {Role::AdvMask, 2, "Blackright"},
    {Role::AdvMask, 3, "Blackup"},
    {Role::AdvMask, 4, "Blackdown"},
    {Role::AdvMask, 5, "Black"},
    {Role::AdvMask, 6, "White"},
    {Role::AdvMask, 7, "Red"},
    {Role::AdvMask, 8, "Blood"},
    {Role::MsgAlign, 0, "Left"},
    {Role::MsgAlign, 1, "Center"},
    {Role::MsgAlign, 2, "Right"},
    {Role::DrawEffect, 0, "None"},
    {Role::DrawEffect, 1, "Monotone"},
    {Role::DrawEffect, 2, "Sepia"},
    {Role::DrawEffect, 3, "Monofade"},
    {Role::MoveAnim, 0, "Undefined"},
    {Role::MoveAnim, 1, "Equal"},
    {Role::MoveAnim, 2, "Rapidslow"},
    {Role::MoveAnim, 3, "Slow"},
    {Role::Z, -1, "Front"},
    {Role::Z, 0, "Middle"},
    {Role::Z, 1, "Back"},
    {Role::EmotionMode, 0, "Normal"},
    {Role::EmotionMode, 1, "KeepEyesClose"},
    {Role::EmotionMode, 2, "KeepMouthClose"},
    {Role::EmotionMode, 4, "KeepMouthOpen"},
    {Role::EmotionMode, 8, "KeepTalking"},
};

}  // namespace

const OpcodeTable::Opcode* OpcodeTable::Find(Base::Sk2::ComArg code) {
    const auto value = static_cast<int32_t>(code);
    const auto& table = Table();
    // Checked before the index is formed, as value - 1 would wrap to a huge size_t for 0 or a
    // negative code. With 72 rows, 1 and 72 are the outermost codes that pass and 73 gives null.
    if (value < 1 || value > static_cast<int32_t>(table.size())) return nullptr;
    return &table[static_cast<size_t>(value - 1)];
}

// Compares the whole name with its case, so "ComBg" is found and "combg" is not. Null tells the
// caller to try another reading, as the op command does when it goes on to parse a number.
const OpcodeTable::Opcode* OpcodeTable::Find(std::string_view name) {
    for (const Op& op : Table()) {
        if (op.name == name) return &op;
    }
    return nullptr;
}

std::string_view OpcodeTable::EnumName(Role role, int32_t value) {
    for (const EnumMember& m : kEnums) {
        if (m.role == role && m.value == value) return m.name;
    }
    return {};
}

// Matches the member name exactly, case included. An optional is needed because no number is free
// to mean "not found": 0 is a member of each role listed, and -1 is Front.
std::optional<int32_t> OpcodeTable::EnumValue(Role role, std::string_view name) {
    for (const EnumMember& m : kEnums) {
        if (m.role == role && m.name == name) return m.value;
    }
    return std::nullopt;
}

}  // namespace Tellmark::Tools
