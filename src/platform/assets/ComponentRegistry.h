#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Binder;

// Component types that authored data can create, by name. Each type needs a default
// constructor and a member `void Bind(Binder&)`. Register with the macro in the component's
// source file:
//
//   ADV_REGISTER_COMPONENT(TextWindow2)
//
// or explicitly (ComponentRegistry::Register<TextWindow2>("TextWindow2")) from a function the
// program calls at start-up. The macro relies on the source file being linked in: in a static
// library a file that nothing else refers to is left out, so subsystems whose components are
// only ever created from data should register them from such a function. The engine's own
// types (Image, Text, Button, Camera, ...) are always registered.
class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<Component*(SceneObject*)> create;
        std::function<void(Component*, Binder&)> bind;
        std::function<bool(const Component*)> is;
    };

    template <class T>
    static bool Register(std::string name) {
        Entry e;
        e.name = std::move(name);
        e.create = [](SceneObject* o) -> Component* { return o->AddComponent<T>(); };
        e.bind = [](Component* c, Binder& b) { static_cast<T*>(c)->Bind(b); };
        e.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        return Add(std::move(e));
    }
    static const Entry* Find(std::string_view name);
    // The registered entry of a component's exact type.
    static const Entry* EntryOf(const Component* component);

private:
    static bool Add(Entry entry);
};

}  // namespace platform

#define ADV_REGISTER_COMPONENT_CONCAT2(a, b) a##b
#define ADV_REGISTER_COMPONENT_CONCAT(a, b) ADV_REGISTER_COMPONENT_CONCAT2(a, b)
#define ADV_REGISTER_COMPONENT(Type)                                                     \
    namespace {                                                                          \
    [[maybe_unused]] const bool ADV_REGISTER_COMPONENT_CONCAT(advRegistered, __LINE__) = \
        ::platform::ComponentRegistry::Register<Type>(#Type);                            \
    }
