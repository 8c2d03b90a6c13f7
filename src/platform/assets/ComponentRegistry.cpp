#include "platform/assets/ComponentRegistry.h"

#include <map>
#include <typeindex>

#include "platform/assets/BuiltinComponents.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
};

Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

bool ComponentRegistry::Add(Entry entry) {
    auto& names = R().byName;
    if (names.count(entry.name)) Log::Warning("Component type registered twice: " + entry.name);
    const std::string key = entry.name;
    names[key] = std::move(entry);
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    BuiltinComponents::Ensure();
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::EntryOf(const Component* component) {
    if (!component) return nullptr;
    BuiltinComponents::Ensure();
    // The most derived registered type: an exact type match by name first.
    const std::string type = component->TypeName();
    if (auto it = R().byName.find(type); it != R().byName.end() && it->second.is(component))
        return &it->second;
    return nullptr;
}

}  // namespace platform
