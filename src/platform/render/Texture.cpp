#include "platform/render/Texture.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>

#include "platform/assets/WorkerQueue.h"
#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/Jpeg.h"
#include "platform/io/PictureSize.h"
#include "platform/io/Png.h"
#include "platform/io/Webp.h"
#include "platform/render/AtlasPage.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/TextureAtlas.h"

namespace platform {
namespace {

// An image file held in memory, decoded into RGBA rows, bottom row first; false and logged when
// it cannot be. The header is read first: only PNG, JPEG and WebP pictures within the pixel
// limit reach a decoder, and the decoder of the format the header names.
bool DecodeRows(std::span<const uint8_t> bytes, const std::string& name, int& width, int& height,
                std::vector<uint8_t>& rows) {
    const PictureSize size = PictureSize::Of(bytes);
    if (size.format == PictureSize::Format::Unknown) {
        Log::Error("Image could not be decoded: " + name + " (not a PNG, JPEG or WebP picture)");
        return false;
    }
    if (!size.WithinLimit()) {
        Log::Error("Image could not be decoded: " + name + " declares " +
                   std::to_string(size.width) + "x" + std::to_string(size.height) +
                   " pixels, more than the " + std::to_string(PictureSize::kMaxPixels) +
                   " a picture may have");
        return false;
    }
    std::string why;
    bool ok = false;
    switch (size.format) {
        case PictureSize::Format::Png:
            ok = Png::Decode(bytes, true, width, height, rows, &why);
            break;
        case PictureSize::Format::Jpeg:
            ok = Jpeg::DecodeRgba(bytes, true, width, height, rows);
            break;
        case PictureSize::Format::WebP:
            ok = Webp::Decode(bytes, true, width, height, rows, &why);
            break;
        case PictureSize::Format::Unknown:
            break;
    }
    if (!ok)
        Log::Error("Image could not be decoded: " + name + (why.empty() ? "" : " (" + why + ")"));
    return ok;
}

// The decoded picture as a texture whose pixels are still in memory; nullptr (and logged) when
// it cannot be decoded.
std::shared_ptr<Texture> Decoded(std::span<const uint8_t> bytes, std::string name,
                                 const std::string& shownName) {
    int w = 0, h = 0;
    std::vector<uint8_t> rows;
    if (!DecodeRows(bytes, shownName, w, h, rows)) return nullptr;
    auto tex = Texture::Create(w, h);
    tex->SetName(std::move(name));
    tex->SetPixels(0, 0, w, h, rows.data());
    return tex;
}

std::shared_ptr<Texture> Solid(Color32 c, const char* name) {
    auto t = Texture::Create(4, 4);
    t->SetName(name);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            t->SetPixel(x, y, c);
    }
    return t;
}

}  // namespace

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : width_(width), height_(height), format_(format), name_(std::move(name)) {}

Texture::~Texture() {
    if (page_) TextureAtlas::Free(page_, place_);
    Texture::ReleaseDeviceResources();
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format) {
    if (width <= 0 || height <= 0) throw std::out_of_range("texture size must be positive");
    std::shared_ptr<Texture> t(new Texture(width, height, format, "Texture"));
    t->pixels_.assign(static_cast<size_t>(width) * height * t->BytesPerPixel(), 0);
    t->MarkDirty(0, 0, width, height);
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, bool readable) {
    // Read whole and measured like pictures from memory: a file's header is checked before
    // anything is allocated for its pixels.
    std::vector<uint8_t> bytes;
    if (const IoResult r = File::ReadAllBytes(path, bytes); !r) {
        Log::Error("Image could not be read: " + path + " (" + r.error + ")");
        return nullptr;
    }
    std::string name = path;
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    // A picture that is only drawn is decoded when it is first drawn: a scene names many that
    // it does not show at once (a whole menu's, the phone's atlas), and their pixels and
    // device copies then cost nothing until then. Its header gives the size now and is checked
    // as a decode would check it.
    if (!readable && Graphics::Device().DrawsPixels()) {
        if (auto t = Waiting(bytes, name, path)) return t;
    }
    auto t = Decoded(bytes, std::move(name), path);
    if (t && !readable) t->DropPixelsOnceUploaded(true);
    return t;
}

// A decode started ahead on the worker thread. Whoever comes first does it: the worker, or the
// first use on the main thread if the job has not started yet (it then finds nothing to do).
struct Texture::AheadDecode {
    enum class State { Queued, Running, Done, Claimed };
    std::mutex mutex;
    std::condition_variable finished;
    State state = State::Queued;
    int width = 0, height = 0;
    bool ok = false;
    std::vector<uint8_t> rows;
};

void Texture::DecodeAhead() {
    if (!encoded_ || ahead_) return;
    ahead_ = std::make_shared<AheadDecode>();
    WorkerQueue::Shared().Post(
        [job = ahead_, bytes = encoded_, name = encodedPath_]() {
            {
                std::lock_guard lock(job->mutex);
                if (job->state != AheadDecode::State::Queued) return;
                job->state = AheadDecode::State::Running;
            }
            int w = 0, h = 0;
            std::vector<uint8_t> rows;
            const bool ok = DecodeRows(*bytes, name, w, h, rows);
            std::lock_guard lock(job->mutex);
            job->width = w;
            job->height = h;
            job->ok = ok;
            job->rows = std::move(rows);
            job->state = AheadDecode::State::Done;
            job->finished.notify_all();
        });
}

void Texture::DecodePending() {
    if (!encoded_) return;
    const std::shared_ptr<const std::vector<uint8_t>> bytes = std::move(encoded_);
    encoded_ = nullptr;
    const std::shared_ptr<AheadDecode> ahead = std::move(ahead_);
    ahead_ = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> rows;
    bool decoded = false;
    if (ahead) {
        std::unique_lock lock(ahead->mutex);
        if (ahead->state == AheadDecode::State::Queued) {
            ahead->state = AheadDecode::State::Claimed;
        } else {
            ahead->finished.wait(lock, [&] { return ahead->state == AheadDecode::State::Done; });
            if (!ahead->ok) return;  // logged by the decode
            w = ahead->width;
            h = ahead->height;
            rows = std::move(ahead->rows);
            decoded = true;
        }
    }
    // A body that does not decode after a valid header leaves the picture blank.
    if (!decoded && !DecodeRows(*bytes, encodedPath_, w, h, rows)) return;
    if (w != width_ || h != height_) {
        Log::Error("Image " + encodedPath_ + " decodes to another size than its header gives");
        return;
    }
    pixels_ = std::move(rows);
    MarkDirty(0, 0, width_, height_);
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> bytes, std::string name,
                                         bool readable) {
    const std::string shown = name;
    auto t = Decoded(bytes, std::move(name), shown);
    if (t && !readable) t->DropPixelsOnceUploaded(true);
    return t;
}

std::shared_ptr<Texture> Texture::DecodeOffThread(std::span<const uint8_t> bytes,
                                                  std::string name) {
    const std::string shown = name;
    auto t = Decoded(bytes, std::move(name), shown);
    if (t) t->DropPixelsOnceUploaded(false);
    return t;
}

std::shared_ptr<Texture> Texture::Waiting(std::vector<uint8_t>& bytes, const std::string& name,
                                          const std::string& shownName) {
    const PictureSize size = PictureSize::Of(bytes);
    if (size.format == PictureSize::Format::Unknown || !size.WithinLimit() || size.width <= 0 ||
        size.height <= 0) {
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture(size.width, size.height, TextureFormat::RGBA32, name));
    t->keepPixels_ = false;
    t->encoded_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    t->encodedPath_ = shownName;
    return t;
}

std::shared_ptr<Texture> Texture::Encoded(std::span<const uint8_t> bytes, std::string name) {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    if (auto t = Waiting(copy, name, name)) return t;
    // What a decode would log about it.
    return DecodeOffThread(bytes, std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> t = Solid(Color32::White(), "White");
    return t;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static const std::shared_ptr<Texture> t = Solid({0, 0, 0, 255}, "Black");
    return t;
}

const std::shared_ptr<Texture>& Texture::Transparent() {
    static const std::shared_ptr<Texture> t = Solid({0, 0, 0, 0}, "Transparent");
    return t;
}

void Texture::SetFilterMode(FilterMode filter) {
    if (filter_ == filter) return;
    filter_ = filter;
    if (handle_ && epoch_ == Graphics::Epoch())
        Graphics::Device().SetSampling(handle_, filter_, wrap_);
}

void Texture::SetWrapMode(TextureWrapMode wrap) {
    if (wrap_ == wrap) return;
    wrap_ = wrap;
    if (handle_ && epoch_ == Graphics::Epoch())
        Graphics::Device().SetSampling(handle_, filter_, wrap_);
}

void Texture::DropPixelsOnceUploaded(bool uploadNow) {
    // Set before the upload: Apply is what lets the pixels go.
    keepPixels_ = false;
    if (uploadNow) Apply();
}

void Texture::MakeReadable() {
    // Pixels that went to a shared page come back from it.
    if (page_ && !keepPixels_) Unpack();
    keepPixels_ = true;
    DecodePending();
    if (pixels_.empty() && !IsRenderTarget()) {
        pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
    }
}

Color32 Texture::GetPixel(int x, int y) const {
    if (pixels_.empty()) throw std::logic_error("texture '" + name_ + "' is not readable");
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("pixel outside texture");
    const size_t i = (static_cast<size_t>(y) * width_ + x) * BytesPerPixel();
    if (format_ == TextureFormat::Alpha8) return {255, 255, 255, pixels_[i]};
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (format_ == TextureFormat::Alpha8) {
        SetPixels(x, y, 1, 1, &c.a);
    } else {
        const uint8_t p[4] = {c.r, c.g, c.b, c.a};
        SetPixels(x, y, 1, 1, p);
    }
}

void Texture::SetPixels(int x, int y, int width, int height, const uint8_t* data) {
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_) {
        throw std::out_of_range("pixel block outside texture '" + name_ + "'");
    }
    DecodePending();
    if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
    const size_t bpp = BytesPerPixel();
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels_.data() + ((static_cast<size_t>(y + row) * width_) + x) * bpp,
                    data + static_cast<size_t>(row) * width * bpp,
                    static_cast<size_t>(width) * bpp);
    }
    MarkDirty(x, y, width, height);
}

void Texture::ReadPixels(const RenderTarget* source, RectInt rect, int dx, int dy) {
    if (format_ != TextureFormat::RGBA32) throw std::logic_error("read-back needs an RGBA texture");
    std::vector<uint8_t> block(static_cast<size_t>(rect.width) * rect.height * 4);
    if (source) {
        const_cast<RenderTarget*>(source)->ReadPixels(rect, block.data());
    } else {
        block = Graphics::ReadScreenPixels(rect);
    }
    SetPixels(dx, dy, rect.width, rect.height, block.data());
}

void Texture::MarkDirty(int x, int y, int w, int h) {
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) {
        dirtyX0_ = x;
        dirtyY0_ = y;
        dirtyX1_ = x + w;
        dirtyY1_ = y + h;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x);
    dirtyY0_ = std::min(dirtyY0_, y);
    dirtyX1_ = std::max(dirtyX1_, x + w);
    dirtyY1_ = std::max(dirtyY1_, y + h);
}

void Texture::Apply() {
    DecodePending();
    if (page_) {
        if (page_->IsCurrent() && Packable()) {
            WriteToPage();
            return;
        }
        if (keepPixels_) {
            ReleasePlace();
        } else {
            Unpack();
        }
    }
    if (!handle_ || epoch_ != Graphics::Epoch()) {
        CreateDeviceResources();
    } else {
        UploadChanged();
    }
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    // Pictures from files need no copy in memory once the device has them; without a drawing
    // backend the copy is all there is, so it stays.
    if (!keepPixels_ && Graphics::Device().DrawsPixels()) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

void Texture::UploadChanged() {
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_ || pixels_.empty()) return;
    RenderDevice& device = Graphics::Device();
    const int w = dirtyX1_ - dirtyX0_, h = dirtyY1_ - dirtyY0_;
    const size_t bpp = BytesPerPixel();
    if (w == width_) {
        device.UpdateTexture(handle_, format_, 0, dirtyY0_, w, h,
                             pixels_.data() + static_cast<size_t>(dirtyY0_) * width_ * bpp);
        return;
    }
    std::vector<uint8_t> block(static_cast<size_t>(w) * h * bpp);
    for (int row = 0; row < h; ++row) {
        std::memcpy(
            block.data() + static_cast<size_t>(row) * w * bpp,
            pixels_.data() + ((static_cast<size_t>(dirtyY0_ + row) * width_) + dirtyX0_) * bpp,
            static_cast<size_t>(w) * bpp);
    }
    device.UpdateTexture(handle_, format_, dirtyX0_, dirtyY0_, w, h, block.data());
}

bool Texture::Packable() const {
    return format_ == TextureFormat::RGBA32 && filter_ == FilterMode::Bilinear &&
           wrap_ == TextureWrapMode::Clamp && !IsRenderTarget() &&
           width_ <= TextureAtlas::kMaxSide && height_ <= TextureAtlas::kMaxSide;
}

bool Texture::Packed(Packing& packing) {
    // A page that went with its device is given up; so is a readable picture's place once its
    // sampling changed (its pixels are in memory). Any other picture whose sampling changed
    // leaves its page on its next use of its own (DeviceHandle).
    if (page_ && (!page_->IsCurrent() || (keepPixels_ && !Packable()))) ReleasePlace();
    if (!Packable()) return false;
    if (!page_) {
        if (neverPack_) return false;
        // A picture already on the device alone, its pixels gone, stays there.
        if (!keepPixels_ && handle_ && epoch_ == Graphics::Epoch()) return false;
        DecodePending();
        if (pixels_.empty() || !TextureAtlas::Place(width_, height_, page_, place_)) return false;
        pageTexture_ = page_.get();
        MarkDirty(0, 0, width_, height_);
    }
    WriteToPage();
    packing.page = pageTexture_;
    packing.scale = {static_cast<float>(width_), static_cast<float>(height_)};
    packing.offset = {static_cast<float>(place_.x), static_cast<float>(place_.y)};
    return true;
}

void Texture::WriteToPage() {
    if (dirtyX1_ > dirtyX0_ && dirtyY1_ > dirtyY0_ && !pixels_.empty()) {
        page_->Write(place_, pixels_.data(),
                     {dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_, dirtyY1_ - dirtyY0_});
        // A readable picture may also have storage of its own: it stays in step.
        if (handle_ && epoch_ == Graphics::Epoch()) UploadChanged();
    }
    dirtyX0_ = dirtyY0_ = dirtyX1_ = dirtyY1_ = 0;
    // As after an upload: the device holds the picture (only a device that draws nothing
    // leaves the pixels in memory as all there is).
    if (!keepPixels_ && Graphics::Device().DrawsPixels()) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

void Texture::ReleasePlace() {
    TextureAtlas::Free(page_, place_);
    page_.reset();
    pageTexture_ = nullptr;
}

void Texture::Unpack() {
    if (page_->IsCurrent() && Graphics::Device().DrawsPixels()) {
        // The page holds the picture; pixels in memory now are only what changed since.
        std::vector<uint8_t> rows;
        page_->Read(place_, rows);
        if (!pixels_.empty() && dirtyX1_ > dirtyX0_ && dirtyY1_ > dirtyY0_) {
            const size_t bpp = BytesPerPixel();
            for (int y = dirtyY0_; y < dirtyY1_; ++y) {
                const size_t at = (static_cast<size_t>(y) * width_ + dirtyX0_) * bpp;
                std::memcpy(rows.data() + at, pixels_.data() + at,
                            static_cast<size_t>(dirtyX1_ - dirtyX0_) * bpp);
            }
        }
        pixels_ = std::move(rows);
    }
    ReleasePlace();
    neverPack_ = true;
    MarkDirty(0, 0, width_, height_);
}

uint32_t Texture::DeviceHandle() {
    // A picture whose pixels went to its page comes out of it; a readable one keeps its place
    // and gets storage of its own beside it.
    if (page_ && !keepPixels_) Unpack();
    if (page_ && (!handle_ || epoch_ != Graphics::Epoch())) {
        WriteToPage();
        CreateDeviceResources();
        return handle_;
    }
    if (!handle_ || epoch_ != Graphics::Epoch() || dirtyX1_ > dirtyX0_ || encoded_)
        Apply();
    return handle_;
}

void Texture::CreateDeviceResources() {
    RenderDevice& device = Graphics::Device();
    if (handle_ && epoch_ == Graphics::Epoch()) device.DestroyTexture(handle_);
    handle_ = device.CreateTexture(width_, height_, format_, filter_, wrap_,
                                   pixels_.empty() ? nullptr : pixels_.data());
    epoch_ = Graphics::Epoch();
}

void Texture::ReleaseDeviceResources() {
    if (handle_ && epoch_ == Graphics::Epoch()) Graphics::Device().DestroyTexture(handle_);
    handle_ = 0;
}

}  // namespace platform
