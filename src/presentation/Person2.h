#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/script/base/Sk2.h"
#include "motion/AlphaAnim2.h"
#include "motion/MoveAnim2.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"
#include "presentation/EyeBlink.h"

namespace platform {
class AudioSource;
class Binder;
class SortingGroup;
class SpriteMask;
class SpriteRenderer;
}  // namespace platform

// One character portrait of the story screen: a body with eyes, mouth and an extra part over it,
// fading, moving, shaking, blinking by itself and moving its mouth with the voice of its person.
// The story scene holds six, named with the digits 1 to 6 at the end, which form a pool that the
// interpreter drives through the static operations: Show picks the portrait for a body and makes
// it current, and the operations after it in the same command act on the current portrait.
//
// Eye frames: 0 open, 1 half closed, 2 closed. Mouth frames: 0 closed, 1 half open, 2 open.
// Exactly one renderer of each set is enabled at a time. The blink state (EyeBlink) is public, as
// the rest of what the portrait shows.
class Person2 final : public platform::Component, public EyeBlink {
public:
    using Z = Tellmark::Base::Sk2::Z;
    using EmotionMode = Tellmark::Base::Sk2::EmotionMode;

    static constexpr int Count = 6;
    static constexpr int FADE_FRAME = 30;
    static constexpr Z DEFAULT_Z = Z::Middle;
    static constexpr int PRIORITY_OFFSET = 100;
    static constexpr int SamplesCount = 1024;
    // The person that stands for whoever is on screen when a voice is handed out.
    static constexpr int32_t AnyPerson = 99;

    // The interpreter's entry points.
    static void Show(int32_t bodyID);
    static void Face(int32_t faceNo);
    static void Parts(int32_t partsID);
    static void Emotion(EmotionMode emotion);
    static void Fade(int32_t frame);
    static void Pos(int32_t x, int32_t y);
    static void MoveX(int32_t value, int32_t frame);
    static void MoveY(int32_t value, int32_t frame);
    static void Hide(int32_t fadeFrame);
    static void SetZ(Z z);
    static void VibeX(int32_t level, int32_t frame);
    static void VibeY(int32_t level, int32_t frame);
    static void Clear();
    // The voice's output drives the mouths of the person's portraits (99: of everyone shown).
    static void SetVoice(int32_t personID, platform::AudioSource* source);
    // Tints all portraits; the colour's own alpha is not used.
    static void SetFilter(const platform::Color& colour);

    static int GetPriorityOffset(int level) { return PRIORITY_OFFSET * level + PRIORITY_OFFSET; }
    static int GetPriorityLevel(Z z) { return -static_cast<int>(z); }
    // The pool slot a portrait's name gives (its last character, 1 to 6), or -1.
    static int SlotOfName(std::string_view name);
    // The portrait in a slot (null when none has started there), and the current one.
    static Person2* Instance(int index);
    static Person2* Current();
    static int LastIndex() { return lastIndex; }

    // Ends the move now.
    void StopMoves();
    void VibeXInternal(int32_t level, int32_t frame);
    void VibeYInternal(int32_t level, int32_t frame);

    void Bind(platform::Binder& b);

    // What the portrait shows (read by tests and tools).
    int32_t currentPersonID = -1;
    int32_t currentBodyID = 0;
    int32_t currentPoseID = 0;
    int32_t currentFaceID = 0;
    int32_t currentSizeID = 0;
    int32_t currentArmID = 0;
    int32_t currentPartsID = 0;

    bool autoEyeBlink = true;
    bool autoLipSyncing = true;
    EmotionMode emoMouthType = EmotionMode::Normal;

    // Lip sync.
    int mouthDelta = 3;
    int64_t commonFrame = 0;
    int64_t voiceStarts = 0;
    float voiceSampleMax = -3.4028235e38f;
    float voiceSampleMin = 3.4028235e38f;
    int mouthId = 0;
    float previousLevel = 0;
    int previousMouthId = 0;
    int mouthIdRepeatCount = 0;
    int mouthRepeatMax = 3;

    int priorityLevel = 0;
    int prevPriorityLevel = 0;

    // The renderers shown now (for tests and tools): -1 when none of the set is enabled.
    int ShownEye() const;
    int ShownMouth() const;
    int SortingOrder() const;
    bool IsTalking() const { return originalTalking.IsRunning(); }
    platform::AudioSource* Voice() const { return voice.Get(); }
    const AlphaAnim2& BodyAlpha() const { return bodyAlpha; }
    platform::SpriteRenderer* BodyRenderer() const { return body; }
    platform::SpriteRenderer* PartsRenderer() const { return parts; }
    const std::vector<platform::SpriteRenderer*>& EyeRenderers() const { return eye; }
    const std::vector<platform::SpriteRenderer*>& MouthRenderers() const { return mouth; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowInternal(int32_t personID, int32_t bodyID);
    void SetupBody(int32_t bodyID, bool fadeIn);
    void FaceInternal(int32_t faceID);
    void PartsInternal(int32_t partsID);
    void ClearBody();
    void ClearFace();
    void ClearParts();
    void ClearInternal();
    void FadeInternal(int32_t frame);
    void HideInternal(int32_t fadeFrame, bool delayed);
    void PosInternal(int32_t x, int32_t y);
    void MoveXInternal(int32_t value, int32_t frame);
    void MoveYInternal(int32_t value, int32_t frame);
    void EmotionOverrideInternal(EmotionMode emotion);
    void SetZInternal(Z z);
    void UpdatePriority();
    void PreVoice();
    void StartAlphas(int value, int delay, int frame);
    void SetAlphas(float alpha);

    void ShowEye(int frame);
    void ShowMouth(int frame);
    void UpdateEyes();
    void UpdateMouth();
    void StopOriginalTalk();
    platform::Routine OriginalTalk();

    static inline std::array<Person2*, Count> instances{};
    static inline int lastIndex = -1;
    static inline std::array<float, SamplesCount> voiceSamples{};
    // x: rise that opens the mouth a step; y: fall that closes it a step; z: level below which
    // the voice counts as silent.
    static constexpr float mouthOpenRise = 0.1f;
    static constexpr float mouthCloseFall = -0.25f;
    static constexpr float silentLevel = -2.0f;

    platform::SortingGroup* sortingGroup = nullptr;
    platform::SpriteRenderer* body = nullptr;
    platform::SpriteRenderer* face = nullptr;
    platform::SpriteRenderer* parts = nullptr;
    platform::SpriteMask* mask = nullptr;
    std::vector<platform::SpriteRenderer*> eye;
    std::vector<platform::SpriteRenderer*> mouth;

    MoveAnim2 move;
    AlphaAnim2 bodyAlpha;
    AlphaAnim2 faceAlpha;
    AlphaAnim2 eyeAlpha;
    AlphaAnim2 mouthAlpha;
    AlphaAnim2 partsAlpha;

    platform::Ref<platform::AudioSource> voice;
    platform::RoutineHandle originalTalking;
    int slot = -1;
};
