#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/render/Color32.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class AtlasPage;
class RenderTarget;

// A picture on the device. Pixels are RGBA with 8 bits per channel (or one coverage byte for
// Alpha8), rows stored bottom-up so that texture coordinate (0, 0) is the bottom-left corner.
// A readable texture keeps its pixels in memory (SetPixels, GetPixel, ReadPixels, Apply); a
// texture loaded from a file drops them once they have reached the device. Shared by pointer:
// a texture is released when nothing references it any more.
class Texture {
public:
    // A blank (transparent) readable texture.
    static std::shared_ptr<Texture> Create(int width, int height,
                                           TextureFormat format = TextureFormat::RGBA32);
    // Decodes an image file (PNG, JPEG, WebP, ...). Returns nullptr and logs when it cannot.
    // A picture that is not readable is, on a device that draws, decoded when it first reaches
    // the device: until then only its header has been read (a file that cannot be read, or whose
    // header is not a picture within the pixel limit, still gives nullptr at once; a body that
    // does not decode is logged then and leaves the picture blank).
    static std::shared_ptr<Texture> Load(const std::string& path, bool readable = false);
    // Whether a loaded picture still waits for its first use to be decoded.
    bool IsDecodePending() const { return encoded_ != nullptr; }
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, std::string name,
                                           bool readable = false);
    // Decodes without touching the device, so that it may run on a worker thread (archive
    // loads); the pixels reach the device on first use and are then dropped, as with Load.
    static std::shared_ptr<Texture> DecodeOffThread(std::span<const uint8_t> bytes,
                                                    std::string name);
    // A picture that waits for its first use, or for DecodeAhead, to be decoded: only its header
    // is read now (safe on a worker thread). For pictures that are taken long before they are
    // drawn, if ever (an archive's sprite atlases), so that their pixels cost nothing until
    // then. nullptr (and logged) when the header is not a picture within the pixel limit.
    static std::shared_ptr<Texture> Encoded(std::span<const uint8_t> bytes, std::string name);
    // Starts decoding a picture that waits for its first use on the worker thread, so that the
    // first use finds it decoded, or waits only for the rest. Once; nothing for other pictures.
    void DecodeAhead();
    // Shared 4x4 textures of one colour.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();
    static const std::shared_ptr<Texture>& Transparent();

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    FilterMode Filter() const { return filter_; }
    void SetFilterMode(FilterMode filter);
    TextureWrapMode Wrap() const { return wrap_; }
    void SetWrapMode(TextureWrapMode wrap);
    virtual bool IsRenderTarget() const { return false; }

    bool IsReadable() const { return !pixels_.empty(); }
    // Keeps the pixels in memory from now on (for textures made from files).
    void MakeReadable();
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Replaces a block of pixels (rows bottom-up, tightly packed, in the texture's format).
    void SetPixels(int x, int y, int width, int height, const uint8_t* data);
    // Copies a rectangle of a render target (nullptr: the screen) into the pixels at (dx, dy).
    // Like SetPixels it reaches the device only with Apply.
    void ReadPixels(const RenderTarget* source, RectInt rect, int dx, int dy);
    // Sends changed pixels to the device.
    void Apply();

    // The device handle in the current backend, uploading on first use. A picture in a shared
    // page whose pixels are not kept is taken out of it for this (and stays out); a readable
    // one gets storage of its own beside its place.
    uint32_t DeviceHandle();

    // Where a picture drawn from a shared page sits in it: its texture coordinates (0..1 over
    // the picture) times scale plus offset are the page's.
    // Where a picture sits in its page, in the page's pixels: a texture coordinate u of the
    // picture is u * scale + offset there. Pixels, not page coordinates, since a page can grow
    // (see AtlasPage::Grow) after a draw has taken its place and before that draw is made.
    struct Packing {
        Texture* page = nullptr;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    // For draws that map the picture only through their vertices' texture coordinates (within
    // 0..1): places a small RGBA picture with clamped linear sampling in a shared page on its
    // first use and sends changed pixels there. A picture without a copy in memory then drops
    // its pixels, as after an upload. False for a picture that draws from storage of its own
    // (one already uploaded without a copy kept, or once bound by itself). The place is the
    // picture's for its lifetime, or until its sampling changes.
    bool Packed(Packing& packing);
    // The page the picture sits in (what its draws are batched by), or the texture itself.
    Texture* BatchTexture() { return page_ ? pageTexture_ : this; }
    bool IsPacked() const { return page_ != nullptr; }

protected:
    Texture(int width, int height, TextureFormat format, std::string name);
    // Render targets make their storage without pixels.
    virtual void CreateDeviceResources();
    virtual void ReleaseDeviceResources();
    // A new size for a texture without pixels in memory (render targets); the storage is made
    // again at the next use.
    void SetStorageSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    uint32_t handle_ = 0;
    uint32_t epoch_ = 0;

private:
    int BytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
    // For pictures from files: the pixels go once the device has them (now, or on first use).
    void DropPixelsOnceUploaded(bool uploadNow);
    void MarkDirty(int x, int y, int w, int h);
    // A picture of these bytes that waits for its first use to be decoded (taking the bytes), or
    // nullptr, the bytes left, when its header is not a picture within the pixel limit.
    static std::shared_ptr<Texture> Waiting(std::vector<uint8_t>& bytes, const std::string& name,
                                            const std::string& shownName);
    // Decodes a picture loaded without its pixels (see Load).
    void DecodePending();
    bool Packable() const;
    // Takes the picture out of its page into storage of its own.
    void Unpack();
    // Sends what changed to the page.
    void WriteToPage();
    void ReleasePlace();
    // Sends the changed region to the picture's own storage.
    void UploadChanged();

    int width_;
    int height_;
    TextureFormat format_;
    std::string name_;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    std::vector<uint8_t> pixels_;
    // A loaded picture's file bytes until its first use decodes them (shared with a decode that
    // runs ahead on the worker thread, if one was started).
    std::shared_ptr<const std::vector<uint8_t>> encoded_;
    std::string encodedPath_;
    struct AheadDecode;
    std::shared_ptr<AheadDecode> ahead_;
    bool keepPixels_ = true;
    // Region changed since the last upload; empty when in sync.
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0;
    // The shared page and the place in it, while the picture is drawn from one.
    std::shared_ptr<AtlasPage> page_;
    Texture* pageTexture_ = nullptr;
    RectInt place_;
    bool neverPack_ = false;  // once drawn from its own storage
};

}  // namespace platform
