#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "menus/AssetLoadCheck.h"
#include "menus/GameMenuController.h"
#include "menus/GameStartMenuButtonKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameStartMenuEpisodeContent;

namespace platform {
class Binder;
class GridLayoutGroup;
class SceneObject;
class ScrollRect;
class Selectable;
class Sprite;
class Text;
}  // namespace platform

// The episode selection, the way into the story: a return button over ten episode buttons on the
// left, and on the right the panel of the episode button selected last (the common route's
// chapters, one character's two episodes, one finale, the twelve extras) or the user-name view.
// Deciding an open entry makes sure the episode's archives are on the device (the download
// dialogs of GameMenuController) and in memory (the loading dialog), closes the menus and starts
// the story at the episode's label.
//
// Every button reports with its GameStartMenuButtonKind as id: return 0, the episode buttons 1..10,
// the common entries 11..16, the character entries 17 and 18, the finale entry 19, the extras
// 20..31. The menu host makes the screen and calls SelectButton with the button to start on.
class GameStartMenu final : public GameMenuController, public IUISelectHandlerCallback {
public:
    using Kind = GameStartMenuButtonKind;

    // The screen's own dialogs (tags given to GMShowDialog).
    enum class Dialog : int32_t { None = 0, LoadingAB = 1, LoadError = 2 };

    static constexpr std::string_view unknownText = "N/A";
    static constexpr float defaultAlpha = 0.5f;
    // Where the catalogue's episode pictures are, by sprite name: <folder>/<name>.png.
    static constexpr const char* PictureFolder = "images/episodes";
    static constexpr size_t EpisodeButtonCount = 10;
    static constexpr size_t CommonEntryCount = 6;
    static constexpr size_t CharacterEntryCount = 2;
    static constexpr size_t ExtraEntryCount = 12;

    GameStartMenu() = default;
    ~GameStartMenu() override = default;

    // Selects the button of kind one frame later (0 does nothing); std::out_of_range ("kind")
    // past 31.
    void SelectButton(Kind kind);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;
    // A tap on the user-name view: opens the name entry (and plays Decide itself).
    void OnSmpTapUserNameSpace();

    // The extra-episode rules (each opening written to "glb" at once) and the visibility of the
    // episode buttons; done once when the screen is made.
    void FlagCheck();
    // The rules alone: opens Extra1..6 when their memorabilia (and, for 4..6, a cleared second
    // finale) are there. Returns how many it opened.
    static int OpenExtraEpisodes();
    // Whether the selection offers episode k (0..28). The Prologue is always offered: a new game
    // starts there, whatever its record says.
    static bool IsEpisodeOpen(int k);
    // The sound of deciding a button (Part of the decide: NG for a locked entry).
    MenuSe GetMenuSe(Kind kind) const;

    Kind EpisodeSelected() const { return episodeSelected; }
    Kind ContentsSelected() const { return contentsSelected; }
    Kind PrevContentsSelected() const { return prevContentsSelected; }
    Kind SelectKind() const { return selectKind; }
    bool Deciding() const { return decide; }
    bool ExternalSelection() const { return externalSelection; }
    // The button of a kind (nullptr when the template lacks it).
    platform::Selectable* Button(Kind kind) const;
    GameStartMenuEpisodeContent* Content(Kind kind) const;
    // How many catalogue pictures the screen holds (each decoded once).
    size_t CachedPictures() const { return pictures.size(); }

    void Bind(platform::Binder& b);

    // --- template ---
    platform::Ref<platform::Selectable> returnButton;
    std::vector<platform::Ref<platform::Selectable>> episodeSelectButtons;
    platform::SceneObject* commonEpList = nullptr;
    std::vector<platform::Ref<platform::Selectable>> commonEpButtons;
    platform::SceneObject* characterEpList = nullptr;
    std::vector<platform::Ref<platform::Selectable>> characterEpButtons;
    platform::SceneObject* finaleEpList = nullptr;
    platform::Ref<platform::Selectable> finaleEpButton;
    platform::Ref<platform::ScrollRect> extraEpList;
    platform::Ref<platform::GridLayoutGroup> extraGridLayout;
    std::vector<platform::Ref<platform::Selectable>> extraEpButtons;
    platform::Ref<platform::Text> breadcrumbListText;
    platform::Ref<platform::Text> summaryExtraText;
    std::shared_ptr<platform::Sprite> unknownImage;
    platform::SceneObject* userNameView = nullptr;
    platform::Ref<platform::Text> nameText;
    platform::SceneObject* smpTapSpace = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameMenuDecide() override;
    void OnGMDownloadCancel() override;
    void OnGMOpenSelectDialog(int32_t tag, SmpDialogController* dialog) override;
    void OnGMCloseSelectDialog(int32_t tag, SmpDialogController* dialog) override;

private:
    platform::Routine WaitSelect();
    platform::Routine WaitSelectButton(platform::Ref<platform::Selectable> button);
    platform::Routine SetupUserNameEpChapters();
    platform::Routine SetGlobal();

    void Decide(Kind kind);
    // Starts episode k at its label; a label missing from the list starts nothing.
    void StartEpisodeOf(int k);
    void StartEpisode(int32_t labelID, const std::string& label);
    bool CheckLoadAssets(bool ch2OrLater);
    void OpenUserName();
    // A phone-style dialog of this screen is open (or closing).
    bool DialogOpen() const;
    // Puts the selection back on the entry decided last, silently (after a dialog).
    void ReselectDecided();

    void SetupCommonEpChapters(int target, int end);
    void SetupExtraEpChapters(int target, int end);
    void SetupCharacterEpChapters(Kind kind);
    void SetupFinaleEpChapter(Kind kind);
    void FillGridEntry(const platform::Ref<platform::Selectable>& entry, int k, int end);
    void SetNew(GameStartMenuEpisodeContent* content, int k) const;
    void ShowOnly(platform::SceneObject* panel);
    void Highlight(const std::vector<platform::Ref<platform::Selectable>>& buttons, int target,
                   int kind);
    void InitAlpha();
    void SetupNavigation();
    void SetupNewMarks();
    void EnterPanel(Kind kind);
    void ScrollExtrasToTop();
    void SetHeading(Kind kind);
    void SetSummary(std::string_view text);
    // A catalogue picture by sprite name, decoded once for the life of the screen.
    std::shared_ptr<platform::Sprite> Picture(const std::string& name);
    void Trace(const std::string& line) const;

    Kind episodeSelected = Kind::Episodes;
    Kind contentsSelected = Kind::Return;
    Kind prevContentsSelected = Kind::Return;
    Kind selectKind = Kind::Return;
    bool decide = false;
    bool externalSelection = false;
    // The last decide met a start label missing from the label list.
    bool missingLabel = false;
    // The loading dialog, one pass of it per decision (its own trace lines are this screen's).
    AssetLoadCheck loadCheck{static_cast<int32_t>(Dialog::LoadError), false};
    // The frame of the last selection.
    int64_t choiceFrame = -1;
    std::map<std::string, std::shared_ptr<platform::Sprite>, std::less<>> pictures;
};
