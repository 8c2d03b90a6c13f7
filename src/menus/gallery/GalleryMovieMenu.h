#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class Image;
class ScrollRect;
class SceneObject;
class Selectable;
class Sprite;
class Text;
}  // namespace platform

// The MOVIE page of the gallery: a grid of movie thumbnails, five to a row, with the summary of
// the movie under the cursor. Deciding an unlocked movie covers the window in black, mutes the
// title music and plays the movie on the story screen's movie display; the gallery stops it
// (Cancel, the tap confirmation, or its end) and this page brings the title loop, the theme and
// the cursor back.
class GalleryMovieMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr int32_t Columns = 5;
    static constexpr std::string_view unOpenText = "？？？";
    static constexpr float defaultAlpha = 0.2f;
    static constexpr std::string_view titleLoopMovie = "mv_04-タイトル画面ループ";
    static constexpr std::string_view titleTheme = "bgm_01-メインテーマ";
    static constexpr int coverScaleFrames = 15;
    static constexpr int coverInFrames = 30;
    static constexpr int coverOutFrames = 15;
    static constexpr float coverScaleFrom = 0.7f;
    static constexpr int movieFadeFrames = 60;

    void InitSelected();
    void InitAlpha();
    void ShowMovie(int32_t index);
    void HideMovie();
    void PlayMovie(std::string_view movieName, bool resetRenderer);
    // Gives the thumbnails their pictures: the movie's own, or soonSprite while it is locked.
    void ShowThumbnails();
    void ReturnMovieSelected() { HideMovie(); }

    MenuSe OnChoice(int32_t id) override;
    MenuSe OnDecide(int32_t id) override;
    MenuSe OnCancel(int32_t id) override;

    void Bind(platform::Binder& b);

    // Scene settings.
    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::ScrollRect> scroll;
    platform::Template imagePrefab;
    platform::Ref<platform::SceneObject> contentParent;
    std::shared_ptr<platform::Sprite> soonSprite;
    platform::Ref<platform::SceneObject> operationExplanation;
    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::SceneObject> windowObj;
    platform::Ref<platform::Image> blackMask;

    // Run-time state.
    std::vector<platform::Ref<platform::Selectable>> imageButtons;
    int32_t selectButtonID = 0;
    bool smartPhone = false;
    bool externalSelection = false;

    // The start or return routine runs.
    bool Busy() const { return starting || returning; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    bool IsOpen(int32_t movieID) const;
    void SetAlphas(int32_t current);
    void SetMaskAlpha(float alpha);
    void SetMaskScale(float scale);
    platform::Routine ShowMovieRoutine(int32_t index);
    platform::Routine HideMovieRoutine();
    platform::Routine ReturnDownNeighbour();

    bool starting = false;
    bool returning = false;
};
