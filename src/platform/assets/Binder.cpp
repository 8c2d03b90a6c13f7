/*
 * Reads component fields from a JSON tree through a stack of node pointers whose top is the
 * current node. Enter and EnterIndex push a child, Leave pops it, and the Is and Read methods look
 * only at the top. Methods and events are merely queued in the BindContext, which joins them later
 * in ResolveEvents. The nodes are borrowed, so the JSON must outlive the Binder and stay in place
 * until the queued events are resolved.
 */
#include "platform/assets/Binder.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/assets/BindContext.h"
#include "platform/assets/BuiltinComponents.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Template.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// The cast holds only for pointers to nlohmann::json nodes, so the node given to the constructor
// must be one.
const Json& J(const void* p) {
    return *static_cast<const Json*>(p);
}

// Built on first use, so a registration that runs during static initialisation still finds a
// constructed map. Entries are found by the key's address, so registering and loading must use the
// same pointer.
std::map<const void*, Binder::AssetLoader>& Loaders() {
    static std::map<const void*, Binder::AssetLoader> loaders;
    return loaders;
}

// Gives 11 for 'b' or 'B', and -1 for a character that is no hex digit, which ReadColor uses to
// reject the string.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Binder::Binder(BindContext& context, const void* node, Component* component, SceneObject* object)
    : context_(context), component_(component), object_(object) {
    stack_.push_back(node);
}

const std::string& Binder::Source() const {
    return context_.Source();
}

bool Binder::Has(std::string_view name) const {
    const Json& n = J(stack_.back());
    return n.is_object() && n.contains(name);
}

// Pushes only on success, so call Leave only after a true result; after a false one it would drop
// the parent's node instead.
bool Binder::Enter(std::string_view name) {
    const Json& n = J(stack_.back());
    if (!n.is_object()) return false;
    auto it = n.find(name);
    if (it == n.end()) return false;
    stack_.push_back(&*it);
    return true;
}

bool Binder::EnterIndex(size_t index) {
    const Json& n = J(stack_.back());
    if (!n.is_array() || index >= n.size()) return false;
    stack_.push_back(&n[index]);
    return true;
}

void Binder::Leave() {
    // The root node is never popped, which keeps stack_.back() valid in every reader.
    if (stack_.size() > 1) stack_.pop_back();
}

bool Binder::IsNull() const {
    return J(stack_.back()).is_null();
}
bool Binder::IsString() const {
    return J(stack_.back()).is_string();
}
bool Binder::IsNumber() const {
    return J(stack_.back()).is_number();
}
bool Binder::IsBool() const {
    return J(stack_.back()).is_boolean();
}
bool Binder::IsObject() const {
    return J(stack_.back()).is_object();
}
bool Binder::IsArray() const {
    return J(stack_.back()).is_array();
}
size_t Binder::ArraySize() const {
    return IsArray() ? J(stack_.back()).size() : 0;
}
const void* Binder::CurrentNode() const {
    return stack_.back();
}

std::vector<std::string> Binder::MemberNames() const {
    std::vector<std::string> out;
    const Json& n = J(stack_.back());
    if (n.is_object()) {
        for (auto it = n.begin(); it != n.end(); ++it)
            out.push_back(it.key());
    }
    return out;
}

// Numbers are accepted too: 0 reads as false and 0.5 as true. Other kinds return false without a
// warning and leave out as it was.
bool Binder::ReadBool(bool& out) {
    const Json& n = J(stack_.back());
    if (n.is_boolean()) {
        out = n.get<bool>();
        return true;
    }
    if (n.is_number()) {
        out = n.get<double>() != 0;
        return true;
    }
    return false;
}

bool Binder::ReadNumber(double& out) {
    const Json& n = J(stack_.back());
    if (n.is_number()) {
        out = n.get<double>();
        return true;
    }
    if (n.is_boolean()) {
        out = n.get<bool>() ? 1 : 0;
        return true;
    }
    return false;
}

bool Binder::ReadString(std::string& out) {
    const Json& n = J(stack_.back());
    if (!n.is_string()) return false;
    out = n.get<std::string>();
    return true;
}

// Prefers the registered name over the type's own; none is returned when the Binder has no
// component.
std::string Binder::ComponentName(std::string_view none) const {
    if (!component_) return std::string(none);
    const ComponentRegistry::Entry* e = ComponentRegistry::EntryOf(component_);
    return e ? e->name : component_->TypeName();
}

void Binder::Warn(std::string_view message) {
    context_.Warn(context_.PathOf(object_) + " (" + ComponentName("object") +
                  "): " + std::string(message));
}

void Binder::Fatal(std::string message) {
    context_.Fatal(std::move(message));
}

void Binder::ReadEnumValue(const std::pair<const char*, int64_t>* names, size_t count,
                           int64_t& out) {
    const Json& n = J(stack_.back());
    // Unsigned values are tested first because is_number_integer is true for them as well, and
    // reading 9223372036854775808 as int64_t would wrap to a negative number.
    if (n.is_number_unsigned()) {
        const uint64_t u = n.get<uint64_t>();
        if (std::in_range<int64_t>(u)) {
            out = static_cast<int64_t>(u);
        } else {
            Warn("number out of range");
        }
        return;
    }
    if (n.is_number_integer()) {
        out = n.get<int64_t>();
        return;
    }
    if (n.is_number()) {
        const double d = n.get<double>();
        // Converting a double outside the target's range is undefined, so the check comes before
        // the cast. A fraction is cut toward zero: 2.7 becomes 2.
        if (NumberFits<int64_t>(d)) {
            out = static_cast<int64_t>(d);
        } else {
            Warn("number out of range");
        }
        return;
    }
    if (n.is_string()) {
        const std::string s = n.get<std::string>();
        // Names must match exactly, including case, and the first match wins. An unknown name
        // leaves out unchanged.
        for (size_t i = 0; i < count; ++i) {
            if (s == names[i].first) {
                out = names[i].second;
                return;
            }
        }
        Warn("unknown value \"" + s + "\"");
        return;
    }
    Warn("expected a number or a name");
}

// Accepts a hex string, a list of three or four numbers, or an object with r, g, b and a. Each
// form is read in full before out is assigned, so a bad value leaves the old colour whole.
void Binder::ReadColor(Color& out) {
    const Json& n = J(stack_.back());
    if (n.is_string()) {
        std::string s = n.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        bool ok = s.size() == 6 || s.size() == 8;
        for (char c : s)
            ok = ok && HexDigit(c) >= 0;
        if (!ok) {
            Warn("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
            return;
        }
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128. The length check above keeps i +
        // 1 inside the string, and six digits mean an alpha of 255.
        auto byte = [&](size_t i) {
            return static_cast<uint8_t>(HexDigit(s[i]) * 16 + HexDigit(s[i + 1]));
        };
        out = Color::FromBytes(byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 255);
        return;
    }
    if (n.is_array() && (n.size() == 3 || n.size() == 4)) {
        // A list of three gets alpha 1, whatever the old alpha was. A null element keeps its
        // starting value, so [0.5, null, 1] keeps the old green.
        float f[4] = {out.r, out.g, out.b, 1};
        if (ReadFloats(f, 4)) out = {f[0], f[1], f[2], f[3]};
        return;
    }
    if (n.is_object()) {
        // Here absent members keep their old values, alpha included: { "a": 0.5 } changes only the
        // alpha.
        float channels[4] = {out.r, out.g, out.b, out.a};
        const char* names[4] = {"r", "g", "b", "a"};
        for (size_t i = 0; i < 4; ++i) {
            const auto it = n.find(names[i]);
            if (it == n.end()) continue;
            if (!it->is_number()) {
                Warn(std::string("colour member ") + names[i] + ": expected a number");
                return;
            }
            const double d = it->get<double>();
            if (!NumberFits<float>(d)) {
                Warn(std::string("colour member ") + names[i] + ": number out of range");
                return;
            }
            channels[i] = static_cast<float>(d);
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    Warn("expected a colour");
}

// A short list leaves the remaining elements of out alone, and null skips its position. Elements
// beyond count are neither checked nor read.
bool Binder::ReadFloats(float* out, size_t count) {
    const Json& n = J(stack_.back());
    if (!n.is_array()) {
        Warn("expected a list of numbers");
        return false;
    }
    // All or nothing: a list with a wrong element keeps the field as it was.
    for (size_t i = 0; i < count && i < n.size(); ++i) {
        if (n[i].is_null()) continue;
        if (!n[i].is_number()) {
            Warn("[" + std::to_string(i) + "]: expected a number");
            return false;
        }
        if (!NumberFits<float>(n[i].get<double>())) {
            Warn("[" + std::to_string(i) + "]: number out of range");
            return false;
        }
    }
    for (size_t i = 0; i < count && i < n.size(); ++i) {
        if (n[i].is_number()) out[i] = static_cast<float>(n[i].get<double>());
    }
    return true;
}

// Null clears the template and a value that isn't a string keeps the old one. A name that doesn't
// load still replaces out, with the invalid template that Load returned.
void Binder::ReadTemplate(Template& out) {
    std::string name;
    if (IsNull()) {
        out = Template();
        return;
    }
    if (!ReadString(name)) {
        Warn("expected a template name");
        return;
    }
    out = Template::Load(name);
    if (!out.IsValid()) Warn("no template " + name);
}

void Binder::RegisterAssetLoaderErased(const void* key, AssetLoader loader) {
    // A second registration under the same key replaces the first.
    Loaders()[key] = std::move(loader);
}

std::shared_ptr<void> Binder::LoadAsset(const void* key) {
    BuiltinComponents::Ensure();
    auto it = Loaders().find(key);
    if (it == Loaders().end()) {
        Warn("nothing reads this kind of asset");
        return nullptr;
    }
    // The loader receives this Binder, so it reads from the current node and its warnings name the
    // same object.
    return it->second(*this);
}

// present tells an empty reference from a broken one. Null, an empty path or a wrong kind gives
// present false; a path that finds no object gives present true, a warning and a false result.
// type is set only from an object's "component" member.
bool Binder::ResolveHere(SceneObject*& object, std::string& type, bool& present) {
    const Json& n = J(stack_.back());
    std::string path;
    if (n.is_string()) {
        path = n.get<std::string>();
    } else if (n.is_object()) {
        if (n.contains("path") && n["path"].is_string()) path = n["path"].get<std::string>();
        if (n.contains("component") && n["component"].is_string())
            type = n["component"].get<std::string>();
    } else if (!n.is_null()) {
        Warn("a reference is a path or { \"path\": ..., \"component\": ... }");
    }
    present = !path.empty();
    if (!present) return false;
    object = context_.FindPath(path);
    if (!object) Warn("no object \"" + path + "\" in this file");
    return object != nullptr;
}

// Returns the first component, in the object's own order, that passes accept and the type test. A
// registered type is tested by its entry, an unregistered one by comparing TypeName, and an empty
// type lets accept decide alone.
Component* Binder::FindComponent(SceneObject* object, const std::string& type,
                                 bool (*accept)(Component*)) {
    const ComponentRegistry::Entry* entry = type.empty() ? nullptr : ComponentRegistry::Find(type);
    for (const auto& c : object->Components()) {
        if (!accept(c.get())) continue;
        if (type.empty()) return c.get();
        if (entry ? entry->is(c.get()) : c->TypeName() == type) return c.get();
    }
    return nullptr;
}

// Queues a fatal error instead of stopping, so binding can go on and gather more. For a field
// "target" the text ends like "Root/Door (Mover.target)", with " names nothing" added when a
// reference was written but didn't resolve.
void Binder::Missing(std::string_view name, std::string_view message, bool present) {
    std::string text =
        message.empty() ? std::string("アタッチ漏れがあります") : std::string(message);
    text +=
        ": " + context_.PathOf(object_) + " (" + ComponentName("") + "." + std::string(name) + ")";
    if (present) text += " names nothing";
    context_.Fatal(std::move(text));
}

// Wraps the function so that it ignores the argument; an event that passes a value can still call
// it.
void Binder::Method(std::string_view name, std::function<void()> fn) {
    AddMethod(name, [fn = std::move(fn)](const MethodArg&) { fn(); });
}

void Binder::AddMethod(std::string_view name, std::function<void(const MethodArg&)> fn) {
    context_.AddMethod({component_, std::string(name), std::move(fn)});
}

// Enters the field only to take its node. The stored pointer stays valid after Leave because it
// points into the JSON and not into the stack. A missing field queues nothing.
void Binder::BindEvent(std::string_view name,
                       std::function<void(std::function<void(const MethodArg*)>)> addPersistent) {
    if (!Enter(name)) return;
    context_.AddEvent({component_, std::string(name), static_cast<const Json*>(stack_.back()),
                       std::move(addPersistent)});
    Leave();
}

}  // namespace platform
