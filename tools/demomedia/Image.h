#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace demomedia {

// An RGBA picture with premultiplied float channels, the canvas every generated picture and movie
// frame is painted on.
class Image {
public:
    Image() = default;
    Image(int width, int height, platform::Color fill = platform::Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }

    void Clear(platform::Color c);
    // Blends a straight-alpha colour over pixel (x, y) with the given coverage; outside pixels
    // are ignored.
    void Blend(int x, int y, platform::Color c, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        float a = c.a * coverage;
        if (a <= 0.0f) return;
        if (a > 1.0f) a = 1.0f;
        float* p = &px_[(static_cast<size_t>(y) * width_ + x) * 4];
        const float k = 1.0f - a;
        p[0] = c.r * a + p[0] * k;
        p[1] = c.g * a + p[1] * k;
        p[2] = c.b * a + p[2] * k;
        p[3] = a + p[3] * k;
    }
    // Straight-alpha colour of a pixel.
    platform::Color At(int x, int y) const;
    // Replaces every pixel with those of a picture of the same size.
    void CopyFrom(const Image& src);
    // Replaces every pixel with the window of src whose top-left corner is (sx, sy); the window
    // must lie inside src.
    void CopyWindow(const Image& src, int sx, int sy);
    // Draws src with its top-left corner at (dx, dy), scaled by opacity.
    void Draw(const Image& src, int dx, int dy, float opacity = 1.0f);
    // The rectangle (x, y, w, h) as a new picture.
    Image Crop(int x, int y, int w, int h) const;
    // A box-filtered copy reduced by an integer factor.
    Image Downsample(int factor) const;
    // Multiplies every channel (alpha included) by opacity.
    void Fade(float opacity);
    // Separable box blur, run three times for a soft, nearly Gaussian result.
    void Blur(int radius);
    // Bilinear sample of the premultiplied channels at a position in pixels.
    void Sample(float x, float y, float out[4]) const;
    float* Data() { return px_.data(); }
    const float* Data() const { return px_.data(); }
    // Bounding box of pixels with alpha above the threshold; false when there is none.
    bool OpaqueBounds(int& x0, int& y0, int& x1, int& y1, float threshold = 1.0f / 255) const;

    std::vector<uint8_t> ToRgba8() const;
    // Composited over black, for movie frames.
    void ToRgb24(std::vector<uint8_t>& out) const;
    // Writes the picture as PNG: RGB when opaque is set, RGBA otherwise. Throws on failure.
    void SavePng(const std::string& path, bool opaque) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> px_;
};

}  // namespace demomedia
