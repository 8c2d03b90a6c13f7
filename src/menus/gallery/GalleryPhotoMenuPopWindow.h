#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

struct GalleryPhotoDatabase;

namespace platform {
class AxisEventData;
class Binder;
class CanvasGroup;
class Image;
class SceneObject;
class Selectable;
class Sprite;
class Text;
}  // namespace platform

// The still viewer over the PHOTO page: one still at full size, stepped left and right through
// its images as far as they are unlocked, with a caption panel that deciding the image toggles,
// the touch replay button and the back button. Opening and closing are short scale and fade
// motions with input off. The viewer's whole visibility is the alpha of its canvas group.
class GalleryPhotoMenuPopWindow final : public platform::Component,
                                        public IUISelectHandlerCallback {
public:
    static constexpr int32_t buttonID = -1;
    // The summary titles that mark the three special stills of the catalogue.
    static constexpr std::string_view swimsuitStillTitle = "渚のアルバム";
    static constexpr std::string_view difStillTitle1 = "ふたつの結末";
    static constexpr std::string_view difStillTitle2 = "もうひとつの夜明け";
    // The images of the alternative stills reachable before their unlock: indices 0..2 and 0..3.
    static constexpr int32_t difStill1LockedLast = 2;
    static constexpr int32_t difStill2LockedLast = 3;

    static constexpr int openScaleFrames = 15;
    static constexpr int openAlphaFrames = 30;
    static constexpr int closeAlphaFrames = 15;
    static constexpr float openScaleFrom = 0.7f;

    // Opens the viewer on a still: `select` is the thumbnail it gives the cursor back to.
    void SetShow(platform::Selectable* select, std::shared_ptr<platform::Sprite> firstImage,
                 const GalleryPhotoDatabase* data);
    // A still is shown, it has a scene, and the viewer is wholly visible.
    bool IsScenePlayable() const;
    void ChangeStill(bool left, bool right);
    void OnButtonMove(platform::AxisEventData& eventData);
    void OnSmpLeftRight(bool right);
    // The swimsuit still's images that may be shown: its own two and the unlocked groups.
    std::vector<std::string> SwimsuitList() const;
    // The touch back button.
    void OnHideMotion();

    MenuSe OnChoice(int32_t id) override;
    MenuSe OnDecide(int32_t id) override;
    MenuSe OnCancel(int32_t id) override;

    void Bind(platform::Binder& b);

    // The group of the swimsuit variant at index i of the still's image list (-1 for the
    // still's own images 0 and 1).
    static int32_t SwimsuitGroupOf(size_t index);

    // Scene settings.
    platform::Ref<platform::Image> stillImage;
    platform::Ref<platform::Image> noTapBg;
    platform::Ref<platform::SceneObject> switchObj;
    platform::Ref<platform::SceneObject> operationExplanation;
    platform::Ref<platform::Text> operationExplanationText;
    platform::Ref<platform::Text> onText;
    platform::Ref<platform::Selectable> backButton;
    platform::Ref<platform::SceneObject> smpObj;
    platform::Ref<platform::SceneObject> smpModeObj;
    platform::Ref<platform::SceneObject> scenePlayback;

    // Run-time state.
    platform::Ref<platform::Selectable> selectedButton;
    const GalleryPhotoDatabase* photoDatabase = nullptr;
    int32_t imageID = 0;
    bool showSwimsuitStill = false;
    std::string swimsuitStillName;
    bool smartPhone = false;

    float Alpha() const;
    bool Opening() const { return opening; }
    bool Closing() const { return closing; }

protected:
    void Awake() override;

private:
    platform::Routine ShowMotion();
    platform::Routine Hide();
    void StartHide();
    void ShowPicture(const std::string& name);
    void SetAlpha(float alpha);
    void SetScale(float scale);
    platform::Selectable* StillButton() const;

    platform::Ref<platform::CanvasGroup> canvasGroup;
    bool opening = false;
    bool closing = false;
};
