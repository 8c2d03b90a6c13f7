#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "menus/gallery/SwimsuitType.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Color.h"

class GalleryPhotoImageButton;
class GalleryPhotoMenuPopWindow;

namespace platform {
class Binder;
class Image;
class ScrollRect;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The PHOTO page of the gallery: seven sort tabs (all stills, one per main character, others)
// over a scrolling grid of still thumbnails, five to a row. Deciding an unlocked still opens the
// viewer, from which its scene can be replayed; after the replay the gallery comes back here
// with the same tab and still. Every thumbnail is made once when the page is built; sorting only
// shows and hides them.
class GalleryPhotoMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr int32_t SortCount = 7;
    static constexpr int32_t Columns = 5;
    static constexpr int32_t ThumbnailsID = 7;
    // Stills from this number on need the second finale open.
    static constexpr int32_t EmberlayFirstStill = 92;
    static constexpr int32_t EmberlayEpisode = 16;
    // Stills never shown under any tab.
    static constexpr std::array<int32_t, 2> hiddenStills{19, 94};

    static constexpr float defaultSortButtonAlpha = 0.5f;
    static constexpr float defaultThumbnailsAlpha = 0.2f;
    static constexpr float sortNameBgAlpha = 0.4f;
    static constexpr std::string_view merrowCarStill = "cg_car-28_01";
    static constexpr std::string_view merrowGalleryCarStill = "cg_car-28-thum";
    static constexpr std::string_view sortButtonText =
        "方向ボタン：選択　Lボタン/"
        "Rボタン：MOVIEに切替　Aボタン：選択（サムネに移動）　Bボタン：戻る";
    static constexpr std::string_view thumbnailsText =
        "方向ボタン：選択　Lボタン/"
        "Rボタン：キャラクター切替　Aボタン：選択（イラストを見る）　Bボタン：戻る";
    // The route values a replay of a swimsuit variant sets, in SwimsuitType order.
    static constexpr std::array<std::string_view, 5> routeValueNames{
        "root_vardek", "root_renno", "root_brisault", "root_pellam", "root_thornwick"};

    // The caption plate's colour of a tab (alpha 0.4); std::out_of_range outside 0..6.
    static platform::Color SortColor(int32_t index);

    // The sort tab from which the last still was opened; outlives the page for the return after
    // a replay.
    static inline int32_t outsideSortButtonID = 0;

    void InitSelected();
    void InitAlpha();
    void ChangeTab(int32_t index);
    void ActSort(int32_t index);
    void SelectThumbnailButton(int32_t index);
    void PrevNextCount(int32_t delta);
    void OutsideSelectThumbnailButton(int32_t stillID);
    void OnScenePlaybackButton();
    // Gives the unlocked stills' thumbnails their pictures.
    void ShowThumbnails();
    static void SetSwimsuitFlag(SwimsuitType type);
    // The variant number of a swimsuit image name: the third "_" part as a decimal number;
    // false when there is none.
    static bool VariantNumber(std::string_view name, int32_t& number);

    MenuSe OnChoice(int32_t id) override;
    MenuSe OnDecide(int32_t id) override;
    MenuSe OnCancel(int32_t id) override;

    void Bind(platform::Binder& b);

    // The thumbnail of a still (nullptr when the still has none on this page).
    platform::Selectable* Thumbnail(int32_t stillID) const;
    GalleryPhotoImageButton* ThumbnailImage(int32_t stillID) const;
    // The thumbnails the current tab shows, in still order.
    const std::vector<platform::Selectable*>& Shown() const { return shown; }

    // Scene settings.
    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::ScrollRect> scroll;
    std::vector<platform::Ref<platform::Selectable>> sortButtons;
    std::vector<std::string> genreName;
    platform::Ref<platform::Image> sortNameBg;
    platform::Ref<platform::Text> sortNameText;
    platform::Template imagePrefab;
    platform::Ref<platform::SceneObject> contentParent;
    platform::Ref<platform::SceneObject> operationExplanation;
    platform::Ref<platform::Text> operationExplanationText;
    platform::Ref<GalleryPhotoMenuPopWindow> popWindow;

    // Run-time state.
    std::vector<platform::Ref<platform::Selectable>> thumbnailButtons;
    std::vector<platform::Selectable*> sortThumbnailButtons;
    bool selectedSortButton = false;
    int32_t selectedSortButtonID = 0;
    bool selectedThumbnail = false;
    int32_t selectedThumbnailID = -1;
    bool externalSelection = false;
    bool smartPhone = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void BuildThumbnails();
    void SetSortAlphas(int32_t current);
    void SetThumbnailAlphas(int32_t stillID);
    void SetDown(platform::Selectable* from, platform::Selectable* to);
    void SetUp(platform::Selectable* from, platform::Selectable* to);
    void StartReplay();
    void ScrollToTop();
    bool IsOpen(int32_t stillID) const;
    platform::Routine ReturnDownNeighbour();
    platform::Routine OutsideSelect(int32_t stillID);

    // The list the grid shows (the local list of ALL or sortThumbnailButtons).
    std::vector<platform::Selectable*> shown;
    // Each thumbnail's picture button, by still, as the thumbnails were made: every cursor move
    // sets the alpha of all of them.
    std::vector<platform::Ref<GalleryPhotoImageButton>> thumbnailImages;
};
