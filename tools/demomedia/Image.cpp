/*
 * Does the pixel arithmetic of the canvas: filling, blending, copying, filtering and conversion to
 * bytes or PNG. Pixels lie row by row in px_, four floats each, so pixel (x, y) starts at (y *
 * width_ + x) * 4. Colours are stored already multiplied by alpha, which lets Draw, Blur,
 * Downsample and Sample treat all four channels alike. At and ToRgba8 divide the alpha out again,
 * while ToRgb24 leaves it in.
 */
#include "Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demomedia {

namespace {
uint8_t ToByte(float v) {
    // Adding a half rounds to the nearest byte, so 0.5 becomes 128. The clamp comes before the
    // cast because converting a float outside the byte's range is undefined.
    const float s = std::min(std::max(v * 255.0f + 0.5f, 0.0f), 255.0f);
    return static_cast<uint8_t>(s);
}
}  // namespace

Image::Image(int width, int height, platform::Color fill)
    : width_(width), height_(height), px_(static_cast<size_t>(width) * height * 4) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("empty image");
    Clear(fill);
}

void Image::Clear(platform::Color c) {
    const float a = c.a;
    for (size_t i = 0; i < px_.size(); i += 4) {
        px_[i] = c.r * a;
        px_[i + 1] = c.g * a;
        px_[i + 2] = c.b * a;
        px_[i + 3] = a;
    }
}

platform::Color Image::At(int x, int y) const {
    // The position is not checked, so it must lie inside the picture. A pixel without alpha has no
    // colour to recover and would divide by zero below.
    const float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
    if (p[3] <= 0.0f) return platform::Color::Clear();
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void Image::CopyFrom(const Image& src) {
    // The copy goes into the storage already held, so a picture of another size would not fit its
    // rows.
    if (src.width_ != width_ || src.height_ != height_)
        throw std::invalid_argument("image sizes differ");
    std::copy(src.px_.begin(), src.px_.end(), px_.begin());
}

void Image::CopyWindow(const Image& src, int sx, int sy) {
    // Rows are copied below without clipping, so a window that sticks out by even one pixel is
    // refused; Crop is the method that accepts one.
    if (sx < 0 || sy < 0 || sx + width_ > src.width_ || sy + height_ > src.height_) {
        throw std::out_of_range("window outside the picture");
    }
    for (int y = 0; y < height_; ++y) {
        // Each row is located separately because the two pictures may differ in width.
        const float* s = &src.px_[(static_cast<size_t>(y + sy) * src.width_ + sx) * 4];
        std::copy(s, s + static_cast<size_t>(width_) * 4,
                  &px_[static_cast<size_t>(y) * width_ * 4]);
    }
}

void Image::Draw(const Image& src, int dx, int dy, float opacity) {
    // Only the overlap is visited. With dx = -3 the loop starts at column 0 of this picture and
    // column 3 of src.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(width_, dx + src.width_), y1 = std::min(height_, dy + src.height_);
    for (int y = y0; y < y1; ++y) {
        const float* s = &src.px_[(static_cast<size_t>(y - dy) * src.width_ + (x0 - dx)) * 4];
        float* d = &px_[(static_cast<size_t>(y) * width_ + x0) * 4];
        for (int x = x0; x < x1; ++x, s += 4, d += 4) {
            const float a = s[3] * opacity;
            if (a <= 0.0f) continue;
            // The source colour already contains its alpha, so it is scaled by opacity alone.
            // Half-transparent red (0.5, 0, 0, 0.5) over opaque white gives (1, 0.5, 0.5, 1).
            const float k = 1.0f - a;
            d[0] = s[0] * opacity + d[0] * k;
            d[1] = s[1] * opacity + d[1] * k;
            d[2] = s[2] * opacity + d[2] * k;
            d[3] = a + d[3] * k;
        }
    }
}

Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j) {
        const int sy = y + j;
        // Parts of the rectangle outside the picture are skipped and stay transparent, as the new
        // image was created.
        if (sy < 0 || sy >= height_) continue;
        for (int i = 0; i < w; ++i) {
            const int sx = x + i;
            if (sx < 0 || sx >= width_) continue;
            const float* s = &px_[(static_cast<size_t>(sy) * width_ + sx) * 4];
            std::copy(s, s + 4, &out.px_[(static_cast<size_t>(j) * w + i) * 4]);
        }
    }
    return out;
}

Image Image::Downsample(int factor) const {
    // The division drops leftover columns and rows: a width of 1283 reduced by 5 gives 256. The
    // factor must be positive, and one larger than a side makes the constructor throw on the empty
    // size.
    Image out(width_ / factor, height_ / factor);
    const float norm = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < factor; ++j) {
                const float* s =
                    &px_[(static_cast<size_t>(y * factor + j) * width_ + x * factor) * 4];
                // The row's floats run through the channels in turn, so the low two bits of i pick
                // the sum: i = 6 is the blue of the second pixel.
                for (int i = 0; i < factor * 4; ++i)
                    acc[i & 3] += s[i];
            }
            float* d = &out.px_[(static_cast<size_t>(y) * out.width_ + x) * 4];
            for (int c = 0; c < 4; ++c)
                d[c] = acc[c] * norm;
        }
    }
    return out;
}

void Image::Fade(float opacity) {
    for (float& v : px_)
        v *= opacity;
}

void Image::Blur(int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(px_.size());
    // Averages 2 * radius + 1 pixels along each line with a running sum, so the cost per pixel
    // does not grow with the radius.
    auto pass = [&](const std::vector<float>& src, std::vector<float>& dst, bool horizontal) {
        const int n = horizontal ? width_ : height_;
        const int lines = horizontal ? height_ : width_;
        const float norm = 1.0f / static_cast<float>(2 * radius + 1);
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> size_t {
                // Positions beyond the ends repeat the border pixel, which keeps edges from fading
                // towards transparent.
                i = std::clamp(i, 0, n - 1);
                return horizontal ? (static_cast<size_t>(l) * width_ + i) * 4
                                  : (static_cast<size_t>(i) * width_ + l) * 4;
            };
            float acc[4] = {0, 0, 0, 0};
            // Fills the sum for pixel 0, counting the border pixel once for each position before
            // the start.
            for (int i = -radius; i <= radius; ++i) {
                for (int c = 0; c < 4; ++c)
                    acc[c] += src[at(i) + c];
            }
            for (int i = 0; i < n; ++i) {
                const size_t o = at(i);
                for (int c = 0; c < 4; ++c)
                    dst[o + c] = acc[c] * norm;
                // Moves the window on by one. With radius 1 at i = 4 the sum holds pixels 3 to 5;
                // adding 6 and dropping 3 leaves 4 to 6 for the next step.
                const size_t add = at(i + radius + 1), sub = at(i - radius);
                for (int c = 0; c < 4; ++c)
                    acc[c] += src[add + c] - src[sub + c];
            }
        }
    };
    // The pixel being dropped must still have its old value, so a pass cannot work in place. Going
    // to tmp and back leaves the result of each round in px_.
    for (int k = 0; k < 3; ++k) {
        pass(px_, tmp, true);
        pass(tmp, px_, false);
    }
}

void Image::Sample(float x, float y, float out[4]) const {
    // Pixel centres lie at halves: x = 2.5 gives exactly column 2, and x = 3.0 an even mix of
    // columns 2 and 3. Positions past the border take the border's value through the clamps.
    x -= 0.5f;
    y -= 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, width_ - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, height_ - 1);
    const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
    const float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f);
    const float fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
    const float* a = &px_[(static_cast<size_t>(y0) * width_ + x0) * 4];
    const float* b = &px_[(static_cast<size_t>(y0) * width_ + x1) * 4];
    const float* c = &px_[(static_cast<size_t>(y1) * width_ + x0) * 4];
    const float* d = &px_[(static_cast<size_t>(y1) * width_ + x1) * 4];
    for (int k = 0; k < 4; ++k) {
        const float top = a[k] + (b[k] - a[k]) * fx;
        const float bottom = c[k] + (d[k] - c[k]) * fx;
        out[k] = top + (bottom - top) * fy;
    }
}

bool Image::OpaqueBounds(int& x0, int& y0, int& x1, int& y1, float threshold) const {
    // These start values lose to the first pixel found, and x1 still at -1 means there was none.
    // The bounds include their last pixel, so the width is x1 - x0 + 1.
    x0 = width_;
    y0 = height_;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (px_[(static_cast<size_t>(y) * width_ + x) * 4 + 3] > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 >= 0;
}

std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        const uint8_t ab = ToByte(a);
        out[i + 3] = ab;
        // The test is on the rounded byte, so it also catches a small alpha such as 0.001 and
        // keeps zero out of the division below.
        if (ab == 0) {
            // Fully transparent pixels carry no colour, which keeps the files small and equal.
            out[i] = out[i + 1] = out[i + 2] = 0;
            continue;
        }
        const float inv = 1.0f / a;
        out[i] = ToByte(px_[i] * inv);
        out[i + 1] = ToByte(px_[i + 1] * inv);
        out[i + 2] = ToByte(px_[i + 2] * inv);
    }
    return out;
}

// Writing the stored channels without dividing by alpha is what places the picture over black. A
// caller that passes the same vector for each frame reuses its memory.
void Image::ToRgb24(std::vector<uint8_t>& out) const {
    // Runs once per movie frame, so it stays plain arithmetic on raw pointers: quick in
    // unoptimised and sanitizer builds too.
    out.resize(static_cast<size_t>(width_) * height_ * 3);
    const float* p = px_.data();
    const float* end = p + px_.size();
    uint8_t* o = out.data();
    for (; p < end; p += 4, o += 3) {
        for (int c = 0; c < 3; ++c) {
            const float v = p[c] * 255.0f + 0.5f;
            o[c] = static_cast<uint8_t>(v <= 0.0f ? 0.0f : (v >= 255.0f ? 255.0f : v));
        }
    }
}

void Image::SavePng(const std::string& path, bool opaque) const {
    // The surface made below points into this buffer without copying it, so the buffer has to
    // outlive the surface.
    std::vector<uint8_t> bytes;
    SDL_Surface* surface = nullptr;
    if (opaque) {
        ToRgb24(bytes);
        surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 24, width_ * 3,
                                                     SDL_PIXELFORMAT_RGB24);
    } else {
        bytes = ToRgba8();
        surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width_, height_, 32, width_ * 4,
                                                     SDL_PIXELFORMAT_RGBA32);
    }
    if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    // The result is kept until the surface is freed, so a failed write does not leak it.
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) throw std::runtime_error("cannot write " + path + ": " + IMG_GetError());
}

}  // namespace demomedia
