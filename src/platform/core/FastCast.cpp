/*
 * Fills the table from dynamic type to offset, growing it so that a probe always meets an empty
 * slot.
 */
#include "platform/core/FastCast.h"

#include <algorithm>
#include <utility>

namespace platform {

void FastCast::Table::Insert(const std::type_info* type, std::ptrdiff_t offset) {
    // The 33rd entry, (32 + 1) * 2 > 64, doubles 64 slots to 128. Sizes stay powers of two, as the
    // probe's mask needs.
    if ((used_ + 1) * 2 > slots_.size()) {
        const size_t size = std::max<size_t>(64, slots_.size() * 2);
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        used_ = 0;
        for (const Slot& s : old) {
            if (s.type) Place(s.type, s.offset);
        }
    }
    Place(type, offset);
}

void FastCast::Table::Place(const std::type_info* type, std::ptrdiff_t offset) {
    for (size_t i = Start(type);; i = (i + 1) & (slots_.size() - 1)) {
        Slot& s = slots_[i];
        if (s.type == type) return;
        if (!s.type) {
            s = {type, offset};
            ++used_;
            return;
        }
    }
}

}  // namespace platform
