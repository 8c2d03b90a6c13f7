#include "platform/assets/ComponentRegistry.h"

#include <cstdint>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include "platform/assets/BuiltinComponents.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

struct Registry {
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
    uint64_t generation = 0;  // grows with every registration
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
    ++R().generation;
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
    // The answer depends on the component's type alone, and working it out (the type's name
    // taken apart from the compiler's) costs more than a template's whole binding: it is kept
    // per type until the next registration.
    struct Known {
        uint64_t generation = 0;
        std::unordered_map<const std::type_info*, const Entry*> entries;
    };
    static thread_local Known known;
    if (known.generation != R().generation) {
        known.entries.clear();
        known.generation = R().generation;
    }
    const std::type_info* id = &typeid(*component);
    if (auto hit = known.entries.find(id); hit != known.entries.end()) return hit->second;
    // The most derived registered type: an exact type match by name.
    const Entry* entry = nullptr;
    const std::string type = component->TypeName();
    if (auto it = R().byName.find(type); it != R().byName.end() && it->second.is(component))
        entry = &it->second;
    known.entries.emplace(id, entry);
    return entry;
}

}  // namespace platform
