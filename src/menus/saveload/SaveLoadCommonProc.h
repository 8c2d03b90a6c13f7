#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct PlayingSaveData;
class SaveDataButton;

namespace platform {
class RawImage;
class SceneObject;
class Text;
class Texture;
struct RgbImage;
}  // namespace platform

// What the save and load menus share in showing a slot: its button and the information panel.
class SaveLoadCommonProc {
public:
    // The panel shows at most this many UTF-16 units of the message, then "...".
    static constexpr size_t MESSAGE_CHAR_MAX = 74;

    static void SetupButton(SaveDataButton* button, const PlayingSaveData& slot);
    static void SetupButton(const PlayingSaveData& slot, platform::SceneObject* dataObj,
                            platform::SceneObject* noDataObj, platform::RawImage* thumbnailImage,
                            platform::Text* timeText);
    // Fills the panel; for an empty slot it shows noDataImage (black when none) and hides the
    // episode, date and message, keeping their old texts.
    static void SetupPanel(platform::RawImage* screenShotImage, platform::SceneObject* episodeTitle,
                           platform::Text* episodeText, platform::Text* timeText,
                           platform::Text* messageText, const PlayingSaveData& slot,
                           const std::shared_ptr<platform::Texture>& noDataImage);

    // A file time (100-ns ticks since 1601-01-01 UTC) in local time as "yyyy. MM. dd\nHH:mm".
    static std::string ButtonTime(int64_t fileTime);
    // The same as "yyyy.MM.dd HH:mm".
    static std::string PanelTime(int64_t fileTime);
    // The message whole, or its first MESSAGE_CHAR_MAX UTF-16 units and "..." when it is
    // longer; the cut never splits a character.
    static std::string CutMessage(std::string_view message);
    // The texture that shows a thumbnail; one per picture, made when first asked for and kept
    // while the picture lives.
    static std::shared_ptr<platform::Texture> Thumbnail(
        const std::shared_ptr<platform::RgbImage>& image);
};
