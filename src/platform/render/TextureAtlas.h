#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace platform {

class AtlasPage;

// The shared pages that small pictures are drawn from (see Texture::Packed). A picture is
// placed in the first page with room for it, and a new page is made when none has: no picture
// is ever turned away for want of room. The first page is small (a story screen packs only a
// few interface pieces, and a page's memory is held whole) and grows where it is, twice as
// large each time, up to kPageSize, so that the pictures of one screen stay in one page; only
// then are further pages made, each kPageSize. A page whose last picture goes is freed, unless
// it is the only one. Pages belong to one device: after a change of device they are left to
// the pictures still in them and new ones are made.
class TextureAtlas {
public:
    // Side of the first page and of the largest, and the largest picture side that goes into one.
    static constexpr int kFirstPageSize = 512;
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxSide = 512;

    // A place for a width x height picture: its page and its rectangle there (border excluded).
    static bool Place(int width, int height, std::shared_ptr<AtlasPage>& page, RectInt& where);
    // Gives a place back.
    static void Free(const std::shared_ptr<AtlasPage>& page, const RectInt& where);
    // Counts every placing and every picture taken out of a page again, so that orders sorted
    // by texture can tell when to sort again.
    static uint32_t Generation();
    static void NoteChange();
    // Pages of the current device.
    static size_t PageCount();

private:
    static std::vector<std::shared_ptr<AtlasPage>>& Pages();
};

}  // namespace platform
