#pragma once

#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

// A weak reference to a scene object or component: it reads as empty once the target has been
// destroyed, so holders of short-lived menus and dialogs never touch freed memory. T may also be
// an interface that a component implements (a listener): the reference then follows the life of
// the component behind it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: empty reference
    Ref(T* target) : target_(target) {  // NOLINT: made from a raw pointer on purpose
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            life_ = static_cast<const Object*>(target)->LifeToken();
        } else {
            // An interface: only an object's may be referred to.
            const auto* object = dynamic_cast<const Object*>(target);
            if (object) {
                life_ = object->LifeToken();
            } else {
                target_ = nullptr;
            }
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const {
        if (!target_) return nullptr;
        auto alive = life_.lock();
        return alive && *alive ? target_ : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace platform
