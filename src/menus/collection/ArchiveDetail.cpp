/*
 * Fills and drives the view of one glossary entry. ShowArchiveDetail activates the object, wires
 * the play button, writes the texts and shows one of placeholder, picture or play button. It
 * leaves the selection on the detail scrollbar, and Update listens to the keys only while the
 * selection is there. PlayAudio puts the selection back on it, so the keys go on working after a
 * click.
 */
#include "menus/collection/ArchiveDetail.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "content/ArchiveType.h"
#include "content/ContentsDatabase.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MyInput.h"
#include "menus/MenuUtil.h"
#include "menus/collection/CollectionPicture.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

void SetText(platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void ArchiveDetail::Bind(platform::Binder& b) {
    b.Ref("scroll", scroll);
    b.Ref("archiveNumber", archiveNumber);
    b.Ref("episodeText", episodeText);
    b.Ref("archiveTitle", archiveTitle);
    b.Ref("archiveDetail", archiveDetail);
    b.Ref("detailScrollbar", detailScrollbar);
    b.Ref("noImage", noImage);
    b.Ref("archiveImage", archiveImage);
    b.Ref("playButton", playButton);
}

// Called by the engine and by ShowArchiveDetail, so wired keeps the listener from being added
// twice, which would run PlayAudio twice for one click. Without a play button the flag stays false
// and the next showing tries again.
void ArchiveDetail::Awake() {
    if (wired || !playButton) return;
    wired = true;
    playButton->OnClick().AddListener([this] { PlayAudio(); });
}

void ArchiveDetail::Update() {
    // The scrollbar under the keys: Up and Down move the text, and a submit that is not a tap
    // presses the play button while it is shown.
    platform::EventSystem* events = platform::EventSystem::Current();
    platform::Selectable* bar = detailScrollbar.Get();
    if (!events || !bar || events->CurrentSelectedGameObject() != bar->Owner()) return;
    const MyInputContext& keys = MyInput::Menu();
    if (scroll) {
        // Position 1 is the top of the text, so Up adds and Down subtracts; both together cancel
        // out. From 0.95, Up gives 1.05, which is clamped to 1.
        float step = 0;
        if (keys.Up().Repeat()) step += ScrollStep;
        if (keys.Down().Repeat()) step -= ScrollStep;
        if (step != 0) {
            scroll->SetVerticalNormalizedPosition(
                std::clamp(scroll->VerticalNormalizedPosition() + step, 0.0f, 1.0f));
        }
    }
    // The press that opened the detail is not the scrollbar's own.
    if (keys.Ok().Push() && platform::Time::FrameCount() != shownFrame && playButton &&
        playButton->Owner()->ActiveInHierarchy()) {
        PlayAudio();
    }
}

void ArchiveDetail::PlayAudio() {
    Util::Log(std::to_string(audioID) + "番の音再生");
    if (StoryTrace::Enabled()) StoryTrace::Write("archive play " + std::to_string(audioID));
    if (detailScrollbar) detailScrollbar->Select();
}

void ArchiveDetail::ShowArchiveDetail(int index) {
    const std::vector<ArchiveDatabase>& catalogue = ContentsDatabase::ArchiveDatas();
    // Tested before anything changes, so a bad index leaves the view as it was. The entry's kind
    // is tested only in the switch, after the view is active and its texts are set.
    if (index < 0 || index >= static_cast<int>(catalogue.size()))
        throw std::out_of_range("archive index " + std::to_string(index));
    Owner()->SetActive(true);
    // Wired at the first showing, whether or not the view woke before.
    Awake();
    // Update compares this with the current frame, so an Ok that opened an audio entry does not
    // also press its play button.
    shownFrame = platform::Time::FrameCount();
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
    if (detailScrollbar) detailScrollbar->Select();
    const ArchiveDatabase& record = catalogue[static_cast<size_t>(index)];
    SetText(archiveNumber.Get(), MenuUtil::Number(index));
    SetText(episodeText.Get(), record.episodeText);
    SetText(archiveTitle.Get(), record.titleText);
    SetText(archiveDetail.Get(), record.detailText);
    platform::SceneObject* image = archiveImage ? archiveImage->Owner() : nullptr;
    platform::SceneObject* play = playButton ? playButton->Owner() : nullptr;
    // The view is reused from entry to entry, so each case sets all three objects. Otherwise a
    // picture opened after an audio entry would still show the play button.
    switch (record.archiveType) {
        case ArchiveType::NoImage:
            MenuUtil::Show(noImage.Get(), true);
            MenuUtil::Show(image, false);
            MenuUtil::Show(play, false);
            break;
        case ArchiveType::Picture:
            MenuUtil::Show(noImage.Get(), false);
            MenuUtil::Show(image, true);
            MenuUtil::Show(play, false);
            if (archiveImage) archiveImage->SetSprite(CollectionPicture::Find(record.image));
            break;
        case ArchiveType::Audio:
            MenuUtil::Show(noImage.Get(), false);
            MenuUtil::Show(image, false);
            MenuUtil::Show(play, true);
            // Set only here: for the other kinds it keeps the last audio entry's value, while the
            // play button is hidden.
            audioID = record.audioID;
            break;
        default:
            throw std::out_of_range("archiveType " +
                                    std::to_string(static_cast<int32_t>(record.archiveType)));
    }
}
