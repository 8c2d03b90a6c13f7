/*
 * Judges pictures against stored PNGs and hands back the outcome as a value, leaving it to the
 * caller to fail a test. CompareWithReference either rewrites the reference or loads it and counts
 * the pixels that are out of tolerance, saving the actual picture when there are too many. Pixel
 * vectors are tightly packed RGBA with the bottom row first, while SDL surfaces start at the top
 * and may pad their rows, so both crossings between the two flip y and step by the surface's
 * pitch.
 */
#include "support/ImageCompare.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace testsupport {
namespace {

// Needs w * h * 4 bytes in bottomUp. Gives false when the surface cannot be made or the PNG cannot
// be saved.
bool WritePng(const std::string& path, int w, int h, const std::vector<uint8_t>& bottomUp) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    for (int y = 0; y < h; ++y) {
        // With h = 3, surface row 0 takes vector row 2, which is the top of the picture.
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    bottomUp.data() + static_cast<size_t>(h - 1 - y) * w * 4,
                    static_cast<size_t>(w) * 4);
    }
    // Saving a PNG does not make folders, so the parents are created first; ones that exist
    // already are left alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

std::vector<uint8_t> QuarterSize(const std::vector<uint8_t>& p, int width, int height, int& w,
                                 int& h) {
    // Integer division drops up to three columns at the right and three rows at the end of the
    // vector: a width of 1278 gives 319.
    w = width / 4;
    h = height / 4;
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) {
                        sum += p[((static_cast<size_t>(y) * 4 + dy) * width + x * 4 + dx) * 4 + c];
                    }
                }
                // Sixteen bytes sum to at most 4080, and the division rounds down: a sum of 4079
                // gives 254.
                out[(static_cast<size_t>(y) * w + x) * 4 + c] = static_cast<uint8_t>(sum / 16);
            }
        }
    }
    return out;
}

Pixel At(const std::vector<uint8_t>& p, int width, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {p[i], p[i + 1], p[i + 2], p[i + 3]};
}

ImageMatch CompareWithReference(const std::string& name, int width, int height,
                                const std::vector<uint8_t>& bottomUp, int tolerance,
                                double allowedFraction) {
    const std::string reference = std::string(ADV_TEST_FIXTURES) + "/render/" + name + ".png";
    // Decided before the reference is loaded, so that a picture without a reference yet can get
    // one.
    if (const char* update = std::getenv("ADV_UPDATE_REFERENCES");
        update && std::string(update) == "1") {
        WritePng(reference, width, height, bottomUp);
        return {false, "reference written: " + reference +
                           " (check it, then run without ADV_UPDATE_REFERENCES)"};
    }
    SDL_Surface* loaded = IMG_Load(reference.c_str());
    if (!loaded) return {false, "no reference image " + reference};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    // The loops below index the reference with the caller's width and height, so a different size
    // has to be turned away first.
    if (rgba->w != width || rgba->h != height) {
        SDL_FreeSurface(rgba);
        return {false, "reference " + name + " has another size"};
    }
    int differing = 0;
    int worst = 0;
    for (int y = 0; y < height; ++y) {
        const auto* ref = static_cast<const uint8_t*>(rgba->pixels) +
                          static_cast<size_t>(height - 1 - y) * rgba->pitch;
        const uint8_t* act = bottomUp.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            int d = 0;
            // A pixel counts by its worst channel, alpha included, not by the sum: differences of
            // 3, 8, 0 and 0 give 8, which a tolerance of 8 still accepts.
            for (int c = 0; c < 4; ++c)
                d = std::max(d, std::abs(ref[x * 4 + c] - act[x * 4 + c]));
            worst = std::max(worst, d);
            if (d > tolerance) ++differing;
        }
    }
    SDL_FreeSurface(rgba);
    // At 320 x 180 with 0.01 allowed, 576 differing pixels of 57600 pass and 577 fail.
    const double fraction = static_cast<double>(differing) / (static_cast<double>(width) * height);
    if (fraction <= allowedFraction) return {true, ""};
    const std::string actual = std::string(ADV_BUILD_DIR) + "/render-actual/" + name + ".png";
    WritePng(actual, width, height, bottomUp);
    return {false, name + ": " + std::to_string(differing) +
                       " pixels differ (worst channel difference " + std::to_string(worst) +
                       "); actual picture in " + actual};
}

}  // namespace testsupport
