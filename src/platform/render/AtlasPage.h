#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace platform {

// One large texture that small pictures share, so that neighbours drawn with the same material
// go in one draw call although each is a picture of its own. Space is handed out in shelves
// (rows of cells of about one height), each picture with a border of its edge pixels repeated
// around it, so that linear filtering at its edges reads only its own colours. Freed cells are
// used again by later pictures of their shelf's height. The page keeps no pixels in memory: a
// picture's rows go straight to the device.
class AtlasPage final : public Texture {
public:
    // Edge pixels repeated around each picture.
    static constexpr int kBorder = 2;

    static std::shared_ptr<AtlasPage> Create(int size);
    ~AtlasPage() override;

    // A place for a width x height picture (the border comes on top); false when the page has
    // no room for it. `where` is the picture's own rectangle, border excluded.
    bool Allocate(int width, int height, RectInt& where);
    // Gives back the place Allocate handed out.
    void Free(const RectInt& where);
    bool IsEmpty() const { return cells_ == 0; }
    // Makes the page size x size (larger than it is), keeping every picture where it is, in
    // pixels: its shelves get the new room beside and above them. The pixels are read back from
    // the device and written into the new storage.
    void Grow(int size);
    // Whether the page's storage is on the current device.
    bool IsCurrent() const;

    // Sends rows of the picture at `where` to the device: the rows `changed` (a rectangle in the
    // picture's own pixels) of the whole picture's RGBA `pixels` (rows bottom-up, tightly
    // packed), and the border beside them where they reach the picture's edges.
    void Write(const RectInt& where, const uint8_t* pixels, const RectInt& changed);
    // Reads the picture at `where` back from the device (RGBA rows bottom-up).
    void Read(const RectInt& where, std::vector<uint8_t>& out);

protected:
    void CreateDeviceResources() override;

private:
    explicit AtlasPage(int size);

    struct Gap {
        int x, width;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int end = 0;  // cells are at x below end, except where gaps are
        int cells = 0;
        std::vector<Gap> gaps;
    };
    std::vector<Shelf> shelves_;
    int cells_ = 0;
    std::vector<uint8_t> scratch_;  // a bordered block on its way to the device
};

}  // namespace platform
