/*
 * Routes a control's UI events either to a plain callback or to a bound owner. Selections and
 * clicks try the plain callback first and stop there; submit and cancel look only at the owner.
 * What the owner returns goes straight to the menu sound player. The pointerSelect flag links the
 * handlers: OnSelect sets it for a tap, and OnPointerClick or OnPointerExit clears it.
 */
#include "input/UiSelectHandler.h"

#include <string>

#include "input/IUISelectHandlerCallback.h"
#include "input/MenuHost.h"
#include "platform/assets/Binder.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"

void UiSelectHandler::SetListener(IUISelectHandlerCallback* owner, int32_t arg) {
    uiCallback = owner;
    uiCallbackArg = arg;
}

namespace {

UiSelectHandler* Bound(UiSelectHandler* handler, IUISelectHandlerCallback* owner, int32_t arg,
                       bool singleClick) {
    // A false singleClick leaves the mode alone, so a value read through Bind stays in force.
    if (!handler) return nullptr;
    handler->SetListener(owner, arg);
    if (singleClick) handler->SetSingleClickMode(true);
    return handler;
}

}  // namespace

UiSelectHandler* UiSelectHandler::Listen(platform::Selectable* control,
                                         IUISelectHandlerCallback* owner, int32_t arg,
                                         bool singleClick) {
    if (!control) return nullptr;
    return Bound(control->Owner()->GetComponent<UiSelectHandler>(), owner, arg, singleClick);
}

UiSelectHandler* UiSelectHandler::ListenAdding(platform::Selectable* control,
                                               IUISelectHandlerCallback* owner, int32_t arg,
                                               bool singleClick) {
    if (!control) return nullptr;
    platform::SceneObject* object = control->Owner();
    UiSelectHandler* handler = object->GetComponent<UiSelectHandler>();
    // A handler already there is reused, so a second call rebinds it instead of stacking another.
    if (!handler) handler = object->AddComponent<UiSelectHandler>();
    return Bound(handler, owner, arg, singleClick);
}

void UiSelectHandler::AddListener(Callback plain) {
    callback = std::move(plain);
}

void UiSelectHandler::RemoveListener() {
    callback = nullptr;
    uiCallback = nullptr;
}

void UiSelectHandler::OnSelect(platform::BaseEventData& eventData) {
    const std::string& name = Owner()->Name();
    if (callback) {
        platform::Log::Warning("OnSelect: " + name + " (" + eventData.TypeName() + ")");
        callback(eventData);
        return;
    }
    if (!uiCallback) return;
    if (dynamic_cast<platform::PointerEventData*>(&eventData)) {
        platform::Log::Info("OnChoice (Pointer): " + name);
        // Set before OnChoice, so an owner that asks PointerSelect() during the call already sees
        // the tap.
        pointerSelect = true;
    } else {
        platform::Log::Info("OnChoice: " + name);
    }
    MenuHost::PlayMenuSe(uiCallback->OnChoice(uiCallbackArg));
}

void UiSelectHandler::OnPointerClick(platform::PointerEventData& eventData) {
    const std::string& name = Owner()->Name();
    if (callback) {
        platform::Log::Warning("OnPointerClick: " + name);
        callback(eventData);
        return;
    }
    // First tap: OnSelect has set pointerSelect, so this click only clears it. Second tap: the
    // control is already selected, the flag is false and the click decides.
    if (singleClickMode || !pointerSelect) {
        if (!uiCallback) return;
        platform::Log::Info("OnDecide (Pointer): " + name);
        MenuHost::PlayMenuSe(uiCallback->OnDecide(uiCallbackArg));
        return;
    }
    // The click of the tap that selected the control: the next one decides.
    pointerSelect = false;
}

// A pointer that leaves the control ends the tap, so the next click is not swallowed as the
// selecting one.
void UiSelectHandler::OnPointerExit(platform::PointerEventData&) {
    pointerSelect = false;
}

// Does not look at pointerSelect: a submit decides at once even when a tap made the selection.
void UiSelectHandler::OnSubmit(platform::BaseEventData&) {
    if (!uiCallback) return;
    platform::Log::Info("OnDecide: " + Owner()->Name());
    MenuHost::PlayMenuSe(uiCallback->OnDecide(uiCallbackArg));
}

void UiSelectHandler::OnCancel(platform::BaseEventData&) {
    if (!uiCallback) return;
    platform::Log::Info("OnCancel: " + Owner()->Name());
    MenuHost::PlayMenuSe(uiCallback->OnCancel(uiCallbackArg));
}

void UiSelectHandler::Bind(platform::Binder& b) {
    b.Value("singleClickMode", singleClickMode);
}
