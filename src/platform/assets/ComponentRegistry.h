#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/FastCast.h"
#include "platform/core/SceneObject.h"

namespace platform {

class Binder;

// Component types that authored data can create, by name. Each type needs a default
// constructor and a member `void Bind(Binder&)`. Types are registered explicitly, from a
// function the program calls at start-up before it loads any scene:
//
//   ComponentRegistry::Register<TextWindow2>("TextWindow2");
//
// (the game keeps one such list per folder). There is deliberately no self-registering macro:
// a static initialiser in a static library is dropped when nothing refers to its file, and a
// scene file names its types only as text. The engine's own types (Image, Text, Button,
// Camera, ...) are always registered.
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
        e.is = [](const Component* c) { return FastCast::To<const T>(c) != nullptr; };
        return Add(std::move(e));
    }
    static const Entry* Find(std::string_view name);
    // The registered entry of a component's exact type.
    static const Entry* EntryOf(const Component* component);

private:
    static bool Add(Entry entry);
};

}  // namespace platform
