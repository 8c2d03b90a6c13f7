#pragma once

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

class SmpDialogMotion;

// The phone-style dialog: an optional title and summary and none, one or two buttons. It tells
// its listener 30 frames after it opened and 30 frames after it began to close, then destroys
// itself. A dialog without buttons is a status message that only its owner closes.
class SmpDialogController final : public platform::Component {
public:
    enum class Select { YesOrOK = 0, No = 1 };

    class IListener {
    public:
        virtual void OnOpenSelectDialog(SmpDialogController* dialog) = 0;
        virtual void OnCloseSelectDialog(SmpDialogController* dialog) = 0;

    protected:
        ~IListener() = default;
    };

    // Frames from OpenDialog to the open report and from CloseDialog to the close report.
    static constexpr int ReportFrames = 30;

    SmpDialogMotion* dialogMotion = nullptr;
    platform::SceneObject* titleObj = nullptr;
    platform::Text* titleText = nullptr;
    platform::SceneObject* summaryObj = nullptr;
    platform::Text* summaryText = nullptr;
    // The single OK button is the first child of its group; Yes and No are the first two
    // children of theirs.
    platform::SceneObject* singleButtonObj = nullptr;
    platform::Text* singleButtonText = nullptr;
    platform::SceneObject* doubleButtonObj = nullptr;
    platform::Text* yesButtonText = nullptr;
    platform::Text* noButtonText = nullptr;

    // Free list the owner attaches; the dialog never reads it.
    std::vector<std::string> options;

    void SetDialogText(platform::Ref<IListener> listener, std::string nameTag,
                       const std::string& title, const std::string& summary,
                       const std::string& yesText, const std::string& noText = {});
    // Shows the dialog; a second call does nothing.
    void OpenDialog();
    // Hides the dialog and destroys it after the close report; a second call does nothing.
    void CloseDialog();
    void OnYesButton();
    void OnNoButton();
    void ShowMotion();
    void HideMotion();

    const std::string& NameTag() const { return nameTag; }
    Select Selected() const { return selected; }
    const std::string& Option() const { return option; }
    void SetOption(std::string value) { option = std::move(value); }

    bool IsOpening() const { return opened; }
    bool IsClosing() const { return closing; }

    void Bind(platform::Binder& b);

private:
    bool HasButtons() const;
    platform::Routine ReportOpen();
    platform::Routine ReportClose();
    void DisableButton(platform::SceneObject* group, int child);

    platform::Ref<IListener> listener;
    std::string nameTag;
    Select selected = Select::YesOrOK;
    std::string option;
    bool opened = false;
    bool closing = false;
};
