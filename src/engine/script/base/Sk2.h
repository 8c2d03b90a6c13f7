#pragma once

#include <cstdint>

// The script vocabulary shared by the reader, the interpreter and the presentation.
namespace Tellmark::Base::Sk2 {

// Test of a conditional jump.
enum class Compare : int32_t {
    None = 0,
    Less = 1,
    LessEqual = 2,
    Equal = 3,
    NotEqual = 4,
    GreaterEqual = 5,
    Greater = 6,
};

// Pattern of the colour mask.
enum class AdvMask : int32_t {
    Undefined = 0,
    Blackleft = 1,
    Blackright = 2,
    Blackup = 3,
    Blackdown = 4,
    Black = 5,
    White = 6,
    Red = 7,
    Blood = 8,
};

// Easing of a move or a scale.
enum class MoveAnim : int32_t {
    Undefined = 0,
    Equal = 1,
    Rapidslow = 2,
    Slow = 3,
};

enum class DrawEffect : int32_t {
    None = 0,
    Monotone = 1,
    Sepia = 2,
    Monofade = 3,
};

// Horizontal alignment of monologue text.
enum class MsgAlign : int32_t {
    Left = 0,
    Center = 1,
    Right = 2,
};

// Eye and mouth behaviour of a portrait; the members combine as bit flags and the script may
// pass any value.
enum class EmotionMode : int32_t {
    Normal = 0,
    KeepEyesClose = 1,
    KeepMouthClose = 2,
    KeepMouthOpen = 4,
    KeepTalking = 8,
};

// Layer of a portrait relative to the others; the script may pass any value.
enum class Z : int32_t {
    Front = -1,
    Middle = 0,
    Back = 1,
};

// The opcodes of the script body.
enum class ComArg : int32_t {
    None = 0,
    ComAlphaMovie = 1,
    ComBg = 2,
    ComBg2 = 3,
    ComBgm = 4,
    ComCallPlayer = 5,
    ComCallNoPlayer = 6,
    ComCast = 7,
    ComJump = 8,
    ComMask = 9,
    ComMessage = 10,
    ComMonologue = 11,
    ComMonoReset = 12,
    ComMonoRows = 13,
    ComMonoHAlign = 14,
    ComMovie = 15,
    ComMsgOff = 16,
    ComName = 17,
    ComPlace = 18,
    ComSe = 19,
    ComSelectEnd = 20,
    ComSelectMsg = 21,
    ComSelectStart = 22,
    ComSeLoop = 23,
    ComSet = 24,
    ComSeVoice = 25,
    ComVoice = 26,
    ComWait = 27,
    ComWaitAnim = 28,
    ComWaitMovie = 29,
    ArgAlpha = 30,
    ArgCenter = 31,
    ArgCutIn = 32,
    ArgCutOut = 33,
    ArgEffect = 34,
    ArgFace = 35,
    ArgFrame = 36,
    ArgFadeOut = 37,
    ArgFadeIn = 38,
    ArgMoveX = 39,
    ArgMoveY = 40,
    ArgNoClear = 41,
    ArgNoWait = 42,
    ArgPos = 43,
    ArgRgb = 44,
    ArgScale = 45,
    ArgSetZ = 46,
    ArgStop = 47,
    ArgVibeX = 48,
    ArgVibeY = 49,
    ArgVolume = 50,
    ComUniqExtra = 51,
    ComTimedSelectEnd = 52,
    ComTimedSelectMsg = 53,
    ComTimedSelectStart = 54,
    ComItem = 55,
    ComHideItem = 56,
    ComAchievement = 57,
    ComGlossary = 58,
    ComSelectMsgLove = 59,
    ComPhoneShow = 60,
    ComPhoneDismiss = 61,
    ComPhoneMe = 62,
    SwitchView = 63,
    ComWindowStyle = 64,
    ComEffect = 65,
    ComEffectClear = 66,
    ArgShader = 67,
    ArgEmo = 68,
    ArgParts = 69,
    ArgText = 70,
    ComVoiceTextSkip = 71,
    ComNameInput = 72,
};

// Highest opcode that carries a meaning; anything above it is skipped by the reader.
inline constexpr int32_t LastComArg = 72;

}  // namespace Tellmark::Base::Sk2
