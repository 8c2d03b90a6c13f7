#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "menus/AssetLoadCheck.h"
#include "menus/GameMenuController.h"
#include "menus/TopMenuButtonKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"

class RectMotion;
class RepeatTrim;

namespace platform {
class Binder;
class Image;
class RectTransform;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The title, laid out like a phone's home screen: the clock, the temperature, the completion
// gauge of the memorabilia (a ring and a bar with their percentage) and one of two lists of
// buttons, the main list (GAME START, CONTINUE, GALLERY, OPTION) or the gallery list (RETURN,
// PHOTO, MOVIE, ARCHIVES, MUSIC, MEMORABILIA). Each button is bound to this screen with its
// TopMenuButtonKind. The very first GAME START shows the help picture and starts the story at
// the new game's label; later ones open the episode selection.
//
// The help picture is tapped to go on; it carries a button that calls OnHelptap, and the title
// selects that button while the picture waits, so that Ok (a key or the pad) counts as the tap
// and no title button under the picture can be decided meanwhile.
class TopMenu final : public GameMenuController, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view TemplateName = "TopMenu";
    static constexpr int32_t ButtonCount = 10;
    static constexpr int32_t MainCount = 4;
    // The loading dialog's own tag.
    static constexpr int32_t LoadingTag = 6;
    static constexpr int32_t HelpFadeInFrames = 15;
    static constexpr double HelpWaitSeconds = 1.0;
    static constexpr int32_t HelpDarkenFrames = 60;
    static constexpr double ToGallerySeconds = 0.5;
    static constexpr double ToMainSeconds = 0.4;

    // Kinds 0..3 show the main list with that button selected, 4..9 the gallery list; the other
    // list is hidden. Clears decided. std::invalid_argument ("kind") for any other value.
    void SelectButton(TopMenuButtonKind kind);
    void SetTemperature(int32_t value);
    // Fills the ring and the bar with the share of open memorabilia, in whole percent.
    void SetPercentage();
    // All memorabilia open but the last: the last opens too, and "glb" is written.
    void FlagCheck();
    // The help picture was tapped.
    void OnHelptap() { helpTap = true; }
    // Dismisses the title and starts the story at the label, reading modes allowed.
    void StartEpisode(int32_t labelID);
    // The archives are open; otherwise the loading dialog opens and the answer is false.
    bool CheckLoadAssets();

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // The share of open entries in whole percent, truncated and clamped to 0..100.
    static int32_t Percentage(int32_t open, int32_t count);

    bool Decided() const { return decided; }
    bool PrevDecided() const { return prevDecided; }
    bool HelpTap() const { return helpTap; }
    TopMenuButtonKind SelectKind() const { return selectKind; }
    platform::Vector2 OffsetMax() const { return offsetMax; }
    const AssetLoadCheck& LoadCheck() const { return loadCheck; }

    void Bind(platform::Binder& b);

    // Template settings.
    platform::Ref<platform::Image> help;
    platform::Ref<platform::SceneObject> selectMenu;
    platform::Ref<platform::SceneObject> galleryMenu;
    std::vector<platform::Ref<platform::Selectable>> selectMenuButtons;
    std::vector<platform::Ref<platform::Selectable>> galleryMenuButtons;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> temperatureText;
    platform::Ref<RepeatTrim> radianGauge;
    platform::Ref<platform::RectTransform> horizontalGauge;
    std::vector<platform::Ref<platform::Text>> percentageText;
    float horizontalGaugeMin = 239;
    std::vector<platform::Ref<RectMotion>> selectMenuMotion;
    std::vector<platform::Ref<RectMotion>> galleryMenuMotion;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameMenuDecide() override;
    void OnGMOpenSelectDialog(int32_t tag, SmpDialogController* dialog) override;
    void OnGMCloseSelectDialog(int32_t tag, SmpDialogController* dialog) override;

private:
    platform::Selectable* Button(int32_t kind) const;
    platform::Routine Decision(TopMenuButtonKind kind);
    platform::Routine FirstStartSequence();
    platform::Routine SwitchList(bool toGallery);
    void SetHelpColor(float rgb, float a);

    platform::Vector2 offsetMax;
    bool decided = false;
    bool prevDecided = false;
    bool helpTap = false;
    TopMenuButtonKind selectKind = TopMenuButtonKind::GameStart;
    AssetLoadCheck loadCheck;
};
