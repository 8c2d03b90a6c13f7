/*
 * Separates decoding the opcode stream from what is done with it: the decoder calls these
 * operations, and an implementer such as ScriptCommandBuffer turns them into its own state. The
 * calls return nothing and the Arg calls name no command, so the receiver itself must remember
 * which command is current, and the order of calls carries meaning. The operations are pure
 * virtual, so a class stays abstract until it overrides them all, and adding one here means
 * extending each concrete receiver.
 */
#pragma once

#include <cstdint>

#include "engine/script/base/Sk2.h"

namespace Tellmark::Base::Sk2 {

// What the script reader delivers: one call per opcode with its arguments in stream order.
// "Com" operations begin a command, "Arg" operations add a detail to the command begun last.
class ICommandReceiver {
public:
    virtual ~ICommandReceiver() = default;

    // Every opcode, before its arguments are read (also opcodes that carry no meaning).
    virtual void BeforeReceiveCommand(ComArg command) = 0;

    virtual void ComAchievement(int32_t achieveID, int32_t stringID) = 0;
    virtual void ComAlphaMovie(int32_t movieID) = 0;
    virtual void ComBg(int32_t pictureID) = 0;
    virtual void ComBg2(int32_t pictureID) = 0;
    virtual void ComBgm(int32_t musicID) = 0;
    virtual void ComCallPlayer() = 0;
    virtual void ComCallNoPlayer() = 0;
    virtual void ComCast(int32_t bodyID) = 0;
    virtual void ComEffect(int32_t effectID) = 0;
    virtual void ComEffectClear() = 0;
    virtual void ComGlossary(int32_t glossID, int32_t stringID) = 0;
    virtual void ComItem(int32_t pictureID, int32_t textID) = 0;
    virtual void ComHideItem() = 0;
    virtual void ComJump(int32_t labelID, int32_t storageID, Compare compare, int32_t value) = 0;
    virtual void ComMask(AdvMask pattern) = 0;
    virtual void ComMessage(int32_t textID) = 0;
    virtual void ComMonologue() = 0;
    virtual void ComMonoReset() = 0;
    virtual void ComMonoRows(int32_t rows, int32_t offsetY) = 0;
    virtual void ComMonoHAlign(MsgAlign align) = 0;
    virtual void ComMovie(int32_t movieID) = 0;
    virtual void ComMsgOff(int32_t frame) = 0;
    // ScriptCommandBuffer has no command type for a name; nameID is a field of its Message, so
    // this call has to precede the ComMessage it belongs to.
    virtual void ComName(int32_t nameID) = 0;
    virtual void ComNameInput() = 0;
    virtual void ComPlace(int32_t textID_1, int32_t textID_2) = 0;
    virtual void ComPhoneShow() = 0;
    virtual void ComPhoneDismiss() = 0;
    virtual void ComPhoneMe(int32_t me) = 0;
    virtual void ComSe(int32_t soundID) = 0;
    virtual void ComSelectEnd() = 0;
    virtual void ComSelectMsg(int32_t textID, int32_t labelID) = 0;
    // Who and value come first here, while the buffer's SelectMsgLove record starts with textID
    // and labelID. All four are int32_t, so swapped arguments would compile unnoticed.
    virtual void ComSelectMsgLove(int32_t who, int32_t value, int32_t textID, int32_t labelID) = 0;
    virtual void ComSelectStart() = 0;
    virtual void ComTimedSelectEnd() = 0;
    virtual void ComTimedSelectMsg(int32_t textID, int32_t labelID, int32_t delay) = 0;
    virtual void ComTimedSelectStart(int32_t timeLimit) = 0;
    virtual void ComSeLoop(int32_t loopSoundID) = 0;
    virtual void ComSet(int32_t storageID, int32_t value) = 0;
    virtual void ComSeVoice(int32_t personNo, int32_t voiceNo) = 0;
    virtual void ComSwitchView() = 0;
    virtual void ComVoice(int32_t personNo, int32_t voiceNo) = 0;
    virtual void ComVoiceTextSkip() = 0;
    virtual void ComUniqExtra(int32_t no) = 0;
    virtual void ComWindowStyle(int32_t style) = 0;
    virtual void ComWait(int32_t frame) = 0;
    virtual void ComWaitAnim() = 0;
    virtual void ComWaitMovie() = 0;

    virtual void ArgAlpha(int32_t value) = 0;
    virtual void ArgCenter(int32_t x, int32_t y) = 0;
    virtual void ArgCutIn() = 0;
    virtual void ArgCutOut() = 0;
    virtual void ArgEffect(DrawEffect effect) = 0;
    virtual void ArgEmotion(EmotionMode emotion) = 0;
    virtual void ArgFace(int32_t number) = 0;
    // Separate from the frame passed to ArgMoveX, ArgMoveY and ArgScale: a Bg, for example, keeps
    // its own frame, 60 by default, next to the one inside its moveX.
    virtual void ArgFrame(int32_t frame) = 0;
    virtual void ArgFadeOut() = 0;
    virtual void ArgFadeIn() = 0;
    virtual void ArgMoveX(int32_t value, int32_t frame, MoveAnim anim) = 0;
    virtual void ArgMoveY(int32_t value, int32_t frame, MoveAnim anim) = 0;
    virtual void ArgNoClear() = 0;
    virtual void ArgNoWait() = 0;
    virtual void ArgParts(int32_t bodyID) = 0;
    virtual void ArgPos(int32_t x, int32_t y) = 0;
    virtual void ArgRgb(int32_t r, int32_t g, int32_t b) = 0;
    virtual void ArgScale(int32_t value, int32_t frame, MoveAnim anim) = 0;
    virtual void ArgSetZ(Z z) = 0;
    // The buffer's Shader record pairs the value with the id of a parameter, so one Effect can
    // collect several of these in its arguments vector.
    virtual void ArgShader(int32_t effectID, int32_t value) = 0;
    virtual void ArgStop() = 0;
    virtual void ArgText(int32_t effectID, int32_t textID) = 0;
    virtual void ArgVibeX(int32_t level, int32_t frame) = 0;
    virtual void ArgVibeY(int32_t level, int32_t frame) = 0;
    virtual void ArgVolume(int32_t value) = 0;
};

}  // namespace Tellmark::Base::Sk2
