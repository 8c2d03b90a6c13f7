/*
 * Collects what components declare while one file binds, then connects the authored event calls to
 * the declared methods. AddObject fills the path map that FindPath reads, and ResolveEvents works
 * through the queued events once objects and methods are known. A call that resolves becomes a
 * closure given to the event's add function; one that doesn't is skipped with a warning, and the
 * rest go on.
 */
#include "platform/assets/BindContext.h"

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace platform {

// emplace keeps the first object stored under a path; a later duplicate is ignored.
void BindContext::AddObject(const std::string& path, SceneObject* object) {
    objects_.emplace(path, object);
}

SceneObject* BindContext::FindPath(std::string_view path) const {
    if (auto it = objects_.find(path); it != objects_.end()) return it->second;
    return nullptr;
}

// Searches the map by value, so the cost grows with the number of objects. An object that isn't in
// the map gives its plain name, and null gives an empty string.
std::string BindContext::PathOf(const SceneObject* object) const {
    for (const auto& [path, o] : objects_) {
        if (o == object) return path;
    }
    return object ? object->Name() : std::string();
}

void BindContext::Warn(std::string message) {
    Log::Warning(source_ + ": " + message);
}

void BindContext::ResolveEvents() {
    for (const PendingEvent& e : events_) {
        if (!e.calls->is_array()) {
            Warn(PathOf(e.owner->Owner()) + " " + e.field + ": an event is a list of calls");
            continue;
        }
        for (const auto& call : *e.calls) {
            const std::string where = PathOf(e.owner->Owner()) + " " + e.field;
            if (!call.is_object() || !call.contains("target") || !call.contains("method")) {
                Warn(where + ": a call needs a target and a method");
                continue;
            }
            const std::string targetPath =
                call["target"].is_string() ? call["target"].get<std::string>() : "";
            const std::string method =
                call["method"].is_string() ? call["method"].get<std::string>() : "";
            const std::string type = call.contains("component") && call["component"].is_string()
                                         ? call["component"].get<std::string>()
                                         : "";
            SceneObject* target = FindPath(targetPath);
            if (!target) {
                Warn(where + ": no object " + targetPath);
                continue;
            }
            bool hasArg = false;
            MethodArg constant;
            if (call.contains("arg")) {
                const auto& a = call["arg"];
                hasArg = true;
                if (a.is_boolean()) {
                    constant = MethodArg::From(a.get<bool>());
                } else if (a.is_number_integer()) {
                    // Integers are tested before is_number, which is true for them as well: 3
                    // stays an int64_t while 3.0 becomes a double.
                    constant = MethodArg::From(a.get<int64_t>());
                } else if (a.is_number()) {
                    constant = MethodArg::From(a.get<double>());
                } else if (a.is_string()) {
                    constant = MethodArg::From(a.get<std::string>());
                }
            }
            const Method* found = nullptr;
            for (const Method& m : methods_) {
                // The first declared match wins, so the order of AddMethod calls decides between
                // components that share a method name. An authored component type may match either
                // the registered name or TypeName.
                if (m.component->Owner() != target || m.name != method) continue;
                if (!type.empty()) {
                    const ComponentRegistry::Entry* entry = ComponentRegistry::EntryOf(m.component);
                    if ((!entry || entry->name != type) && m.component->TypeName() != type)
                        continue;
                }
                found = &m;
                break;
            }
            if (found) {
                // The event can outlive the component, so the closure holds a Ref and does nothing
                // once its target is gone.
                Ref<Component> alive(found->component);
                auto fn = found->fn;
                e.add([alive, fn, hasArg, constant](const MethodArg* dynamic) {
                    if (!alive) return;
                    // An authored arg wins over the value the event passes; without either, the
                    // default-constructed constant is used.
                    fn(hasArg || !dynamic ? constant : *dynamic);
                });
            } else if (method == "SetActive" && (type.empty() || type == "SceneObject")) {
                // SetActive belongs to the object itself and is reached only when no declared
                // method matched.
                Ref<SceneObject> object(target);
                e.add([object, hasArg, constant](const MethodArg* dynamic) {
                    if (SceneObject* o = object.Get())
                        o->SetActive((hasArg || !dynamic ? constant : *dynamic).As<bool>());
                });
            } else {
                Warn(where + ": " + targetPath + " has no method " + method);
            }
        }
    }
    // Queued entries point into the parsed JSON, which must live until here. Clearing keeps a
    // second call from connecting them twice.
    events_.clear();
}

}  // namespace platform
