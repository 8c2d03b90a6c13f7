#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class FlickerRotation;
class MusicMenuButton;
class ScrollTextMotion;

namespace platform {
class Binder;
class Image;
class ScrollRect;
class SceneObject;
class Selectable;
class Sprite;
class Text;
}  // namespace platform

// The music room: the catalogue's tracks in a list, the focused one's number and title above a
// play button, and a thumbnail that turns while the focused track plays. Until the story unlocks
// the room a lock picture and a notice stand in its place. Opening silences the title theme;
// leaving starts it again, and having played a track awards memorabilia 059. It is reached from
// the title only and returns there.
class MusicMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view TemplateName = "MusicMenu";
    static constexpr int32_t returnButtonID = -1;
    static constexpr int32_t playButtonID = -2;
    static constexpr int32_t attentionButtonID = -3;
    static constexpr float defaultAlpha = 0.2f;
    static constexpr size_t buttonTextLimit = 60;
    static constexpr int detailTextLimit = 30;
    // The memorabilia entry that playing music here awards (shown as 059).
    static constexpr size_t musicMemorabilia = 58;
    static constexpr std::string_view ThemeMusic = "bgm_01-メインテーマ";

    void Bind(platform::Binder& b);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // Starts (playing) or stops a track and sets the pictures to match.
    void ActMusic(int32_t musicID, bool playing);
    // Awards memorabilia 059 when it is missing and writes the progress.
    void FlagCheck();
    void InitAlpha();

    // The list's title: at most buttonTextLimit UTF-16 units (never cutting a character) and
    // "..." when it was longer.
    static std::string ListTitle(std::string_view title);

    int32_t IsPlayID() const { return isPlayID; }
    int32_t SelectMusicID() const { return selectMusicID; }
    bool IsPlayChangeIcon() const { return isPlayChangeIcon; }
    bool PlayMusic() const { return playMusic; }
    const std::vector<platform::Selectable*>& MusicButtons() const { return musicButtons; }
    MusicMenuButton* Row(size_t i) const { return i < rows.size() ? rows[i] : nullptr; }

    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::Selectable> returnButton;
    platform::Template buttonPrefab;
    platform::Ref<platform::SceneObject> contentParent;
    platform::Ref<FlickerRotation> musicThumbnail;
    platform::Ref<platform::Text> musicNumber;
    platform::Ref<ScrollTextMotion> musicTitle;
    platform::Ref<platform::Selectable> playButton;
    std::shared_ptr<platform::Sprite> playImage;
    std::shared_ptr<platform::Sprite> stopImage;
    std::string unOpenText;
    platform::Ref<platform::SceneObject> unOpenImage;
    platform::Ref<platform::SceneObject> thumbnail;
    platform::Ref<platform::SceneObject> attention;
    platform::Ref<platform::Selectable> attentionButton;

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateEntries();
    void SetPlayButtonImage(bool stop);
    void SetThumbnailTurning(bool turning);
    void SetTitleLine(const std::string& text);
    bool TrackOpen(int32_t i) const;
    MenuSe Leave(bool withCheck, MenuSe answer);

    std::vector<platform::Selectable*> musicButtons;
    std::vector<MusicMenuButton*> rows;
    bool roomOpen = false;
    int32_t isPlayID = -1;
    int32_t selectMusicID = 0;
    bool isPlayChangeIcon = true;
    bool playMusic = false;
    bool externalSelection = false;
};
