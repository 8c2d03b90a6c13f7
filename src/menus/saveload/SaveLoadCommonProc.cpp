/*
 * Turns a save slot into what the player sees, on its button and in the information panel. Both
 * setup paths branch on IsEmpty first, then format the date, fetch the thumbnail texture and
 * switch the parts on or off. Parts that are null are skipped. The textures sit in one static
 * cache shared by the button and the panel, so a picture shown in both is converted once. The
 * cache has no lock, so calls must come from one thread.
 */
#include "menus/saveload/SaveLoadCommonProc.h"

#include <cstdio>
#include <vector>

#include "content/PlayingSaveData.h"
#include "menus/saveload/SaveDataButton.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Utf16.h"
#include "platform/io/RgbImage.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace {

// File time of 1970-01-01 00:00 UTC, in milliseconds.
constexpr int64_t kUnixEpochFileMillis = 11644473600000LL;

// Ten thousand 100-ns ticks make a millisecond, and the epoch offset then moves the start from
// 1601 to 1970. For example, 116444736010000000 / 10000 is 11644473601000, which leaves 1000 ms:
// one second after the Unix epoch.
platform::LocalDateTime LocalOf(int64_t fileTime) {
    return platform::Time::ToLocal(fileTime / 10000 - kUnixEpochFileMillis);
}

void SetActive(platform::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Switches the object that owns the part, not the part itself.
void SetActive(platform::Component* part, bool active) {
    if (part) part->Owner()->SetActive(active);
}

// The picture is held weakly and its texture strongly: the cache does not keep a picture alive,
// and an expired picture marks its entry for removal.
struct CachedThumbnail {
    std::weak_ptr<platform::RgbImage> image;
    std::shared_ptr<platform::Texture> texture;
};

std::vector<CachedThumbnail>& Cache() {
    static std::vector<CachedThumbnail> cache;
    return cache;
}

// Expands RGB to opaque RGBA and flips the rows. In a picture 3 rows high, input row 0 goes to
// output row 2, and row 2 to row 0.
std::shared_ptr<platform::Texture> MakeTexture(const platform::RgbImage& image) {
    auto texture = platform::Texture::Create(image.width, image.height);
    // The cast comes first so that the product is computed in size_t rather than int.
    std::vector<uint8_t> rgba(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        // Textures keep their bottom row first.
        uint8_t* out = rgba.data() + static_cast<size_t>(image.height - 1 - y) * image.width * 4;
        const uint8_t* in = image.Pixel(0, y);
        for (int x = 0; x < image.width; ++x) {
            out[x * 4 + 0] = in[x * 3 + 0];
            out[x * 4 + 1] = in[x * 3 + 1];
            out[x * 4 + 2] = in[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    texture->SetPixels(0, 0, image.width, image.height, rgba.data());
    texture->Apply();
    return texture;
}

}  // namespace

std::string SaveLoadCommonProc::ButtonTime(int64_t fileTime) {
    const platform::LocalDateTime t = LocalOf(fileTime);
    char text[32];
    // The remainders bound the width of each field, so the text fits the buffer. An ordinary date
    // such as "2024. 03. 05\n07:09" takes 18 characters and the terminator.
    std::snprintf(text, sizeof text, "%04d. %02d. %02d\n%02d:%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100);
    return text;
}

std::string SaveLoadCommonProc::PanelTime(int64_t fileTime) {
    const platform::LocalDateTime t = LocalOf(fileTime);
    char text[32];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d %02d:%02d", t.year % 10000, t.month % 100,
                  t.day % 100, t.hour % 100, t.minute % 100);
    return text;
}

// A message of 74 units is returned whole; one of 75 is cut to 74 and gets three dots, 77 units in
// all. The prefix is a unit shorter if the cut would fall inside a surrogate pair.
std::string SaveLoadCommonProc::CutMessage(std::string_view message) {
    if (platform::Utf16::Length(message) <= MESSAGE_CHAR_MAX) return std::string(message);
    return std::string(platform::Utf16::Prefix(message, MESSAGE_CHAR_MAX)) + "...";
}

std::shared_ptr<platform::Texture> SaveLoadCommonProc::Thumbnail(
    const std::shared_ptr<platform::RgbImage>& image) {
    if (!image || image->Empty()) return nullptr;
    std::vector<CachedThumbnail>& cache = Cache();
    // Entries of dead pictures go before the search, so the cache holds no more than the living
    // pictures that were asked for, plus those that died since the last call.
    std::erase_if(cache, [](const CachedThumbnail& c) { return c.image.expired(); });
    for (const CachedThumbnail& c : cache) {
        // Pictures are compared by identity, not by pixels: two equal pictures in separate objects
        // get a texture each.
        if (c.image.lock() == image) return c.texture;
    }
    cache.push_back({image, MakeTexture(*image)});
    return cache.back().texture;
}

void SaveLoadCommonProc::SetupButton(SaveDataButton* button, const PlayingSaveData& slot) {
    if (!button) return;
    SetupButton(slot, button->dataObj.Get(), button->noDataObj.Get(), button->thumbnailImage.Get(),
                button->timeText.Get());
}

void SaveLoadCommonProc::SetupButton(const PlayingSaveData& slot, platform::SceneObject* dataObj,
                                     platform::SceneObject* noDataObj,
                                     platform::RawImage* thumbnailImage, platform::Text* timeText) {
    // An empty slot just swaps the two objects; the thumbnail and the date keep their old contents
    // until a used slot is shown.
    if (slot.IsEmpty()) {
        SetActive(noDataObj, true);
        SetActive(dataObj, false);
        return;
    }
    SetActive(noDataObj, false);
    SetActive(dataObj, true);
    if (thumbnailImage) thumbnailImage->SetTexture(Thumbnail(slot.screenShotImage));
    if (timeText) timeText->SetText(ButtonTime(slot.saveTime));
}

void SaveLoadCommonProc::SetupPanel(platform::RawImage* screenShotImage,
                                    platform::SceneObject* episodeTitle,
                                    platform::Text* episodeText, platform::Text* timeText,
                                    platform::Text* messageText, const PlayingSaveData& slot,
                                    const std::shared_ptr<platform::Texture>& noDataImage) {
    if (slot.IsEmpty()) {
        if (screenShotImage)
            screenShotImage->SetTexture(noDataImage ? noDataImage : platform::Texture::Black());
        SetActive(episodeTitle, false);
        SetActive(timeText, false);
        SetActive(messageText, false);
        return;
    }
    if (screenShotImage) screenShotImage->SetTexture(Thumbnail(slot.screenShotImage));
    if (episodeText) episodeText->SetText(slot.episodeText);
    if (timeText) timeText->SetText(PanelTime(slot.saveTime));
    // A slot without a message shows an empty text, which also clears the one left by the slot
    // shown before.
    if (messageText) messageText->SetText(CutMessage(slot.messageText.value_or(std::string())));
    SetActive(episodeTitle, true);
    SetActive(timeText, true);
    SetActive(messageText, true);
}
