#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace platform {

// dynamic_cast for the engine's walks over components (layout, drawing, events, GetComponent),
// which ask the same few questions of every component of every object each frame. A failed
// dynamic_cast walks the whole class tree and compares type names as strings, and that cost more
// than the layout's own work.
//
// Where the target lies in an object depends only on the object's dynamic type, so each
// thread keeps, per target type, a table from dynamic type to offset (or "none"), filled by one
// real dynamic_cast the first time a type is met. typeid sees the type whose constructor or
// destructor is running, as dynamic_cast does, so the answers stay the same while an object is
// being made or destroyed. One limit: the target must not be a virtual base of the source's
// classes (for those, the offset inside a part being made differs from that of a whole object);
// the engine casts only to component classes and to the interfaces they implement directly.
class FastCast {
public:
    template <class T, class From>
    static T* To(From* from) {
        static_assert(std::is_polymorphic_v<From>);
        if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
            return from;
        } else {
            if (!from) return nullptr;
            static thread_local Table table;
            const std::type_info* type = &typeid(*from);
            std::ptrdiff_t offset = table.Find(type);
            if (offset == kUnknown) {
                T* cast = dynamic_cast<T*>(from);
                offset = cast ? reinterpret_cast<const volatile char*>(cast) -
                                    reinterpret_cast<const volatile char*>(from)
                              : kNone;
                table.Insert(type, offset);
            }
            if (offset == kNone) return nullptr;
            return const_cast<T*>(reinterpret_cast<const volatile T*>(
                reinterpret_cast<const volatile char*>(from) + offset));
        }
    }

    // Open addressing over the types' addresses; it grows at half full.
    class Table {
    public:
        std::ptrdiff_t Find(const std::type_info* type) const {
            if (slots_.empty()) return kUnknown;
            for (size_t i = Start(type);; i = (i + 1) & (slots_.size() - 1)) {
                const Slot& s = slots_[i];
                if (s.type == type) return s.offset;
                if (!s.type) return kUnknown;
            }
        }
        void Insert(const std::type_info* type, std::ptrdiff_t offset);
        size_t Size() const { return used_; }

    private:
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
        };
        size_t Start(const std::type_info* type) const {
            const uint64_t h = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(type)) >> 3) *
                               0x9E3779B97F4A7C15ull;
            return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
        }
        void Place(const std::type_info* type, std::ptrdiff_t offset);

        std::vector<Slot> slots_;
        size_t used_ = 0;
    };

    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;
};

}  // namespace platform
