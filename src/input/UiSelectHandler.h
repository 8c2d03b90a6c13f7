#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

class IUISelectHandlerCallback;

namespace platform {
class Binder;
class Selectable;
}  // namespace platform

// Sits on every control of a menu, dialog or choice and reports its events to the owner
// (IUISelectHandlerCallback), playing the menu sound the owner answers with. It also settles
// keys against touch: a selection made with keys or a pad is decided by submit at once, while
// a control selected by a tap is decided only by a second tap on it (unless singleClickMode).
class UiSelectHandler final : public platform::Component,
                              public platform::ISelectHandler,
                              public platform::ISubmitHandler,
                              public platform::ICancelHandler,
                              public platform::IPointerClickHandler,
                              public platform::IPointerExitHandler {
public:
    using Callback = std::function<void(platform::BaseEventData&)>;

    // Binds the owner and the integer it gets back with every call.
    void SetListener(IUISelectHandlerCallback* callback, int32_t arg);
    // Binds the owner to the handler already on the control's object (single-click mode too when
    // asked); nullptr, and nothing bound, for a missing control or a control without a handler.
    static UiSelectHandler* Listen(platform::Selectable* control, IUISelectHandlerCallback* owner,
                                   int32_t arg, bool singleClick = false);
    // The same, adding a handler to a control that has none.
    static UiSelectHandler* ListenAdding(platform::Selectable* control,
                                         IUISelectHandlerCallback* owner, int32_t arg,
                                         bool singleClick = false);
    // A plain callback that takes selections and clicks instead of the owner (submit and cancel
    // still go to the owner).
    void AddListener(Callback plain);
    // Forgets both the plain callback and the owner.
    void RemoveListener();

    IUISelectHandlerCallback* UiCallback() const { return uiCallback; }
    int32_t UiCallbackArg() const { return uiCallbackArg; }
    bool PointerSelect() const { return pointerSelect; }
    bool SingleClickMode() const { return singleClickMode; }
    void SetSingleClickMode(bool value) { singleClickMode = value; }

    void OnSelect(platform::BaseEventData& eventData) override;
    void OnSubmit(platform::BaseEventData& eventData) override;
    void OnCancel(platform::BaseEventData& eventData) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;

    void Bind(platform::Binder& b);

private:
    Callback callback;
    IUISelectHandlerCallback* uiCallback = nullptr;
    int32_t uiCallbackArg = 0;
    bool pointerSelect = false;
    bool singleClickMode = false;
};
