/*
 * Picks one input module per tick and lets it process input, orders raycast hits, and holds the
 * selected object. Enabled systems share a list whose last entry is the current one, and Tick
 * returns at once on the others. Within a tick, enabled modules are updated first, then one is
 * chosen, and it is processed unless it has just been activated. BaseEventData forwards selection
 * changes to SetSelectedGameObject, passing itself along as the event data.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/assets/Binder.h"
#include "platform/core/FastCast.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/BaseInputModule.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"

namespace platform {
namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}

// Camera depth and sorting order count only between hits of different raycasters. After that the
// higher depth wins, then the shorter distance, then the hit that was found first.
bool TopmostFirst(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    }
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

}  // namespace

SceneObject* BaseEventData::SelectedObject() const {
    return eventSystem_ ? eventSystem_->CurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(SceneObject* object) {
    if (eventSystem_) eventSystem_->SetSelectedGameObject(object, this);
}

BaseInputModule* BaseEventData::CurrentInputModule() const {
    return eventSystem_ ? eventSystem_->CurrentInputModule() : nullptr;
}

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().back();
}

bool EventSystem::IsFocused() const {
    const Application* app = Application::Current();
    // Without an application the system counts as focused.
    return !app || app->HasFocus();
}

void EventSystem::SetSelectedGameObject(SceneObject* selected, BaseEventData* eventData) {
    // Blocks re-entry: a select or deselect handler that tries to change the selection is refused
    // with an error, and the change in progress carries on.
    if (selecting_) {
        Log::Error("Attempting to select " +
                   (selected ? selected->Name() : std::string("nothing")) +
                   " while already selecting an object.");
        return;
    }
    selecting_ = true;
    // Selecting the object that is already selected sends no events.
    if (selected == selected_.Get()) {
        selecting_ = false;
        return;
    }
    BaseEventData fresh(this);
    BaseEventData& data = eventData ? *eventData : fresh;
    // The old object hears OnDeselect while selected_ still holds it; selected_ changes before the
    // new object hears OnSelect.
    ExecuteEvents::Execute(selected_.Get(), data, &IDeselectHandler::OnDeselect);
    selected_ = selected;
    ExecuteEvents::Execute(selected_.Get(), data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    results.clear();
    const auto& raycasters = BaseRaycaster::All();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        if (raycasters[i]->IsActiveAndEnabled()) raycasters[i]->Raycast(eventData, results);
    }
    // std::sort is not stable, so the order of discovery is recorded as the final tie-breaker.
    for (size_t i = 0; i < results.size(); ++i)
        results[i].index = static_cast<int>(i);
    std::sort(results.begin(), results.end(), TopmostFirst);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    return current_ && current_->IsPointerOverGameObject(pointerId);
}

void EventSystem::Tick() {
    if (Current() != this) return;
    SceneObject* o = Owner();
    // The component count is read again on each turn, so the loop copes with a list that changes
    // length during UpdateModule.
    for (size_t i = 0; i < o->Components().size(); ++i) {
        auto* m = FastCast::To<BaseInputModule>(o->Components()[i].get());
        if (m && m->IsActiveAndEnabled()) m->UpdateModule();
    }
    BaseInputModule* chosen = nullptr;
    for (size_t i = 0; i < o->Components().size(); ++i) {
        auto* m = FastCast::To<BaseInputModule>(o->Components()[i].get());
        // The first module in component order that wants to activate wins, ahead of later ones
        // that want to as well.
        if (m && m->IsActiveAndEnabled() && m->IsModuleSupported() && m->ShouldActivateModule()) {
            chosen = m;
            break;
        }
    }
    // A module that can no longer run is let go, which opens the way for the fallback below.
    if (!chosen && current_ && !(current_->IsActiveAndEnabled() && current_->IsModuleSupported()))
        current_ = nullptr;
    bool changed = false;
    if (chosen && chosen != current_) {
        if (current_) current_->DeactivateModule();
        current_ = chosen;
        current_->ActivateModule();
        changed = true;
    }
    // With no module in charge, the first enabled and supported one takes over, without being
    // asked whether it should activate.
    if (!current_) {
        for (size_t i = 0; i < o->Components().size(); ++i) {
            auto* m = FastCast::To<BaseInputModule>(o->Components()[i].get());
            if (m && m->IsActiveAndEnabled() && m->IsModuleSupported()) {
                current_ = m;
                current_->ActivateModule();
                changed = true;
                break;
            }
        }
    }
    // A module activated in this tick waits until the next one for its first Process.
    if (!changed && current_) current_->Process();
}

void EventSystem::ForgetModule(const BaseInputModule* module) {
    if (current_ == module) current_ = nullptr;
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // The active module is deactivated before the system leaves the list, after which the one
    // enabled before it may become current.
    if (current_) {
        current_->DeactivateModule();
        current_ = nullptr;
    }
    std::erase(Systems(), this);
}

void EventSystem::Bind(Binder& b) {
    b.OptionalRef("firstSelected", firstSelected_);
    b.Value("sendNavigationEvents", sendNavigationEvents_);
    b.Value("pixelDragThreshold", pixelDragThreshold_);
}

}  // namespace platform
