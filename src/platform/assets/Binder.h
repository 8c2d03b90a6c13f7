#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/assets/MethodArg.h"
#include "platform/core/Component.h"
#include "platform/core/FastCast.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class BindContext;
class Template;

// Reads a value type from authored data when it has no Bind of its own:
//   template <> struct platform::BindValue<MyType> {
//       static void Read(Binder& b, MyType& out) { std::string s; if (b.ReadString(s)) ...; }
//   };
template <class T>
struct BindValue;

// How a component takes its authored values and references from a scene or template file.
// Each component type declares, in one member function, everything it takes:
//
//   void TextWindow2::Bind(platform::Binder& b) {
//       b.Ref("textWindow", textWindow);            // required: missing stops the load
//       b.Ref("windowText", windowText, "アタッチ漏れ：テキストをアタッチしてください");
//       b.OptionalRef("cursor", cursor);              // may be absent
//       b.Value("alreadyReadColor", alreadyReadColor);
//       b.Value("windowBases", windowBases);          // std::vector<std::shared_ptr<Sprite>>
//       b.Refs("choiceButtons", choiceButtons);       // list of references
//       b.Method("OnYesButton", [this] { OnYesButton(); });
//       b.Event("onClick", onClick);
//   }
//
// Values: bool, integers, floats, std::string, enumerations (number, or name with
// ADV_ENUM_NAMES), Color ("#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1),
// Vector2 / Vector3 ([x, y] / [x, y, z]), Rect ([x, y, width, height]), std::vector and
// std::array of any of these, records with their own Bind(Binder&) (JSON objects), assets held
// by std::shared_ptr (Sprite, Texture, Material, Font, SpriteAtlas, Shader, and whatever a
// loader is registered for with RegisterAssetLoader) and Template (by name). A value the data
// leaves out keeps the field as it is.
//
// References name an object of the same file by its path from a root of the file, e.g.
// "Window/NamePlate", and take the first component of the field's type on it; to pick by type
// name write { "path": "Window/NamePlate", "component": "Image" }. A required reference that is
// missing (or names nothing) stops the load with "アタッチ漏れがあります" (or the given
// message), naming the object and the field. Fields may be raw pointers or platform::Ref<T>
// (which read as empty once the target is destroyed); SceneObject fields take the object.
//
// Methods declared with Method are what authored events call:
//   "onClick": [ { "target": "Dialog", "component": "SmpDialogController", "method": "OnYesButton"
//   },
//                { "target": "Dialog/Panel", "method": "SetActive", "arg": false } ]
// "component" may be left out (the first component with such a method is used); "arg" is a
// constant passed to a method that takes one; without it such a method receives the event's
// own value. Every object has SetActive(bool).
class Binder {
public:
    Binder(BindContext& context, const void* node, Component* component, SceneObject* object);

    SceneObject* Object() const { return object_; }
    Component* GetComponent() const { return component_; }
    // Whether the data has this member (at the current level).
    bool Has(std::string_view name) const;

    template <class T>
    void Value(std::string_view name, T& field) {
        if (!Enter(name)) return;
        ReadHere(field);
        Leave();
    }

    template <class T>
    void Ref(std::string_view name, T*& field, std::string_view missingMessage = {}) {
        field = Find<T>(name, true, missingMessage);
    }
    template <class T>
    void Ref(std::string_view name, platform::Ref<T>& field, std::string_view missingMessage = {}) {
        field = Find<T>(name, true, missingMessage);
    }
    template <class T>
    void OptionalRef(std::string_view name, T*& field) {
        if (Has(name)) field = Find<T>(name, false, {});
    }
    template <class T>
    void OptionalRef(std::string_view name, platform::Ref<T>& field) {
        if (Has(name)) field = Find<T>(name, false, {});
    }
    // A list of references; entries that are null or name nothing stay empty.
    template <class T>
    void Refs(std::string_view name, std::vector<T*>& field) {
        ReadRefList<T>(
            name, [&](size_t n) { field.assign(n, nullptr); },
            [&](size_t i, T* t) { field[i] = t; });
    }
    template <class T>
    void Refs(std::string_view name, std::vector<platform::Ref<T>>& field) {
        ReadRefList<T>(
            name, [&](size_t n) { field.assign(n, nullptr); },
            [&](size_t i, T* t) { field[i] = t; });
    }

    void Method(std::string_view name, std::function<void()> fn);
    template <class A>
    void Method(std::string_view name, std::function<void(A)> fn) {
        AddMethod(name, [fn = std::move(fn)](const MethodArg& a) { fn(a.As<std::decay_t<A>>()); });
    }
    template <class... Args>
    void Event(std::string_view name, UiEvent<Args...>& event) {
        BindEvent(name, [&event](std::function<void(const MethodArg*)> call) {
            event.AddPersistentCall([call](Args... args) {
                const MethodArg a = MethodArg::From(args...);
                call(&a);
            });
        });
    }

    // The current node, for BindValue specialisations and asset loaders.
    bool IsNull() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool IsObject() const;
    bool IsArray() const;
    size_t ArraySize() const;
    std::vector<std::string> MemberNames() const;
    // The raw JSON node (a const nlohmann::json*), for the engine's own asset loaders.
    const void* CurrentNode() const;
    bool ReadBool(bool& out);
    bool ReadNumber(double& out);
    bool ReadString(std::string& out);
    // Moves into a member or an array element (false, not moved, when absent); Leave goes back.
    bool Enter(std::string_view name);
    bool EnterIndex(size_t index);
    void Leave();
    // Notes a problem with the current value; Fatal ones stop the load.
    void Warn(std::string_view message);
    void Fatal(std::string message);
    // The file being read (for messages).
    const std::string& Source() const;

    template <class T>
    void ReadHere(T& v);
    // Whether a number read from the data converts to T without leaving its range (integers
    // are truncated towards zero, as a cast does).
    template <class T>
    static bool NumberFits(double d) {
        if (!std::isfinite(d)) return false;
        if constexpr (std::is_same_v<T, bool>) {
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // Both bounds are powers of two (or zero), so they are exact as doubles.
            constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
            constexpr double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
            return d > lo - 1.0 && d < hi;
        } else {
            return std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
        }
    }

    using AssetLoader = std::function<std::shared_ptr<void>(Binder&)>;
    static void RegisterAssetLoaderErased(const void* key, AssetLoader loader);
    // Identifies an asset type, also where it is only declared.
    template <class T>
    static const void* AssetKey() {
        static const char key = 0;
        return &key;
    }

private:
    template <class T>
    T* Find(std::string_view name, bool required, std::string_view message) {
        SceneObject* object = nullptr;
        std::string type;
        bool present = false;
        const bool entered = Enter(name);
        const bool found = entered && ResolveHere(object, type, present);
        if (entered) Leave();
        if (!found) {
            if (required) Missing(name, message, present);
            return nullptr;
        }
        T* target = Pick<T>(object, type);
        if (!target && required) Missing(name, message, true);
        return target;
    }
    // What a reference to the object takes for a field of type T: the object itself, or its
    // component of that type (of the named type when one is named).
    template <class T>
    T* Pick(SceneObject* object, const std::string& type) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return object;
        } else {
            return FastCast::To<T>(FindComponent(
                object, type, [](Component* c) { return FastCast::To<T>(c) != nullptr; }));
        }
    }
    template <class T, class Resize, class Set>
    void ReadRefList(std::string_view name, Resize resize, Set set) {
        if (!Enter(name)) return;
        const size_t n = IsArray() ? ArraySize() : 0;
        resize(n);
        for (size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            SceneObject* object = nullptr;
            std::string type;
            bool present = false;
            if (ResolveHere(object, type, present)) set(i, Pick<T>(object, type));
            Leave();
        }
        Leave();
    }

    // The registered name of the component being bound (else its type's name); none without one.
    std::string ComponentName(std::string_view none) const;
    bool ResolveHere(SceneObject*& object, std::string& type, bool& present);
    Component* FindComponent(SceneObject* object, const std::string& type,
                             bool (*accept)(Component*));
    void Missing(std::string_view name, std::string_view message, bool present);
    void AddMethod(std::string_view name, std::function<void(const MethodArg&)> fn);
    void BindEvent(std::string_view name,
                   std::function<void(std::function<void(const MethodArg*)>)> addPersistent);
    void ReadEnumValue(const std::pair<const char*, int64_t>* names, size_t count, int64_t& out);
    void ReadColor(Color& out);
    // False, with a warning and out untouched, when the value is not such a list.
    bool ReadFloats(float* out, size_t count);
    void ReadTemplate(Template& out);
    std::shared_ptr<void> LoadAsset(const void* key);

    template <class>
    struct IsStdVector : std::false_type {};
    template <class U, class A>
    struct IsStdVector<std::vector<U, A>> : std::true_type {};
    template <class>
    struct IsStdArray : std::false_type {};
    template <class U, size_t N>
    struct IsStdArray<std::array<U, N>> : std::true_type {};
    template <class>
    struct IsShared : std::false_type {};
    template <class U>
    struct IsShared<std::shared_ptr<U>> : std::true_type {};

    BindContext& context_;
    std::vector<const void*> stack_;
    Component* component_;
    SceneObject* object_;
};

// Registers how assets of a type are read from authored values (a name, usually):
//   RegisterAssetLoader<AudioClip>([](Binder& b) -> std::shared_ptr<AudioClip> { ... });
template <class T>
void RegisterAssetLoader(std::function<std::shared_ptr<T>(Binder&)> loader) {
    Binder::RegisterAssetLoaderErased(
        Binder::AssetKey<T>(),
        [loader = std::move(loader)](Binder& b) -> std::shared_ptr<void> { return loader(b); });
}

template <class T>
void Binder::ReadHere(T& v) {
    if constexpr (requires(Binder & b, T & t) { BindValue<T>::Read(b, t); }) {
        BindValue<T>::Read(*this, v);
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!ReadBool(v)) Warn("expected true or false");
    } else if constexpr (std::is_enum_v<T>) {
        int64_t n = static_cast<int64_t>(v);
        if constexpr (EnumNames<T>::defined) {
            constexpr size_t count = std::size(EnumNames<T>::values);
            std::pair<const char*, int64_t> names[count];
            for (size_t i = 0; i < count; ++i) {
                names[i] = {EnumNames<T>::values[i].first,
                            static_cast<int64_t>(EnumNames<T>::values[i].second)};
            }
            ReadEnumValue(names, count, n);
        } else {
            ReadEnumValue(nullptr, 0, n);
        }
        using U = std::underlying_type_t<T>;
        if (std::in_range<U>(n)) {
            v = static_cast<T>(n);
        } else {
            Warn("number out of range");
        }
    } else if constexpr (std::is_arithmetic_v<T>) {
        double d = 0;
        if (!ReadNumber(d)) {
            Warn("expected a number");
        } else if (!NumberFits<T>(d)) {
            Warn("number out of range");
        } else {
            v = static_cast<T>(d);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!ReadString(v)) Warn("expected a string");
    } else if constexpr (std::is_same_v<T, Color>) {
        ReadColor(v);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        ReadFloats(&v.x, 2);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float f[3] = {v.x, v.y, v.z};
        ReadFloats(f, 3);
        v = {f[0], f[1], f[2]};
    } else if constexpr (std::is_same_v<T, Rect>) {
        float f[4] = {v.x, v.y, v.width, v.height};
        ReadFloats(f, 4);
        v = {f[0], f[1], f[2], f[3]};
    } else if constexpr (IsStdVector<T>::value) {
        if (!IsArray()) {
            Warn("expected a list");
            return;
        }
        const size_t n = ArraySize();
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            ReadHere(v[i]);
            Leave();
        }
    } else if constexpr (IsStdArray<T>::value) {
        if (!IsArray()) {
            Warn("expected a list");
            return;
        }
        const size_t n = std::min(ArraySize(), v.size());
        for (size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            ReadHere(v[i]);
            Leave();
        }
    } else if constexpr (IsShared<T>::value) {
        if (IsNull()) {
            v = nullptr;
            return;
        }
        using E = typename T::element_type;
        std::shared_ptr<void> p = LoadAsset(AssetKey<E>());
        v = std::shared_ptr<E>(p, static_cast<E*>(p.get()));
    } else if constexpr (std::is_same_v<T, Template>) {
        ReadTemplate(v);
    } else if constexpr (requires(T & t, Binder & b) { t.Bind(b); }) {
        if (!IsObject()) {
            Warn("expected an object");
            return;
        }
        v.Bind(*this);
    } else {
        static_assert(sizeof(T) == 0,
                      "Binder cannot read this type: give it Bind(Binder&) or a BindValue");
    }
}

}  // namespace platform
