#pragma once

#include "platform/core/Component.h"
#include "platform/core/FastCast.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

// Delivers an event to the enabled components of an object that implement a handler:
//
//   ExecuteEvents::Execute(target, data, &IPointerClickHandler::OnPointerClick);
//   SceneObject* handled = ExecuteEvents::ExecuteHierarchy(target, data,
//                                                          &ISubmitHandler::OnSubmit);
//
// ExecuteHierarchy bubbles: it walks up from the target to the first object with a handler.
class ExecuteEvents {
public:
    template <class Handler, class Data, class Arg>
    static bool Execute(SceneObject* target, Data& data, void (Handler::*fn)(Arg&)) {
        if (!target) return false;
        Ref<SceneObject> alive(target);
        bool handled = false;
        // By index: handlers may add components (appended) or remove them (at the frame's end).
        for (size_t i = 0; alive && i < target->Components().size(); ++i) {
            Component* c = target->Components()[i].get();
            auto* h = FastCast::To<Handler>(c);
            if (!h || !c->IsActiveAndEnabled()) continue;
            (h->*fn)(data);
            handled = true;
        }
        return handled;
    }

    template <class Handler>
    static bool CanHandle(const SceneObject* object) {
        if (!object) return false;
        for (const auto& c : object->Components()) {
            if (FastCast::To<const Handler>(c.get()) && c->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // The object from root upwards that would handle the event, or nullptr.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* root) {
        for (SceneObject* o = root; o; o = o->Parent()) {
            if (CanHandle<Handler>(o)) return o;
        }
        return nullptr;
    }

    template <class Handler, class Data, class Arg>
    static SceneObject* ExecuteHierarchy(SceneObject* root, Data& data, void (Handler::*fn)(Arg&)) {
        SceneObject* target = GetEventHandler<Handler>(root);
        if (!target) return nullptr;
        Execute(target, data, fn);
        return target;
    }
};

}  // namespace platform
