#include "menus/gallery/GalleryPhotoMenuPopWindow.h"

#include <algorithm>
#include <utility>

#include "content/AssetLoader.h"
#include "content/GalleryPhotoDatabase.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "input/MyInput.h"
#include "input/UiMoveHandler.h"
#include "input/UiSelectHandler.h"
#include "menus/MenuUtil.h"
#include "menus/gallery/GalleryTween.h"
#include "menus/gallery/SwimsuitType.h"
#include "menus/host/MenuManager.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/AxisEventData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

bool SwimsuitOpen(int32_t group) {
    if (!GlobalData::instance || group < 0 || group >= GlobalData::SwimsuitNum) return false;
    return GlobalData::Swimsuit()[static_cast<size_t>(group)].isOpen;
}

bool DifStillOpen(size_t which) {
    return GlobalData::instance && GlobalData::DifStill()[which];
}

}  // namespace

void GalleryPhotoMenuPopWindow::Bind(platform::Binder& b) {
    b.Ref("stillImage", stillImage);
    b.Ref("noTapBg", noTapBg);
    b.OptionalRef("switchObj", switchObj);
    b.Ref("operationExplanation", operationExplanation);
    b.OptionalRef("operationExplanationText", operationExplanationText);
    b.OptionalRef("onText", onText);
    b.Ref("backButton", backButton);
    b.OptionalRef("smpObj", smpObj);
    b.Ref("smpModeObj", smpModeObj);
    b.Ref("scenePlayback", scenePlayback);
    b.Method("OnHideMotion", [this] { OnHideMotion(); });
    b.Method<bool>("OnSmpLeftRight", [this](bool right) { OnSmpLeftRight(right); });
}

void GalleryPhotoMenuPopWindow::Awake() {
    smartPhone = true;
    canvasGroup = Owner()->GetComponent<platform::CanvasGroup>();
    if (platform::Selectable* still = StillButton()) {
        if (auto* handler = still->Owner()->GetComponent<UiSelectHandler>())
            handler->SetListener(this, buttonID);
        if (auto* move = still->Owner()->GetComponent<UiMoveHandler>()) {
            move->AddListener([this](platform::AxisEventData& e) { OnButtonMove(e); });
        }
    }
    SetAlpha(0.0f);
    if (noTapBg) noTapBg->SetEnabled(false);
    if (backButton) backButton->Owner()->SetActive(false);
    if (stillImage) stillImage->SetRaycastTarget(false);
    MenuUtil::Show(switchObj.Get(), false);
    MenuUtil::Show(smpObj.Get(), true);
}

platform::Selectable* GalleryPhotoMenuPopWindow::StillButton() const {
    return stillImage ? stillImage->Owner()->GetComponent<platform::Selectable>() : nullptr;
}

float GalleryPhotoMenuPopWindow::Alpha() const {
    return canvasGroup ? canvasGroup->Alpha() : 0.0f;
}

void GalleryPhotoMenuPopWindow::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void GalleryPhotoMenuPopWindow::SetScale(float scale) {
    Owner()->SetLocalScale({scale, scale, 1.0f});
}

void GalleryPhotoMenuPopWindow::SetShow(platform::Selectable* select,
                                        std::shared_ptr<platform::Sprite> firstImage,
                                        const GalleryPhotoDatabase* data) {
    if (!data) return;
    MenuUtil::Show(scenePlayback.Get(), !data->noScene);
    MenuUtil::Show(smpModeObj.Get(), true);
    MenuUtil::Show(operationExplanation.Get(), true);
    selectedButton = select;
    if (stillImage) {
        stillImage->SetSprite(std::move(firstImage));
        stillImage->SetRaycastTarget(true);
    }
    photoDatabase = data;
    imageID = 0;
    swimsuitStillName.clear();
    if (data->summaryText == swimsuitStillTitle) {
        showSwimsuitStill = true;
        MenuUtil::Show(scenePlayback.Get(), false);
    }
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery view open " + data->summaryText);
    StartRoutine(ShowMotion());
}

platform::Routine GalleryPhotoMenuPopWindow::ShowMotion() {
    opening = true;
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    if (noTapBg) noTapBg->SetEnabled(true);
    if (backButton) {
        backButton->Owner()->SetActive(true);
        backButton->SetInteractable(false);
    }
    StartRoutine(
        GalleryTween::Run(openScaleFrom, 1.0f, openScaleFrames, [this](float v) { SetScale(v); }));
    platform::Routine fade =
        GalleryTween::Run(0.0f, 1.0f, openAlphaFrames, [this](float v) { SetAlpha(v); });
    co_await std::move(fade);
    MyInput::ChangeContext(MyInput::Context::Menu);
    if (noTapBg) noTapBg->SetEnabled(false);
    if (backButton) backButton->SetInteractable(true);
    opening = false;
    if (platform::Selectable* still = StillButton()) still->Select();
}

bool GalleryPhotoMenuPopWindow::IsScenePlayable() const {
    return photoDatabase && !photoDatabase->noScene && Alpha() >= 1.0f;
}

std::vector<std::string> GalleryPhotoMenuPopWindow::SwimsuitList() const {
    std::vector<std::string> kept;
    if (!photoDatabase) return kept;
    const auto& names = photoDatabase->fileNames;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i < 2 || SwimsuitOpen(SwimsuitGroupOf(i))) kept.push_back(names[i]);
    }
    return kept;
}

int32_t GalleryPhotoMenuPopWindow::SwimsuitGroupOf(size_t index) {
    if (index < 2) return -1;
    if (index <= 5) return static_cast<int32_t>(SwimsuitType::VARDAK);
    if (index <= 11) return static_cast<int32_t>(SwimsuitType::RENNO);
    if (index <= 17) return static_cast<int32_t>(SwimsuitType::BRISAULT);
    if (index <= 21) return static_cast<int32_t>(SwimsuitType::PELLAM);
    return static_cast<int32_t>(SwimsuitType::THORNWICK);
}

void GalleryPhotoMenuPopWindow::ShowPicture(const std::string& name) {
    if (stillImage) stillImage->SetSprite(AssetLoader::LoadPicture(name));
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery view image " + name);
}

void GalleryPhotoMenuPopWindow::ChangeStill(bool left, bool right) {
    if (!left && !right) return;
    if (!photoDatabase || photoDatabase->fileNames.size() < 2) return;
    const auto& names = photoDatabase->fileNames;
    if (showSwimsuitStill) {
        const std::vector<std::string> list = SwimsuitList();
        const int32_t last = static_cast<int32_t>(list.size()) - 1;
        int32_t next = imageID;
        if (right && next < last) ++next;
        if (left && next >= 1) --next;
        if (next == imageID || next < 0 || next > last) return;
        imageID = next;
        swimsuitStillName = list[static_cast<size_t>(imageID)];
        ShowPicture(swimsuitStillName);
        MenuUtil::Show(scenePlayback.Get(), imageID > 1);
        return;
    }
    int32_t last = static_cast<int32_t>(names.size()) - 1;
    if (photoDatabase->summaryText == difStillTitle1 && !DifStillOpen(0)) {
        last = std::min(last, difStill1LockedLast);
    } else if (photoDatabase->summaryText == difStillTitle2 && !DifStillOpen(1)) {
        last = std::min(last, difStill2LockedLast);
    }
    int32_t next = imageID;
    if (right && next < last) ++next;
    if (left && next >= 1) --next;
    if (next == imageID) return;
    imageID = next;
    ShowPicture(names[static_cast<size_t>(imageID)]);
}

void GalleryPhotoMenuPopWindow::OnButtonMove(platform::AxisEventData& eventData) {
    if (eventData.moveDir == platform::MoveDirection::Left) ChangeStill(true, false);
    if (eventData.moveDir == platform::MoveDirection::Right) ChangeStill(false, true);
}

void GalleryPhotoMenuPopWindow::OnSmpLeftRight(bool right) {
    ChangeStill(!right, right);
}

MenuSe GalleryPhotoMenuPopWindow::OnChoice(int32_t) {
    return MenuSe::None;
}

MenuSe GalleryPhotoMenuPopWindow::OnDecide(int32_t) {
    if (operationExplanation) {
        const bool shown = !operationExplanation->ActiveSelf();
        operationExplanation->SetActive(shown);
        if (backButton) backButton->SetInteractable(shown);
    }
    return MenuSe::None;
}

MenuSe GalleryPhotoMenuPopWindow::OnCancel(int32_t) {
    showSwimsuitStill = false;
    StartHide();
    return MenuSe::None;
}

void GalleryPhotoMenuPopWindow::OnHideMotion() {
    MenuUtil::Show(smpModeObj.Get(), false);
    showSwimsuitStill = false;
    StartHide();
}

void GalleryPhotoMenuPopWindow::StartHide() {
    // One close at a time: a second cancel while the viewer fades finds no still any more.
    if (closing || !photoDatabase) return;
    StartRoutine(Hide());
}

platform::Routine GalleryPhotoMenuPopWindow::Hide() {
    closing = true;
    MenuManager::PlayMenuSe(MenuSe::Cancel);
    photoDatabase = nullptr;
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    if (noTapBg) noTapBg->SetEnabled(true);
    if (backButton) backButton->SetInteractable(false);
    if (StoryTrace::Enabled()) StoryTrace::Write("gallery view close");
    platform::Routine fade =
        GalleryTween::Run(1.0f, 0.0f, closeAlphaFrames, [this](float v) { SetAlpha(v); });
    co_await std::move(fade);
    MyInput::ChangeContext(MyInput::Context::Menu);
    if (noTapBg) noTapBg->SetEnabled(false);
    if (stillImage) stillImage->SetRaycastTarget(false);
    if (backButton) backButton->Owner()->SetActive(false);
    MenuUtil::Show(scenePlayback.Get(), false);
    closing = false;
    if (platform::Selectable* thumbnail = selectedButton.Get()) thumbnail->Select();
}
