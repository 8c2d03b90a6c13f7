/*
 * Hands out rectangles for small pictures in shared pages and takes them back. Place tries the
 * existing pages in order, then grows the newest one, and only then adds a page. It reaches them
 * through Pages, which first drops those of an earlier device from the list. Both Place and Free
 * raise one generation counter through NoteChange.
 */
#include "platform/render/TextureAtlas.h"

#include <algorithm>

#include "platform/render/AtlasPage.h"

namespace platform {
namespace {

uint32_t generation = 0;

}  // namespace

std::vector<std::shared_ptr<AtlasPage>>& TextureAtlas::Pages() {
    // Never destroyed: pictures held by other static objects give their places back at exit.
    static auto* pages = new std::vector<std::shared_ptr<AtlasPage>>();
    // Pages of an earlier device live on only as long as their pictures hold them.
    std::erase_if(*pages, [](const std::shared_ptr<AtlasPage>& p) { return !p->IsCurrent(); });
    return *pages;
}

bool TextureAtlas::Place(int width, int height, std::shared_ptr<AtlasPage>& page, RectInt& where) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    auto& pages = Pages();
    for (const auto& p : pages) {
        if (p->Allocate(width, height, where)) {
            page = p;
            NoteChange();
            return true;
        }
    }
    const int side = std::max(width, height) + 2 * AtlasPage::kBorder;
    if (!pages.empty()) {
        // The newest page grows while it can.
        const std::shared_ptr<AtlasPage>& last = pages.back();
        // A page of side 512 is tried again at 1024 and then at 2048. Growth is kept even when the
        // picture still finds no room.
        while (last->Width() < kPageSize) {
            last->Grow(2 * last->Width());
            if (last->Allocate(width, height, where)) {
                page = last;
                NoteChange();
                return true;
            }
        }
    }
    // The border counts towards the side: a 512 pixel picture with any border is over 512, so a
    // first page for it starts at 1024.
    int size = pages.empty() ? kFirstPageSize : kPageSize;
    while (size < kPageSize && size < side)
        size *= 2;
    pages.push_back(AtlasPage::Create(size));
    if (!pages.back()->Allocate(width, height, where)) return false;
    page = pages.back();
    NoteChange();
    return true;
}

void TextureAtlas::Free(const std::shared_ptr<AtlasPage>& page, const RectInt& where) {
    page->Free(where);
    NoteChange();
    if (!page->IsEmpty()) return;
    auto& pages = Pages();
    // The last page left in the list stays even when empty, ready for the next picture.
    if (pages.size() > 1) std::erase(pages, page);
}

uint32_t TextureAtlas::Generation() {
    return generation;
}

void TextureAtlas::NoteChange() {
    ++generation;
}

size_t TextureAtlas::PageCount() {
    return Pages().size();
}

}  // namespace platform
