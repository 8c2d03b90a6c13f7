#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class SceneObject;
class Text;
}  // namespace platform

class SmpLoadingGaugeChange;

// The loading dialog of a download: a spinning icon, "ダウンロード中" with up to three dots, the
// size received so far against the total, and a ten-step gauge. It is made hidden; its owner
// shows it, feeds it the received size and destroys it.
class SmpLoadingDialogController final : public platform::Component {
public:
    class IListener {
    public:
        virtual void OnOpenLoadDialog(SmpLoadingDialogController* dialog) = 0;
        virtual void OnCloseLoadDialog(SmpLoadingDialogController* dialog) = 0;

    protected:
        ~IListener() = default;
    };

    static constexpr const char* DownloadingText = "ダウンロード中";
    static constexpr const char* CancelOption = "cancel";
    // Degrees the icon turns a frame.
    static constexpr float IconDegreesPerFrame = 0.3f;
    static constexpr int MaxDots = 3;

    platform::SceneObject* downLoadIcon = nullptr;
    platform::Text* downLoadingText = nullptr;
    platform::Text* downLoadingStatusText = nullptr;
    float rotateSpeed = 0.2f;  // kept as authored; the icon turns at IconDegreesPerFrame
    // Seconds between two dot steps.
    float dotCountSpeed = 0.2f;
    platform::Ref<SmpLoadingGaugeChange> smpLoadingGaugeChangeCS;
    int64_t maxDownLoadSize = 0;
    std::string maxDownLoadSizeString;
    // The gauge step last shown.
    int32_t count = 0;
    std::vector<std::string> options;

    void SetListener(platform::Ref<IListener> value) { listener = std::move(value); }
    const std::string& NameTag() const { return nameTag; }
    // The total and its size text.
    void SetMaxDownLoadSize(int64_t total);
    const std::string& Option() const { return option; }
    void SetOption(std::string value) { option = std::move(value); }

    // Shows the dialog under the tag, tells the listener and starts the icon and the dots.
    void ShowDialog(std::string tag);
    // The received size: its text against the total, and the gauge by tenths.
    void DownloadStatusUpdate(int64_t now);
    void DownloadTextInit();
    // The animations stopped, the text and the gauge as at the start.
    void DownloadStatusReset();
    void DownloadStatusStop() { DownLoadStop(); }
    void DownLoadStop();
    // Tells the listener, then destroys the dialog.
    void DestroyDialog();
    bool Animating() const { return animating; }

    void Bind(platform::Binder& b);

protected:
    void Awake() override;

private:
    platform::Routine TurnIcon();
    platform::Routine CountDots();

    platform::Ref<IListener> listener;
    std::string nameTag;
    std::string option;
    bool animating = false;
    platform::RoutineHandle iconRoutine;
    platform::RoutineHandle dotRoutine;
};
