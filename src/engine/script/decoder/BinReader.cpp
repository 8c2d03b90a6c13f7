/*
 * Decodes the script's byte stream one opcode per call and passes it to the receiver as a typed
 * callback. Next takes the opcode number at ptr, announces it with BeforeReceiveCommand, reads the
 * arguments and then calls the method that belongs to the opcode. The position ptr carries over
 * from call to call, and Jump moves it to the start of a table entry. The stream is read without
 * any argument count or length, so the reads in a case are the definition of that opcode's layout:
 * a missing, extra or reordered read shifts everything decoded after it. A receiver has to be set
 * before opcodes can be read.
 */
#include "engine/script/decoder/BinReader.h"

#include <stdexcept>

#include "engine/script/decoder/Sk2.h"

namespace Tellmark::Decoder::Sk2 {

// Decodes one opcode with its arguments. Returns false only when ptr lies outside the data, which
// is the normal end of the script and also the result for empty data. Problems in between arrive
// as exceptions; ptr may then stand in the middle of the opcode, so the caller cannot simply carry
// on from there.
bool BinReader::Next() {
    if (ptr < 0 || static_cast<size_t>(ptr) >= data.size()) return false;
    // Tested after the end of the data, so a finished or empty script returns false even without a
    // receiver, and before the first read, so ptr has not moved when this throws.
    if (Receiver == nullptr) throw std::logic_error("script reader: no receiver set");
    Base::Sk2::ICommandReceiver& receiver = *Receiver;
    // The cast accepts any number, including ones without an enumerator. Those are still announced
    // to the receiver and then end in the default case.
    const auto command = static_cast<Base::Sk2::ComArg>(ReadUnsigned());
    // Comes before the argument reads so that the receiver knows which opcode is at hand even if
    // one of those reads throws. The typed callback follows only once all arguments have been read
    // and converted.
    receiver.BeforeReceiveCommand(command);
    // Arguments go into locals first because the order of the reads is the order of the stream,
    // and the order in which call arguments are evaluated is not.
    switch (command) {
        case Base::Sk2::ComArg::ComAlphaMovie: {
            const int32_t movieID = ReadUnsigned();
            receiver.ComAlphaMovie(movieID);
            break;
        }
        case Base::Sk2::ComArg::ComBg: {
            const int32_t pictureID = ReadUnsigned();
            receiver.ComBg(pictureID);
            break;
        }
        case Base::Sk2::ComArg::ComBg2: {
            const int32_t pictureID = ReadUnsigned();
            receiver.ComBg2(pictureID);
            break;
        }
        case Base::Sk2::ComArg::ComBgm: {
            const int32_t musicID = ReadUnsigned();
            receiver.ComBgm(musicID);
            break;
        }
        // Opcodes without arguments read nothing more: ptr already stands at the next opcode when
        // the callback runs.
        case Base::Sk2::ComArg::ComCallPlayer:
            receiver.ComCallPlayer();
            break;
        case Base::Sk2::ComArg::ComCallNoPlayer:
            receiver.ComCallNoPlayer();
            break;
        case Base::Sk2::ComArg::ComCast: {
            const int32_t bodyID = ReadUnsigned();
            receiver.ComCast(bodyID);
            break;
        }
        // Next does not follow the jump or test the condition. It passes both on and leaves ptr
        // behind the arguments, so going to the label takes a call of Jump.
        case Base::Sk2::ComArg::ComJump: {
            const int32_t labelID = ReadUnsigned();
            const int32_t storageID = ReadUnsigned();
            const auto compare = ToCompare(ReadUnsigned());
            // Ids are read unsigned and quantities that may be negative signed, and the two
            // encodings differ. As VarIntWriter writes them, the single byte 0x7F is 127 unsigned
            // but -1 signed, so the kind of read must match the kind of write.
            const int32_t value = ReadSigned();
            receiver.ComJump(labelID, storageID, compare, value);
            break;
        }
        case Base::Sk2::ComArg::ComMask: {
            // Converted before the callback, as are the comparison, alignment, draw effect and
            // animation values, so the receiver gets the enumerated type and not a raw number.
            const auto pattern = ToAdvMask(ReadUnsigned());
            receiver.ComMask(pattern);
            break;
        }
        case Base::Sk2::ComArg::ComMessage: {
            const int32_t textID = ReadUnsigned();
            receiver.ComMessage(textID);
            break;
        }
        case Base::Sk2::ComArg::ComMonologue:
            receiver.ComMonologue();
            break;
        case Base::Sk2::ComArg::ComMonoReset:
            receiver.ComMonoReset();
            break;
        // Both values are signed, so the offset can be negative.
        case Base::Sk2::ComArg::ComMonoRows: {
            const int32_t rows = ReadSigned();
            const int32_t offsetY = ReadSigned();
            receiver.ComMonoRows(rows, offsetY);
            break;
        }
        case Base::Sk2::ComArg::ComMonoHAlign: {
            const auto align = ToMsgAlign(ReadUnsigned());
            receiver.ComMonoHAlign(align);
            break;
        }
        case Base::Sk2::ComArg::ComMovie: {
            const int32_t movieID = ReadUnsigned();
            receiver.ComMovie(movieID);
            break;
        }
        case Base::Sk2::ComArg::ComMsgOff: {
            const int32_t frame = ReadSigned();
            receiver.ComMsgOff(frame);
            break;
        }
        case Base::Sk2::ComArg::ComName: {
            const int32_t nameID = ReadUnsigned();
            receiver.ComName(nameID);
            break;
        }
        case Base::Sk2::ComArg::ComPlace: {
            const int32_t textID_1 = ReadUnsigned();
            const int32_t textID_2 = ReadUnsigned();
            receiver.ComPlace(textID_1, textID_2);
            break;
        }
        case Base::Sk2::ComArg::ComSe: {
            const int32_t soundID = ReadUnsigned();
            receiver.ComSe(soundID);
            break;
        }
        case Base::Sk2::ComArg::ComSelectEnd:
            receiver.ComSelectEnd();
            break;
        // Text first, then label. ComTimedSelectMsg begins with the same pair, whereas
        // ComSelectMsgLove puts two signed values ahead of it.
        case Base::Sk2::ComArg::ComSelectMsg: {
            const int32_t textID = ReadUnsigned();
            const int32_t labelID = ReadUnsigned();
            receiver.ComSelectMsg(textID, labelID);
            break;
        }
        case Base::Sk2::ComArg::ComSelectStart:
            receiver.ComSelectStart();
            break;
        case Base::Sk2::ComArg::ComSeLoop: {
            const int32_t loopSoundID = ReadUnsigned();
            receiver.ComSeLoop(loopSoundID);
            break;
        }
        // The value is signed like the one that ComJump compares with, so whatever can be stored
        // can also be compared.
        case Base::Sk2::ComArg::ComSet: {
            const int32_t storageID = ReadUnsigned();
            const int32_t value = ReadSigned();
            receiver.ComSet(storageID, value);
            break;
        }
        // Same layout as ComVoice, but a separate opcode with its own callback, so the two cases
        // cannot be merged.
        case Base::Sk2::ComArg::ComSeVoice: {
            const int32_t personNo = ReadUnsigned();
            const int32_t voiceNo = ReadUnsigned();
            receiver.ComSeVoice(personNo, voiceNo);
            break;
        }
        case Base::Sk2::ComArg::ComVoice: {
            const int32_t personNo = ReadUnsigned();
            const int32_t voiceNo = ReadUnsigned();
            receiver.ComVoice(personNo, voiceNo);
            break;
        }
        case Base::Sk2::ComArg::ComWait: {
            const int32_t frame = ReadSigned();
            receiver.ComWait(frame);
            break;
        }
        case Base::Sk2::ComArg::ComWaitAnim:
            receiver.ComWaitAnim();
            break;
        case Base::Sk2::ComArg::ComWaitMovie:
            receiver.ComWaitMovie();
            break;
        // Signed even though many values will be small and positive, which affects the size: 100
        // does not fit the -64 to 63 of one signed group, so VarIntWriter writes it as 0x80 0x64.
        case Base::Sk2::ComArg::ArgAlpha: {
            const int32_t value = ReadSigned();
            receiver.ArgAlpha(value);
            break;
        }
        case Base::Sk2::ComArg::ArgCenter: {
            const int32_t x = ReadSigned();
            const int32_t y = ReadSigned();
            receiver.ArgCenter(x, y);
            break;
        }
        case Base::Sk2::ComArg::ArgCutIn:
            receiver.ArgCutIn();
            break;
        case Base::Sk2::ComArg::ArgCutOut:
            receiver.ArgCutOut();
            break;
        case Base::Sk2::ComArg::ArgEffect: {
            const auto effect = ToDrawEffect(ReadUnsigned());
            receiver.ArgEffect(effect);
            break;
        }
        case Base::Sk2::ComArg::ArgFace: {
            const int32_t number = ReadSigned();
            receiver.ArgFace(number);
            break;
        }
        case Base::Sk2::ComArg::ArgFrame: {
            const int32_t frame = ReadSigned();
            receiver.ArgFrame(frame);
            break;
        }
        case Base::Sk2::ComArg::ArgFadeOut:
            receiver.ArgFadeOut();
            break;
        case Base::Sk2::ComArg::ArgFadeIn:
            receiver.ArgFadeIn();
            break;
        // Value, frame, then animation, the last one unsigned. ArgMoveY and ArgScale use the same
        // layout.
        case Base::Sk2::ComArg::ArgMoveX: {
            const int32_t value = ReadSigned();
            const int32_t frame = ReadSigned();
            const auto anim = ToMoveAnim(ReadUnsigned());
            receiver.ArgMoveX(value, frame, anim);
            break;
        }
        case Base::Sk2::ComArg::ArgMoveY: {
            const int32_t value = ReadSigned();
            const int32_t frame = ReadSigned();
            const auto anim = ToMoveAnim(ReadUnsigned());
            receiver.ArgMoveY(value, frame, anim);
            break;
        }
        case Base::Sk2::ComArg::ArgNoClear:
            receiver.ArgNoClear();
            break;
        case Base::Sk2::ComArg::ArgNoWait:
            receiver.ArgNoWait();
            break;
        case Base::Sk2::ComArg::ArgPos: {
            const int32_t x = ReadSigned();
            const int32_t y = ReadSigned();
            receiver.ArgPos(x, y);
            break;
        }
        // The three components are passed on as read, without a range check, so a receiver that
        // needs limits has to apply them itself.
        case Base::Sk2::ComArg::ArgRgb: {
            const int32_t r = ReadSigned();
            const int32_t g = ReadSigned();
            const int32_t b = ReadSigned();
            receiver.ArgRgb(r, g, b);
            break;
        }
        case Base::Sk2::ComArg::ArgScale: {
            const int32_t value = ReadSigned();
            const int32_t frame = ReadSigned();
            const auto anim = ToMoveAnim(ReadUnsigned());
            receiver.ArgScale(value, frame, anim);
            break;
        }
        case Base::Sk2::ComArg::ArgSetZ: {
            // Read signed, unlike the other enumerated arguments, and cast directly, so a negative
            // number or one without an enumerator reaches the receiver unchanged.
            const auto z = static_cast<Base::Sk2::Z>(ReadSigned());
            receiver.ArgSetZ(z);
            break;
        }
        case Base::Sk2::ComArg::ArgStop:
            receiver.ArgStop();
            break;
        case Base::Sk2::ComArg::ArgVibeX: {
            const int32_t level = ReadSigned();
            const int32_t frame = ReadSigned();
            receiver.ArgVibeX(level, frame);
            break;
        }
        case Base::Sk2::ComArg::ArgVibeY: {
            const int32_t level = ReadSigned();
            const int32_t frame = ReadSigned();
            receiver.ArgVibeY(level, frame);
            break;
        }
        case Base::Sk2::ComArg::ArgVolume: {
            const int32_t value = ReadSigned();
            receiver.ArgVolume(value);
            break;
        }
        case Base::Sk2::ComArg::ComUniqExtra: {
            const int32_t no = ReadUnsigned();
            receiver.ComUniqExtra(no);
            break;
        }
        case Base::Sk2::ComArg::ComTimedSelectEnd:
            receiver.ComTimedSelectEnd();
            break;
        // Has one argument more than ComSelectMsg, the delay, which is unsigned, while the frame
        // counts of ComWait and ComMsgOff are signed.
        case Base::Sk2::ComArg::ComTimedSelectMsg: {
            const int32_t textID = ReadUnsigned();
            const int32_t labelID = ReadUnsigned();
            const int32_t delay = ReadUnsigned();
            receiver.ComTimedSelectMsg(textID, labelID, delay);
            break;
        }
        case Base::Sk2::ComArg::ComTimedSelectStart: {
            const int32_t timeLimit = ReadUnsigned();
            receiver.ComTimedSelectStart(timeLimit);
            break;
        }
        case Base::Sk2::ComArg::ComItem: {
            const int32_t pictureID = ReadUnsigned();
            const int32_t textID = ReadUnsigned();
            receiver.ComItem(pictureID, textID);
            break;
        }
        case Base::Sk2::ComArg::ComHideItem:
            receiver.ComHideItem();
            break;
        case Base::Sk2::ComArg::ComAchievement: {
            const int32_t achieveID = ReadUnsigned();
            const int32_t stringID = ReadUnsigned();
            receiver.ComAchievement(achieveID, stringID);
            break;
        }
        case Base::Sk2::ComArg::ComGlossary: {
            const int32_t glossID = ReadUnsigned();
            const int32_t stringID = ReadUnsigned();
            receiver.ComGlossary(glossID, stringID);
            break;
        }
        // The two signed values come first in the stream, and the callback takes its parameters in
        // that same order.
        case Base::Sk2::ComArg::ComSelectMsgLove: {
            const int32_t who = ReadSigned();
            const int32_t value = ReadSigned();
            const int32_t textID = ReadUnsigned();
            const int32_t labelID = ReadUnsigned();
            receiver.ComSelectMsgLove(who, value, textID, labelID);
            break;
        }
        case Base::Sk2::ComArg::ComPhoneShow:
            receiver.ComPhoneShow();
            break;
        case Base::Sk2::ComArg::ComPhoneDismiss:
            receiver.ComPhoneDismiss();
            break;
        case Base::Sk2::ComArg::ComPhoneMe: {
            const int32_t me = ReadSigned();
            receiver.ComPhoneMe(me);
            break;
        }
        // The enumerator lacks the Com prefix that the callback carries.
        case Base::Sk2::ComArg::SwitchView:
            receiver.ComSwitchView();
            break;
        case Base::Sk2::ComArg::ComWindowStyle: {
            const int32_t style = ReadUnsigned();
            receiver.ComWindowStyle(style);
            break;
        }
        case Base::Sk2::ComArg::ComEffect: {
            const int32_t effectID = ReadUnsigned();
            receiver.ComEffect(effectID);
            break;
        }
        case Base::Sk2::ComArg::ComEffectClear:
            receiver.ComEffectClear();
            break;
        case Base::Sk2::ComArg::ArgShader: {
            const int32_t effectID = ReadUnsigned();
            const int32_t value = ReadSigned();
            receiver.ArgShader(effectID, value);
            break;
        }
        case Base::Sk2::ComArg::ArgEmo: {
            // A plain cast, because the value can combine several bits. 5, made of bits 1 and 4,
            // arrives at the receiver as 5 even if no single enumerator has that number.
            const auto emotion = static_cast<Base::Sk2::EmotionMode>(ReadUnsigned());
            receiver.ArgEmotion(emotion);
            break;
        }
        case Base::Sk2::ComArg::ArgParts: {
            const int32_t bodyID = ReadUnsigned();
            receiver.ArgParts(bodyID);
            break;
        }
        // The effect id precedes the text id. ArgShader also starts with an effect id, but a
        // signed value follows it there.
        case Base::Sk2::ComArg::ArgText: {
            const int32_t effectID = ReadUnsigned();
            const int32_t textID = ReadUnsigned();
            receiver.ArgText(effectID, textID);
            break;
        }
        case Base::Sk2::ComArg::ComVoiceTextSkip:
            receiver.ComVoiceTextSkip();
            break;
        case Base::Sk2::ComArg::ComNameInput:
            receiver.ComNameInput();
            break;
        // An opcode number not handled above gets no typed callback, and no argument is read for
        // it. The next call takes whatever follows the number as a new opcode.
        default:
            break;
    }
    // True means that an opcode was consumed, known or not; the end of the data is noticed by the
    // following call.
    return true;
}

// Moves to the start offset of the entry, the first of its two numbers, and decodes nothing
// itself; the next call of Next reads the opcode there. If Entry throws, ptr keeps its old value.
void BinReader::Jump(int32_t index) {
    ptr = Entry(index)[0];
}

}  // namespace Tellmark::Decoder::Sk2
