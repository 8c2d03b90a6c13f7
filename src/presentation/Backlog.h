#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class IBacklogListener;

namespace platform {
class AudioSource;
class Binder;
class Camera;
class Canvas;
class RawImage;
class RectTransform;
class RenderTarget;
class SceneObject;
class Texture;
}  // namespace platform

// The history of the story's last 100 lines (messages with speaker and voice, choices, rewind
// markers) and its scrolling view over the story screen. The interpreter feeds it as the story
// runs and opens it on the Log button; the player moves the selection to older lines, hears a
// line's voice again and can rewind the story to a message, after a yes/no question. The view
// closes itself.
class Backlog final : public platform::Component {
public:
    // One line of the history.
    struct Log {
        int32_t voicePersonNo = 0;
        int32_t voiceNo = 0;  // > 0: the line has a voice
        int32_t nameId = 0;   // > 0: a named speaker; -1: a rewind marker
        // > 0 a message; 0 a choice still open (or a rewind marker); < 0 the chosen option's
        // text id, negated.
        int32_t textId = 0;
        bool rewindable = false;
        bool jsBan = false;
    };

    static constexpr int LOG_MAX = 100;
    static constexpr std::string_view dialogText = "巻き戻しますか？";
    // The view ignores the Log button for this many frames after it opens, so that the press
    // that opened it does not also ask for a rewind.
    static constexpr int OpenGuardFrames = 5;
    static constexpr float MinBarHeight = 60;

    // Fed by the interpreter.
    void PushVoice(int32_t personNo, int32_t voiceNo);
    void PushName(int32_t nameId);
    void PushText(int32_t textId, bool rewindable);
    void EnterSelect();
    void DecideSelect(int32_t textId);
    void ResetAll();

    void Show();
    bool IsShown() const;
    bool IsConfirming() const { return showDialog; }
    void SetRenderTexture(std::shared_ptr<platform::RenderTarget> texture);

    // The view's buttons.
    void OnUp();
    void OnDown();
    void OnBack();
    void OnPlayVoice();
    void OnBackLogJump();
    void OnDialogResult(bool yes, int index);

    // The view's canvas scale on a screen of that size.
    static float CanvasScaleFor(int width, int height);
    // Where rewinds, the skip ban, the blur and the question go (the interpreter).
    static void SetListener(platform::Ref<IBacklogListener> value) { listener = value; }

    const std::vector<Log>& Logs() const { return logs; }
    const std::optional<Log>& Pending() const { return temp; }
    int Position() const { return position; }
    int Frame() const { return frame; }
    // The row's text as the view shows it, and whether it has a name line.
    static std::string RowText(const Log& log);
    bool VoiceButtonShown() const;
    bool RewindButtonShown() const;
    // The shown rows (children of the scroll area after its three templates).
    std::vector<platform::SceneObject*> Rows() const;

    void Bind(platform::Binder& b);

    platform::Ref<platform::Camera> logCamera;
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<platform::RawImage> second;
    platform::Ref<platform::SceneObject> playVoice;
    platform::Ref<platform::SceneObject> backJump;
    platform::Ref<platform::SceneObject> monologuePrefab;
    platform::Ref<platform::SceneObject> talkPrefab;
    platform::Ref<platform::SceneObject> questionPrefab;
    platform::Ref<platform::RectTransform> scrollArea;
    platform::Ref<platform::RectTransform> scrollBarBody;
    platform::Ref<platform::AudioSource> voice;
    platform::Template commonDialogPrefub;
    platform::Ref<platform::SceneObject> switchObj;
    platform::Ref<platform::SceneObject> switchPlayVoice;
    platform::Ref<platform::SceneObject> switchBackJump;
    platform::Ref<platform::SceneObject> smpObj;
    platform::Ref<platform::SceneObject> smpPlayVoice;
    platform::Ref<platform::SceneObject> smpBackJump;
    float barOffset = 10;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Append(const Log& log);
    void MakeRow(const Log& log);
    void Scroll();
    void ShowButtonsFor(const Log* log);
    const Log* Selected() const;
    void OpenConfirmation();

    // The button sets' layout flag: this game shows the phone-style set.
    bool ns = false;
    std::vector<Log> logs;
    std::optional<Log> temp;
    bool showDialog = false;
    platform::Vector2 zeroPosition;
    float positionDelta = 0;
    float maxBarHeight = 0;
    int position = 0;
    int frame = 0;
    bool backlogWait = false;
    std::shared_ptr<platform::Texture> secondRT;

    static inline platform::Ref<IBacklogListener> listener;
};
