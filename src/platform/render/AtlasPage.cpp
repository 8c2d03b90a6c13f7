/*
 * Packs pictures into one device texture and keeps account of the space taken. Allocate finds or
 * opens a shelf and returns a rectangle, Write sends pixels there with the border added, and Free
 * gives it back. Shelves are ordered from y = 0 upwards, each starting where the one before ends;
 * a shelf's gaps are sorted by x, never touch each other and never reach its end. This account is
 * separate from the device storage, which CreateDeviceResources replaces without moving a picture.
 */
#include "platform/render/AtlasPage.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Graphics.h"

namespace platform {

AtlasPage::AtlasPage(int size) : Texture(size, size, TextureFormat::RGBA32, "AtlasPage") {}

AtlasPage::~AtlasPage() = default;

std::shared_ptr<AtlasPage> AtlasPage::Create(int size) {
    std::shared_ptr<AtlasPage> page(new AtlasPage(size));
    page->CreateDeviceResources();
    return page;
}

bool AtlasPage::IsCurrent() const {
    return handle_ != 0 && epoch_ == Graphics::Epoch();
}

void AtlasPage::CreateDeviceResources() {
    RenderDevice& device = Graphics::Device();
    // A handle from an earlier epoch does not belong to the current device, so only one made in
    // this epoch is destroyed.
    if (handle_ && epoch_ == Graphics::Epoch()) device.DestroyTexture(handle_);
    handle_ = device.CreateTexture(Width(), Height(), TextureFormat::RGBA32, FilterMode::Bilinear,
                                   TextureWrapMode::Clamp, nullptr);
    epoch_ = Graphics::Epoch();
}

bool AtlasPage::Allocate(int width, int height, RectInt& where) {
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    if (width <= 0 || height <= 0 || w > Width() || h > Height()) return false;
    // The shelf that wastes the least height, among those no more than a quarter taller.
    Shelf* best = nullptr;
    int bestX = 0;
    size_t bestGap = SIZE_MAX;
    for (Shelf& s : shelves_) {
        // For a 30 x 20 picture the cell is 34 x 24, and shelves 24 to 30 high will do. The
        // allowance is at least 4, so a cell 12 high may use a shelf of up to 16.
        if (s.height < h || s.height > h + std::max(4, h / 4)) continue;
        if (best && s.height >= best->height) continue;
        size_t gap = SIZE_MAX;
        int x = -1;
        for (size_t i = 0; i < s.gaps.size(); ++i) {
            if (s.gaps[i].width >= w) {
                gap = i;
                x = s.gaps[i].x;
                break;
            }
        }
        if (x < 0 && s.end + w <= Width()) x = s.end;
        if (x < 0) continue;
        best = &s;
        bestX = x;
        bestGap = gap;
    }
    if (!best) {
        const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        // The new shelf would go on top of the last one; if it does not fit, nothing has been
        // changed yet.
        if (top + h > Height()) return false;
        shelves_.push_back(Shelf{.y = top, .height = h, .end = 0, .cells = 0, .gaps = {}});
        best = &shelves_.back();
        bestX = 0;
    }
    if (bestGap != SIZE_MAX) {
        Gap& g = best->gaps[bestGap];
        g.x += w;
        g.width -= w;
        if (g.width == 0) best->gaps.erase(best->gaps.begin() + static_cast<ptrdiff_t>(bestGap));
    } else {
        best->end = bestX + w;
    }
    ++best->cells;
    ++cells_;
    where = {bestX + kBorder, best->y + kBorder, width, height};
    return true;
}

// Needs the rectangle exactly as Allocate gave it, and only once: its y finds the shelf and its
// width sizes the gap. An unknown y is ignored.
void AtlasPage::Free(const RectInt& where) {
    const int x = where.x - kBorder, y = where.y - kBorder, w = where.width + 2 * kBorder;
    auto shelf =
        std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.y == y; });
    if (shelf == shelves_.end() || shelf->cells == 0) return;
    --cells_;
    // An empty shelf below others keeps its height, because those above must not move.
    if (--shelf->cells == 0) {
        shelf->end = 0;
        shelf->gaps.clear();
        // Empty shelves at the top give their height back to the page.
        while (!shelves_.empty() && shelves_.back().cells == 0)
            shelves_.pop_back();
        return;
    }
    // The freed cell joins the gaps beside it, or shortens the shelf when it was its last.
    auto& gaps = shelf->gaps;
    auto at = std::lower_bound(gaps.begin(), gaps.end(), x,
                               [](const Gap& g, int value) { return g.x < value; });
    at = gaps.insert(at, {x, w});
    if (at + 1 != gaps.end() && at->x + at->width == (at + 1)->x) {
        at->width += (at + 1)->width;
        gaps.erase(at + 1);
    }
    if (at != gaps.begin() && (at - 1)->x + (at - 1)->width == at->x) {
        (at - 1)->width += at->width;
        at = gaps.erase(at) - 1;
    }
    // With cells 34 wide at 0, 34 and 68, end is 102. Freeing the middle one leaves a gap at 34;
    // freeing the last merges into 34..102, which reaches end, so end drops to 34 and the gap
    // goes.
    if (at->x + at->width == shelf->end) {
        shelf->end = at->x;
        gaps.erase(at);
    }
}

void AtlasPage::Write(const RectInt& where, const uint8_t* pixels, const RectInt& changed) {
    const int w = where.width, h = where.height;
    // The changed rows and columns, widened by the border where they reach the picture's edge.
    const int x0 = changed.x == 0 ? -kBorder : changed.x;
    // For a 10 x 10 picture with rows 4 and 5 changed, x runs from -2 to 12 and y from 4 to 6, a
    // block of 14 x 2 pixels.
    const int y0 = changed.y == 0 ? -kBorder : changed.y;
    const int x1 = changed.x + changed.width == w ? w + kBorder : changed.x + changed.width;
    const int y1 = changed.y + changed.height == h ? h + kBorder : changed.y + changed.height;
    const int bw = x1 - x0, bh = y1 - y0;
    if (bw <= 0 || bh <= 0) return;
    scratch_.resize(static_cast<size_t>(bw) * bh * 4);
    for (int row = 0; row < bh; ++row) {
        // Border rows lie outside the picture and repeat its nearest row.
        const int sy = std::clamp(y0 + row, 0, h - 1);
        const uint8_t* src = pixels + static_cast<size_t>(sy) * w * 4;
        uint8_t* dst = scratch_.data() + static_cast<size_t>(row) * bw * 4;
        const int inner0 = std::max(x0, 0), inner1 = std::min(x1, w);
        for (int x = x0; x < inner0; ++x)
            std::memcpy(dst + static_cast<size_t>(x - x0) * 4, src, 4);
        std::memcpy(dst + static_cast<size_t>(inner0 - x0) * 4,
                    src + static_cast<size_t>(inner0) * 4,
                    static_cast<size_t>(inner1 - inner0) * 4);
        for (int x = inner1; x < x1; ++x)
            std::memcpy(dst + static_cast<size_t>(x - x0) * 4, src + static_cast<size_t>(w - 1) * 4,
                        4);
    }
    Graphics::Device().UpdateTexture(DeviceHandle(), TextureFormat::RGBA32, where.x + x0,
                                     where.y + y0, bw, bh, scratch_.data());
}

// Pixel positions hold but fractions of the page do not: pixel 512 is at 0.5 of a 1024 page and at
// 0.25 of a 2048 one.
void AtlasPage::Grow(int size) {
    if (size <= Width()) return;
    const int old = Width();
    std::vector<uint8_t> pixels;
    const bool keep = IsCurrent() && cells_ > 0 && Graphics::Device().DrawsPixels();
    // Must come before CreateDeviceResources, which destroys the old texture.
    if (keep) Read({0, 0, old, old}, pixels);
    SetStorageSize(size, size);
    CreateDeviceResources();
    if (keep) {
        Graphics::Device().UpdateTexture(DeviceHandle(), TextureFormat::RGBA32, 0, 0, old, old,
                                         pixels.data());
    }
}

void AtlasPage::Read(const RectInt& where, std::vector<uint8_t>& out) {
    // The zeros are what the caller gets from a device that draws no pixels.
    out.assign(static_cast<size_t>(where.width) * where.height * 4, 0);
    RenderDevice& device = Graphics::Device();
    if (!device.DrawsPixels()) return;
    const uint32_t framebuffer = device.CreateFramebuffer(DeviceHandle());
    device.ReadPixels(framebuffer, where, out.data());
    device.DestroyFramebuffer(framebuffer);
}

}  // namespace platform
