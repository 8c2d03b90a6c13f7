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

// The yes/no dialog. Its caller makes it from its template under the caller's interface root and
// hands it the receiver, the text, a tag and whether it asks (yes and no) or only tells (OK).
// Asking selects No first; telling hides No and selects Yes. Deciding reports to the receiver and
// the dialog destroys itself. While it is shown the menu input drives it; when it goes, input
// returns to the story unless a choice waits or the caller cleared changeContext.
class CommonDialog final : public platform::Component, public IUISelectHandlerCallback {
public:
    // Told which button closed the dialog (No and cancelling both answer false).
    class IDialogResult {
    public:
        virtual void OnDialogResult(bool yes, int tag) = 0;

    protected:
        ~IDialogResult() = default;
    };

    static constexpr std::string_view TemplateName = "CommonDialog";

    void SetDialogData(IDialogResult* receiver, std::string_view message, int tag, bool yesNo);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    int Tag() const { return tag; }
    bool YesNo() const { return yesNo; }
    bool Decided() const { return decided; }

    void Bind(platform::Binder& b);

    // When the dialog goes with this set, the story input comes back (unless a choice waits).
    bool changeContext = true;
    platform::Ref<platform::Text> text;
    platform::Ref<platform::Selectable> yesButton;
    platform::Ref<platform::Selectable> noButton;

protected:
    void OnDestroy() override;

private:
    enum Button : int32_t { Yes = 0, No = 1 };
    void Close(bool yes);

    platform::Ref<IDialogResult> receiver;
    int tag = 0;
    bool yesNo = true;
    bool decided = false;
    // The selection the dialog makes itself when it opens is not the player's.
    bool ownSelection = false;
};
