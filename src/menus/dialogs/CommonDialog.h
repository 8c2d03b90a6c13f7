#pragma once

#include <cstdint>
#include <string_view>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class Selectable;
class Text;
}  // namespace platform

// The yes/no dialog of the story screen, the backlog and the gallery. Its owner makes it from
// its template under the owner's interface root and hands it the receiver, the text, an index and
// whether it asks (Yes and No) or only tells (OK). Asking selects No first; telling hides No and
// selects Yes; that first selection sounds like any cursor move. Deciding reports to the
// receiver first and then destroys the dialog at the end of the frame; a dialog answers once.
// When it goes with changeContext set, input returns to the story unless a choice waits.
class CommonDialog final : public platform::Component, public IUISelectHandlerCallback {
public:
    // Told which button closed the dialog (No and cancelling both answer false) and the index
    // the owner gave.
    class IDialogResult {
    public:
        virtual void OnDialogResult(bool yes, int index) = 0;

    protected:
        ~IDialogResult() = default;
    };

    static constexpr std::string_view TemplateName = "CommonDialog";
    static constexpr int32_t yesButtonID = 1;
    static constexpr int32_t noButtonID = 0;

    void SetDialogData(IDialogResult* callback, std::string_view text, int index, bool yesNo);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    int SelectID() const { return selectID; }
    bool YesNo() const { return yesNo; }
    bool Decided() const { return decided; }

    void Bind(platform::Binder& b);

    // When the dialog goes with this set, the story input comes back (unless a choice waits).
    // An owner that keeps its own input context clears it before SetDialogData and gives its
    // context back itself (the dialog always takes the menu input while it is up).
    bool changeContext = true;
    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Selectable> yesButton;
    platform::Ref<platform::Selectable> noButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(bool yes);

    platform::Ref<IDialogResult> callback;
    int selectID = 0;
    bool yesNo = true;
    bool decided = false;
    // Where the template puts Yes beside No.
    float yesX = 0;
};
