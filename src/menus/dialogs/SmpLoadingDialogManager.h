#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "menus/dialogs/SmpLoadingDialogController.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// Keeps the one loading dialog: makes it from its template when a download starts, passes the
// progress on, and destroys it at the end. A retry reuses the live dialog.
class SmpLoadingDialogManager final : public platform::Component {
public:
    platform::Template dialogManagerTemplate;
    platform::Ref<SmpLoadingDialogController> go;

    // Makes the dialog under parent (hidden, with the listener) unless one is live, then sets
    // its total.
    void SetDownLoadSize(platform::SceneObject* parent, int64_t total,
                         platform::Ref<SmpLoadingDialogController::IListener> listener);
    void ShowDialog(const std::string& nameTag);
    void DownloadSizeUpdate(int64_t now);
    void DownloadSizeReset();
    // Stops the icon and the dots.
    void DownloadSizeUpdateStop();
    void SetOption(const std::string& text);
    void SetOptions(const std::vector<std::string>& list);
    // Destroys the live dialog and forgets it.
    void CloseDialog();
    // Whether the live dialog is shown.
    bool SetActive() const;
    // Whether there is a live dialog.
    bool ExitObj() const { return static_cast<bool>(go); }

    void Bind(platform::Binder& b);
};
