#pragma once

#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <unordered_map>
#include <vector>

#include "devtools/portrait/AppendixInfo.h"
#include "devtools/portrait/BodyInfo.h"
#include "devtools/portrait/EmotionInfo.h"
#include "devtools/portrait/LipSync.h"
#include "devtools/portrait/PortraitDatabase.h"
#include "devtools/portrait/PortraitKinds.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "presentation/EyeBlink.h"

class EnumerateAssets;

namespace platform {
class AudioSource;
class Binder;
class Button;
class Camera;
class InputField;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Text;
class Toggle;
}  // namespace platform

// The development portrait viewer: one portrait (body, eyes, mouth, an optional appendix part)
// assembled from the enumerator's records in front of a fixed background. Buttons pick the cast
// slot, the facing, the size, the face and the appendix; the eyes blink by themselves; the
// slot's voices play by number, one after another or repeated, with lip sync and a level graph
// drawn after the camera that carries the viewer. It does nothing until Ready hands it the
// enumerator.
class PortraitChecker final : public platform::Component {
public:
    using Size = PortraitSize;
    static constexpr int EYE_BLINK_INTERVAL_STEP = 6;
    static constexpr Size DEFAULT_SIZE = Size::Large;
    static constexpr int DEFAULT_ACTOR_ID = 0;
    static constexpr int DEFAULT_BODY_ID = 0;
    static constexpr int DEFAULT_EMOTION_ID = 1;
    static constexpr int APPENDIX_NONE = -1;
    static constexpr int LENGTH = LipSync::LENGTH;
    static constexpr const char* Background = "bg_01a-自宅_リビング（昼間）";

    PortraitChecker();
    ~PortraitChecker() override;

    // The slot whose portraits a slot borrows: 25..42 show 0..17, every other slot its own.
    static int GetAgencyActor(int slot);
    // Digits only, not empty.
    static bool CheckInputVoice(const std::string& text);
    // The position of a face image relative to its body image, y reversed.
    static platform::Vector2 Calc(const PortraitDatabase::Image& body,
                                  const PortraitDatabase::Image& emotion);

    void Ready(EnumerateAssets* enumerator);

    void OnClickShowHide();
    void OnClickOpenActor();
    void OnClickCloseActor();
    void OnClickChgActor(int i);
    void OnClickBody(int i);
    void OnClickEmotion(int i);
    void OnClickLarge();
    void OnClickMedium();
    void OnClickSmall();
    void OnClickOpenAppendix();
    void OnClickAppendix(int i);
    void OnClickCancelAppendix();
    void OnClickCloseAppendix();
    void OnClickPlayVoice();
    void OnClickStopVoice();
    void OnClickVoiceDelta(int vect);
    void OnClickNextEyeBlinkIntervalMin(bool increase);
    void OnClickNextEyeBlinkIntervalMax(bool increase);
    void OnClickEyeBlinkDelta(bool increase);
    void OnClickMouthDelta(bool increase);

    bool PlayVoice(uint16_t n);
    void StopVoice();

    // Scene references.
    platform::Template buttonTemplate;  // every generated button is made from it
    platform::Ref<platform::SceneObject> actorLayout, bodyLayout, emotionLayout;
    platform::Ref<platform::Button> showHideButton;
    platform::Ref<platform::Text> showHideButtonText;
    platform::Ref<platform::SceneObject> buttonsLayout, emotionScrollView, configLayout;
    platform::Ref<platform::SceneObject> actorWindowLayout, actorWindowContentLayout;
    platform::Ref<platform::Button> appendixChangeButton, appendixCancelButton;
    platform::Ref<platform::SceneObject> appendixWindowLayout, appendixWindowContentLayout;
    platform::Ref<platform::InputField> infoBodyText, infoFaceText;
    platform::Ref<platform::Text> eyeBlinkIntervalMinText, eyeBlinkIntervalMaxText,
        eyeBlinkDeltaText, mouthDeltaText;
    platform::Ref<platform::SpriteRenderer> bgRenderer, bodyRenderer, eyeRenderer, mouthRenderer,
        appendixRenderer;
    platform::Ref<platform::AudioSource> speaker;
    platform::Ref<platform::InputField> voiceInputField;
    platform::Ref<platform::Toggle> repeatToggle, nextToggle;
    int32_t eyeRepeatMax = 3;
    int32_t mouthRepeatMax = 3;
    // Authored layout records; the viewer itself reads nothing of them.
    const PortraitDatabase* db = nullptr;

    // State, read by tests and the trace.
    int ActorId() const { return actorId; }
    Size Lms() const { return lms; }
    int BodyId() const { return bodyId; }
    int EmotionId() const { return emotionId; }
    int AppendixId() const { return appendixId; }
    int EyeState() const { return blink.eyeState; }
    int EyeId() const { return blink.eyeId; }
    int MouthId() const { return mouthId; }
    int64_t CommonFrame() const { return commonFrame; }
    int64_t NextEyeUpdate() const { return blink.nextEyeUpdate; }
    bool VoicePlaying() const { return voicePlaying; }
    uint16_t VoiceNum() const { return voiceNum; }
    int32_t EyeBlinkIntervalMin() const { return blink.eyeBlinkIntervalMin; }
    int32_t EyeBlinkIntervalMax() const { return blink.eyeBlinkIntervalMax; }
    int32_t EyeBlinkDelta() const { return blink.eyeBlinkDelta; }
    int32_t MouthDelta() const { return lipSync.mouthDelta; }
    bool ShowButtons() const { return showButtons; }
    const std::vector<std::shared_ptr<platform::Sprite>>& Eye() const { return eye; }
    const std::vector<std::shared_ptr<platform::Sprite>>& Mouth() const { return mouth; }
    const std::shared_ptr<platform::Sprite>& Appendix() const { return appendix; }
    // The records of the chosen slot as the viewer reads them now.
    const std::vector<BodyInfo>& NowBodyInfos() const { return nowBodyInfos; }
    const std::vector<EmotionInfo>& NowEmotionInfos() const { return nowEmotionInfos; }
    std::vector<AppendixInfo> NowAppendixInfos() const;
    LipSync& GetLipSync() { return lipSync; }
    // The level graph, in the pixels of a surface of the given size (for the camera's
    // post-render step).
    void DrawGraph(int screenWidth) const;

    void Bind(platform::Binder& b);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Listener = void (PortraitChecker::*)(int);

    void SetShowHide(bool show);
    void SetWindowOpenClose(bool open, platform::SceneObject* window);
    static void Clean(platform::SceneObject* container);
    void Create(platform::SceneObject* container, const std::string& label, Listener listener,
                int arg);
    void UpdateInformation();
    void RefreshEmotion();
    void RefreshAppendix();
    void Refresh();
    void UpdateNextEyeBlinkInterval();
    void UpdateEyeBlinkDelta();
    void UpdateMouthDelta();
    void ContinueVoice();
    void ShowFrames(PortraitPartsKind kind, const std::vector<EmotionInfo>& face,
                    std::vector<std::shared_ptr<platform::Sprite>>& frames,
                    platform::SpriteRenderer* renderer);
    const std::vector<AppendixInfo>* SlotAppendixInfos() const;

    EnumerateAssets* enumerator = nullptr;
    int actorId = -1;
    Size lms = DEFAULT_SIZE;
    int bodyId = DEFAULT_BODY_ID;
    int emotionId = 0;
    int appendixId = 0;
    std::vector<std::shared_ptr<platform::Sprite>> eye, mouth;
    std::shared_ptr<platform::Sprite> appendix;
    std::vector<BodyInfo> nowBodyInfos;
    std::vector<EmotionInfo> nowEmotionInfos;
    bool showButtons = true;
    int64_t commonFrame = 0;
    EyeBlink blink;
    int mouthId = 0;
    bool voicePlaying = false;
    uint16_t voiceNum = 0;
    int64_t voiceStarts = 0;
    LipSync lipSync;
    platform::Camera* graphCamera = nullptr;
    int graphCallback = 0;
};
