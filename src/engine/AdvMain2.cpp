/*
 * Runs a story script command by command and hands each one to the window, pictures, sound, movie
 * or choices of the scene. Next is the loop: it fetches from comBuf, applies and consumes until a
 * wait, a choice or the end stops it, and Update or the callback of a finished part calls it
 * again. A fast-forward uses the same loop with jumpType set: behind a black mask it keeps
 * commands in the buffer and applies the rest at its stop. StartScenario or StartStillScene begins
 * a story, and EndScenario fades out and returns to the menus.
 */
#include "engine/AdvMain2.h"

#include <algorithm>
#include <stdexcept>

#include "content/AssetLoader.h"
#include "content/ContentsDatabase.h"
#include "content/EnvironmentData.h"
#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "engine/BacklogDialogReply.h"
#include "engine/EpisodePage.h"
#include "engine/StoryButtons.h"
#include "engine/StoryProgress.h"
#include "engine/UnlockRecords.h"
#include "input/MyInput.h"
#include "menus/dialogs/CommonDialog.h"
#include "menus/host/MenuManager.h"
#include "motion/Blur2.h"
#include "motion/effects/SwipeController.h"
#include "nameentry/InputNameMenu.h"
#include "phone/EnterPasscode.h"
#include "phone/Phone.h"
#include "phone/PhoneMailController.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/Backlog.h"
#include "presentation/ChoiceMenuManager.h"
#include "presentation/Item.h"
#include "presentation/Mask2.h"
#include "presentation/Person2.h"
#include "presentation/Picture2.h"
#include "presentation/Place.h"
#include "presentation/Sound2.h"
#include "presentation/TextWindow2.h"
#include "presentation/Video3.h"
#include "presentation/VideoRendering.h"
#include "presentation/effects/Effect.h"
#include "presentation/effects/PopIconController.h"

namespace {

using Buf = ScriptCommandBuffer;
using Type = Buf::CommandType;

// PushVoiceToLog compares personNo with this value. A match pushes no voice and sets skipBacklog,
// so the ComMessage that follows leaves its text out of the backlog.
constexpr int32_t kVoiceOutsideLog = 99;

// The backlog of the backlog scene, once it is loaded.
Backlog* TheBacklog() {
    return Global::instance ? Global::Backlog() : nullptr;
}

// Throws for an unknown id, so callers need no null check. While commands are being read or
// applied the exception is caught, logged, and costs only the command at hand.
const std::string& LabelName(int32_t labelID) {
    const std::string* name = AssetLoader::GetLabelName(labelID);
    if (!name) throw std::out_of_range("label id " + std::to_string(labelID) + " names no label");
    return *name;
}

const std::string& StorageName(int32_t storageID) {
    const std::string* name = AssetLoader::GetStorageName(storageID);
    if (!name) {
        throw std::out_of_range("storage id " + std::to_string(storageID) + " names no value");
    }
    return *name;
}

// RunOne ends a replay at a set whose name passes this test. Prefix and suffix must both fit:
// g_a_stillend does, a_stillend does not.
bool IsStillEnd(std::string_view name) {
    return name.starts_with("g_") && name.ends_with("stillend");
}

bool IsStillStart(std::string_view name) {
    return name.starts_with("g_") && name.ends_with("stillstart");
}

// The label id of the scene top of a label, or 0 when none can be formed or the list lacks it.
int32_t SceneTopLabelID(std::string_view labelName) {
    try {
        return AssetLoader::GetLabelID(AdvMain2::GetSceneTopLabel(labelName));
    } catch (const std::out_of_range&) {
        return 0;
    }
}

// Where a fast-forward starts reading: the scene top of the target text's label (a target above
// 0) or of the label; 0 when there is none.
int32_t FastForwardStart(int32_t target, std::string_view labelName) {
    // A target above 0 decides alone and labelName is ignored, which is why BacklogRewind and the
    // quick load can pass an empty label. At 0 or below an empty label has no scene top, so the
    // result is 0 and no fast-forward starts.
    if (target <= 0) return SceneTopLabelID(labelName);
    const std::optional<std::string> label = AssetLoader::GetLabelNameFromTestId(target);
    return label ? SceneTopLabelID(*label) : 0;
}

std::string_view CompareText(Buf::Compare compare) {
    switch (compare) {
        case Buf::Compare::Less:
            return "<";
        case Buf::Compare::LessEqual:
            return "<=";
        case Buf::Compare::Equal:
            return "==";
        case Buf::Compare::NotEqual:
            return "!=";
        case Buf::Compare::GreaterEqual:
            return ">=";
        case Buf::Compare::Greater:
            return ">";
        case Buf::Compare::None:
            break;
    }
    return "";
}

}  // namespace

AdvMain2::AdvMain2() = default;

AdvMain2::~AdvMain2() = default;

void AdvMain2::Bind(platform::Binder& b) {
    b.Refs("cameras", cameras);
    b.OptionalRef("effectCanvas", effectCanvas);
    b.OptionalRef("backEffectCanvas", backEffectCanvas);
    b.Ref("advUiCanvas", advUiCanvas);
    b.Ref("textWindow", textWindow);
    b.OptionalRef("choice", choice);
    b.OptionalRef("sound", sound);
    b.OptionalRef("video", video);
    b.OptionalRef("videoRendering", videoRendering);
    b.OptionalRef("mask", mask);
    b.OptionalRef("still", still);
    b.OptionalRef("background", background);
    b.OptionalRef("item", item);
    b.OptionalRef("effect", effect);
    b.OptionalRef("popIcon", popIcon);
    b.OptionalRef("place", place);
    b.OptionalRef("swipe", swipe);
    b.Value("commonDialogPrefub", commonDialogPrefub);
    b.OptionalRef("blur", blur);
    b.OptionalRef("phone", phone);
}

// Ties reader and buffer together both ways: the buffer pulls through AssetLoader::Next, and the
// reader gets the address of comBuf as its receiver. Several listeners are set through their class
// because the object may not exist yet; the scene of InputNameMenu, for one, is loaded only when a
// NameInput command comes.
void AdvMain2::Awake() {
    if (Global::instance) {
        Global::instance->adv = this;
        Global::instance->textWindow = textWindow;
        Global::instance->sound = sound;
    }
    comBuf.Clear();
    comBuf.SetSource([] { return AssetLoader::Next(); });
    AssetLoader::SetReceiver(&comBuf);
    if (video) video->Listener(this);
    // What the story drives reports back here (the mask of another scene file names its own).
    if (mask && !mask->HasListener()) mask->Listener(this);
    ChoiceMenuManager::SetListener(this);
    IStoryInsertListener::SetCurrent(this);
    Backlog::SetListener(this);
    MenuManager::SetListener(this);
    InputNameMenu::SetListener(this);
    EnterPasscode::SetListener(this);
    if (swipe) swipe->advMain2 = this;
    // The choices stand the message window's wait marker in their place.
    if (ChoiceMenuManager* c = choice.Get(); c && !c->cursor && textWindow) {
        c->cursor = textWindow->cursor;
    }
}

void AdvMain2::OnDestroy() {
    // The reader holds the address of comBuf, a member that goes away with this object. It is
    // cleared only while it still points here, so a buffer registered by another AdvMain2 is left
    // alone.
    if (AssetLoader::binReader.Receiver == &comBuf) AssetLoader::SetReceiver(nullptr);
}

// --- waits ---

bool AdvMain2::IsMessageWaiting() const {
    const TextWindow2* window = textWindow.Get();
    return window && window->textWait;
}

bool AdvMain2::IsPhoneWaiting() const {
    const Phone* p = phone.Get();
    return p && (p->Anim() || p->TextWait());
}

bool AdvMain2::IsPhoneTextWaiting() const {
    const Phone* p = phone.Get();
    return p && p->TextWait();
}

bool AdvMain2::IsChoiceWaiting() const {
    return ChoiceMenuManager::selectWait;
}

// A choice counts as open only until the player has decided. selectWait can outlast the decision,
// so Next, which tests IsChoiceWaiting, may still be held when this already answers false.
bool AdvMain2::IsChoiceOpen() const {
    const ChoiceMenuManager* menu = Choice();
    return ChoiceMenuManager::selectWait && !(menu && menu->IsDecided());
}

ChoiceMenuManager* AdvMain2::Choice() const {
    if (ChoiceMenuManager* c = choice.Get()) return c;
    return Global::instance ? Global::instance->choiceMenu.Get() : nullptr;
}

bool AdvMain2::IsMaskWaiting() const {
    const Mask2* m = mask.Get();
    return m && m->AnimWait();
}

// Lets a movie be cut once: the flag is cleared here, so another call returns false until ComMovie
// sets it again. The frame wait holds Next as well, and since Update does not count while the mask
// is moving, its countdown starts after the fade.
bool AdvMain2::CutMovie(int32_t frames) {
    if (!movieSkip) return false;
    movieSkip = false;
    // With clearing: the end of the fade clears the pictures, which stops the movie.
    if (Mask2* m = mask.Get()) m->Show(frames, false, nullptr);
    frameWait = frames;
    return true;
}

void AdvMain2::HideColorMask(int32_t frames) {
    if (Mask2* m = mask.Get()) m->Hide(frames, nullptr);
}

bool AdvMain2::IsColorMaskShown() const {
    const Mask2* m = mask.Get();
    const platform::Image* image = m ? m->MaskImage() : nullptr;
    return image && image->Enabled();
}

bool AdvMain2::IsSwipeWaiting() const {
    const SwipeController* s = swipe.Get();
    return s && s->SomeAnimation();
}

// Lists what holds the script in normal reading; a fast-forward passes over all of it. Choices are
// not in the list because Next tests them in both modes. frameWait counts as waiting from 0
// upwards, so even a wait of 0 frames lasts until Update has counted it down to -1.
bool AdvMain2::IsWaitingNormal() const {
    return frameWait >= 0 || IsMaskWaiting() || IsSwipeWaiting() || movieWait || moviePreparing ||
           extraWait || IsMessageWaiting() || IsPhoneWaiting() || EnterPasscode::selectWait;
}

Cursor* AdvMain2::StoryCursor() const {
    const TextWindow2* window = textWindow.Get();
    return window ? window->cursor.Get() : nullptr;
}

// Shortens a script wait to a fifth while the phone is active and the window is in NonStop, or in
// Skip with a speedVal below 1. The fraction is cut: 60 frames become 12, and 4 frames become 0,
// which still takes one count in Update.
int32_t AdvMain2::PhoneWaitFrames(int32_t frame, bool phoneActive, bool nonStop, bool skip,
                                  float speedVal) {
    if (phoneActive && (nonStop || (skip && speedVal < 1.0f))) {
        return static_cast<int32_t>(static_cast<float>(frame) * 0.2f);
    }
    return frame;
}

int32_t AdvMain2::PhoneWait(int32_t frame) const {
    const TextWindow2* window = textWindow.Get();
    const TextWindow2::Mode mode = window ? window->mode : TextWindow2::Mode::Normal;
    return PhoneWaitFrames(frame, PhoneMailController::phoneActive,
                           mode == TextWindow2::Mode::NonStop, mode == TextWindow2::Mode::Skip,
                           PhoneMailController::speedVal);
}

// Gathers what is open or waiting, lets StoryButtons::Decide pick one action and carries it out.
// True ends this frame's Update, so the script does not advance under a menu or question that has
// just opened. A quick save returns false, and the frame goes on.
bool AdvMain2::RunButtons() {
    StoryButtons::State state;
    state.replay = targetStillID >= 0;
    state.messageWaits = IsMessageWaiting();
    state.phoneTextWaits = IsPhoneTextWaiting();
    state.choiceWaits = IsChoiceWaiting();
    state.passcodeWaits = EnterPasscode::selectWait;
    const ChoiceMenuManager* menus = Choice();
    state.choiceShown = menus && menus->IsShown();
    const Backlog* log = TheBacklog();
    state.backlogShown = log && log->IsShown();
    state.menuWait = menuWait;
    state.movieWait = movieWait;
    state.waitForDialog = waitForDialog;
    state.waitingJumpSkip = waitingJumpSkip || jumpSkipPending;
    state.quickSavePos = quickSavePos;
    using Action = StoryButtons::Action;
    switch (StoryButtons::Decide(StoryButtons::Read(IsChoiceOpen()), state)) {
        case Action::None:
            return false;
        case Action::OpenGameMenu:
            menuWait = true;
            MyInput::ChangeContext(MyInput::Context::Menu);
            MenuManager::ShowGameMenu(GameMenuButtonKind::Back);
            return true;
        case Action::AskEndReplay:
            // Tag 1 serves both this question and the quick-load question below. OnDialogResult
            // tells them apart by targetStillID, which is 0 or above only during a replay.
            ShowDialog("シーン再生を終了しても\nよろしいですか？", 1, true);
            return true;
        case Action::OpenBacklog:
            if (Backlog* log = TheBacklog()) {
                MyInput::ChangeContext(MyInput::Context::Log);
                log->Show();
            }
            return true;
        case Action::RefuseNG:
            MenuManager::PlayMenuSe(MenuSe::NG);
            return true;
        case Action::AskQuickLoad:
            ShowDialog("クイックロードしても\nよろしいですか？", 1, true);
            return true;
        case Action::QuickSave:
            // A quick save is a text position and the ban, nothing more. Loading it reads the
            // scene again from its top up to that text, so the pictures come back from commands
            // that are applied again.
            quickSavePos = PlayingData::CurrentState().position;
            quickSaveJsBan = jsBan;
            ShowDialog("クイックセーブしました", 0, false);
            return false;
    }
    return false;
}

// --- per frame ---

void AdvMain2::Update() {
    // This frame belongs to the end of the colour mask's instant hide.
    if (maskHideNextPending) {
        maskHideNextPending = false;
        Next();
        return;
    }

    ScaleCanvases();
    if (RunButtons()) return;

    RepairInputContext();

    if (!MyInput::Adv().Enabled() || inputNameMenu || isEnd) return;
    // A fast-forward that left the loop without a stop, as the replay search does once, goes on
    // here in the next frame. It comes before the waits below because they hold only normal
    // reading.
    if (jumpType != JumpType::NoJump) {
        Next();
        return;
    }
    if (IsMaskWaiting()) return;
    if (frameWait >= 0) {
        // Counts down and then steps past 0: a wait of 2 goes 2, 1, 0 over three updates, and the
        // third leaves -1 and resumes the script. A moving mask returns above, so the count stands
        // still meanwhile.
        if (frameWait-- == 0) {
            Next();
            return;
        }
    }
    // Once the phone has stopped moving, the script resumes. The blur goes only if the phone is
    // now away; a phone that has just come up keeps it.
    if (phoneWait && !(phone && phone->Anim())) {
        phoneWait = false;
        if (!(phone && phone->Shown())) {
            if (Blur2* b = blur.Get()) b->DisableAtMain();
        }
        Next();
    }
    // The movie must be over and the window's movieCutWait must have fallen too. movieWait is
    // cleared before Next, which would otherwise return at once, and the mode images that
    // WaitMovie made transparent come back.
    if (movieWait && !(video && video->IsPlaying()) && !(textWindow && textWindow->movieCutWait)) {
        movieWait = false;
        SetModeImagesColor(true);
        Next();
    }
}

void AdvMain2::RepairInputContext() {
    // A shown choice takes the menu input whenever neither a menu nor the backlog is over it
    // (motions that locked input meanwhile included); over a shown choice the open backlog keeps
    // its own input unless its question is up.
    const ChoiceMenuManager* menus = Choice();
    const bool choiceShown = menus && menus->IsShown();
    const Backlog* log = TheBacklog();
    if (!MenuManager::IsOpenAnyMenu() && log && !log->IsShown() && choiceShown) {
        MyInput::ChangeContext(MyInput::Context::Menu);
    }
    if (choiceShown && log && log->IsShown() && !log->IsConfirming()) {
        MyInput::ChangeContext(MyInput::Context::Log);
    }
}

void AdvMain2::ScaleCanvases() {
    const float width = static_cast<float>(platform::Screen::Width());
    const float height = static_cast<float>(platform::Screen::Height());
    if (width <= 0 || height <= 0) return;
    // Fits a layout of 1280 by 720 into the screen by its tighter side. A 1024 by 768 screen is
    // narrower than 16:9 and gets 1024 / 1280 = 0.8; a 2400 by 1080 screen is wider and gets 1080
    // / 720 = 1.5.
    const float factor = width / height < 1.7777778f ? width / 1280.0f : height / 720.0f;
    for (platform::Canvas* canvas :
         {effectCanvas.Get(), backEffectCanvas.Get(), advUiCanvas.Get()}) {
        if (canvas) canvas->SetScaleFactor(factor);
    }
}

// Keeps the visible width on narrow screens by letting the camera see more height. At 1024 by 768
// the result is 270 / (0.9375 / 1.25) = 360, and 360 times 4:3 is 480, the same as 270 times 16:9.
// Wider screens, and sizes without an area, keep 270.
float AdvMain2::OrthographicSizeFor(int screenWidth, int screenHeight) {
    const float width = static_cast<float>(screenWidth);
    const float height = static_cast<float>(screenHeight);
    if (width <= 0 || height <= 0 || width / height >= 1.7777778f) return 270.0f;
    return 270.0f / ((720.0f / height) / (1280.0f / width));
}

void AdvMain2::SetRenderTexture(std::shared_ptr<platform::RenderTarget> first,
                                std::shared_ptr<platform::RenderTarget> second) {
    // Without a first target the cameras keep the one they have. Only the front camera gets a new
    // size. The blur takes the two targets as a pair or not at all, and its Setup runs in either
    // case.
    if (first) {
        for (const auto& camera : cameras) {
            if (camera) camera->SetTargetTexture(first);
        }
        if (!cameras.empty() && cameras.front()) {
            cameras.front()->SetOrthographicSize(
                OrthographicSizeFor(platform::Screen::Width(), platform::Screen::Height()));
        }
    }
    if (Blur2* b = blur.Get()) {
        if (first && second) {
            b->first = first;
            b->second = second;
        }
        b->Setup();
    }
}

void AdvMain2::SetModeImagesColor(bool visible) {
    TextWindow2* window = textWindow.Get();
    if (!window) return;
    const platform::Color color =
        visible ? platform::Color{1, 1, 1, 1} : platform::Color{0, 0, 0, 0};
    for (platform::Image* image :
         {window->autoSkipNonStop.Get(), window->autoSkipNonStopIndicator.Get()}) {
        if (image) image->SetColor(color);
    }
}

// --- the loop ---

void AdvMain2::Next() {
    // Each pass runs one command, and a wait that it causes is seen at the top of the next pass.
    // This makes extra calls harmless: a callback may call Next while something else still waits,
    // and the script stays where it is.
    while (!isEnd && !inputNameMenu) {
        // A fast-forward is about to start, or could not stop and waits to end the scenario.
        if (jumpSkipPending || endAfterFastForward) return;
        if (jumpType == JumpType::NoJump && IsWaitingNormal()) return;
        // A waiting choice and parked messages hold both modes: the next command belongs after the
        // player's answer, or after the fade-in that brings up the parked text.
        if (IsChoiceWaiting() || waitingDelayCommands) return;
        if (jumpType == JumpType::NoJump) {
            // The limit is checked before the input goes to the story, so a scenario that was just
            // ended for running over it does not take the input back during its fade-out.
            if (!WithinCommandLimit()) return;
            MyInput::ChangeContext(MyInput::Context::Adv);
            RunOne();
        } else {
            MyInput::ChangeContext(MyInput::Context::Adv);
            if (!FastForwardOne()) return;
        }
    }
}

// --- fast-forward ---

std::string AdvMain2::GetSceneTopLabel(std::string_view labelName) {
    // Reduces a label to the five characters that name its scene. Both scene_abcde_x and abcde_x
    // give scene_abcde: six characters of prefix and five of code make the 11 tested here. A
    // shorter label throws, which SceneTopLabelID turns into 0.
    constexpr std::string_view kScene = "scene_";
    if (labelName.find(kScene) != std::string_view::npos) {
        if (labelName.size() < 11) {
            throw std::out_of_range("label " + std::string(labelName) + " holds no scene code");
        }
        return std::string(labelName.substr(0, 11));
    }
    if (labelName.size() < 5) {
        throw std::out_of_range("label " + std::string(labelName) + " holds no scene code");
    }
    return std::string(kScene) + std::string(labelName.substr(0, 5));
}

bool AdvMain2::CanExecJumpSkip(int32_t target, std::string_view labelName, bool /*jsBan*/) const {
    // No fast-forward starts inside a replay. A negative target means a skip from the current
    // text: that text and the one after it must be read, no ban may be in force and no choice may
    // wait. A target from 0 up is not held to these conditions.
    if (targetStillID >= 0) return false;
    if (target < 0) {
        const int32_t position = PlayingData::CurrentState().position;
        if (!GlobalData::IsAlreadyRead(position) || !GlobalData::IsAlreadyRead(position + 1) ||
            jsBan || IsChoiceWaiting()) {
            return false;
        }
    }
    // A text that no label holds (a stale or damaged slot) or a label without a scene top would
    // leave the fast-forward nowhere to start from, after the screen has gone black.
    return FastForwardStart(target, labelName) > 0;
}

// Starts a skip or a restore and returns before it has run; true means only that it has begun. A
// waiting choice is cleared because it would hold Next later, and commands read ahead are dropped
// because reading starts over at a scene top.
bool AdvMain2::ExecJumpSkip(int32_t target, std::string_view labelName, bool ban) {
    if (!CanExecJumpSkip(target, labelName, false)) {
        if (StoryTrace::Enabled()) StoryTrace::Write("fastforward refused");
        return false;
    }
    if (ChoiceMenuManager* menus = Choice()) menus->HideImmediately();
    ChoiceMenuManager::selectWait = false;
    jsBan = ban;
    PlayingData::CurrentState().valueStorage.Set(JsBanName, ban ? 1 : 0);
    comBuf.Clear();
    SystemFadeOut();
    // From here on Next returns at once, so the end of the black fade cannot run commands from the
    // old position. JumpSkipInternal clears the flag when the reader stands at the new one.
    jumpSkipPending = true;
    jumpSkipRoutine = StartRoutine(JumpSkipInternal(target, std::string(labelName)));
    return true;
}

bool AdvMain2::CanStartStillScene(int32_t stillID) const {
    if (!ContentsDatabase::instance) return false;
    const auto& photos = ContentsDatabase::PhotoDatas();
    // The id is an index into the photo list, so the sign is tested before the cast, which would
    // turn a negative id into a huge number. The label must also lead to an existing scene top, or
    // the replay would have no start.
    return stillID >= 0 && static_cast<size_t>(stillID) < photos.size() &&
           SceneTopLabelID(photos[static_cast<size_t>(stillID)].jumpLabel) > 0;
}

void AdvMain2::StartStillScene(int32_t stillID) {
    const auto& photos = ContentsDatabase::PhotoDatas();
    if (!CanStartStillScene(stillID)) {
        Util::LogErr("AdvMain2.StartStillScene: still " + std::to_string(stillID) +
                     " has no scene to replay");
        return;
    }
    isAdv = true;
    // Marks the whole run as a replay and must be set before the routine picks its mode: with the
    // target -1 the routine then searches for the start mark instead of skipping to unread text.
    targetStillID = stillID;
    SystemFadeOut();
    jumpSkipPending = true;
    jumpSkipRoutine =
        StartRoutine(JumpSkipInternal(-1, photos[static_cast<size_t>(stillID)].jumpLabel));
    // The fade has just switched the input off. A replay gives it back to the story at once,
    // whereas ExecJumpSkip leaves it off until the loop runs again.
    MyInput::ChangeContext(MyInput::Context::Adv);
}

platform::Routine AdvMain2::JumpSkipInternal(int32_t target, std::string labelName) {
    // SystemFadeOut asks the mask not to clear, so the old pictures stay visible during the fade
    // and are removed here, once the screen is black.
    if (IsMaskWaiting()) co_await platform::While{[this] { return IsMaskWaiting(); }};
    ClearPictures();
    ClearBlur();
    // A replay may follow a story that has ended, and Next does nothing while isEnd is set.
    isEnd = false;
    fastForwardCommands = 0;
    fastForwardPeak = 0;
    // Checked before the fade began; the tables do not change meanwhile.
    const int32_t start = FastForwardStart(target, labelName);
    // Label ids count from 1, but the number that Jump takes is one lower: label 1 becomes 0.
    AssetLoader::Jump(start - 1);
    comBuf.OnJump(true);
    std::string line;
    if (target <= 0) {
        // A skip has two parts. With jumpSkipRestore set it first reads from the scene top to the
        // text the player is at, and only then looks for unread text; commands passed on the way
        // stay buffered for the stop unless pruning drops them. A replay has no such text and
        // looks for its start mark from the top.
        if (targetStillID < 0) {
            targetPosition = PlayingData::CurrentState().position;
            jumpSkipRestore = true;
            line =
                "fastforward start skip " + labelName + " from " + std::to_string(targetPosition);
        } else {
            targetPosition = -1;
            line = "fastforward start replay " + std::to_string(targetStillID) + " " + labelName;
        }
        jumpType = JumpType::JumpSkip;
    } else {
        targetPosition = target;
        jumpType = JumpType::TextPosition;
        line = "fastforward start restore " + std::to_string(target);
    }
    if (StoryTrace::Enabled()) StoryTrace::Write(line);
    // Set before any command is read, so that a message applied at the stop is parked until the
    // screen is visible. jumpSkipPending must fall before the Next below, which it would stop.
    waitingJumpSkip = true;
    jumpSkipPending = false;
    // The colour mask resumed the script at the end of the black fade, before the mode was set;
    // that resume was held back, so it runs now.
    Next();
    // Next can come back before the fast-forward has stopped, as in the replay search. Update then
    // carries it on frame by frame while this routine waits.
    if (jumpType != JumpType::NoJump) {
        co_await platform::While{[this] { return jumpType != JumpType::NoJump; }};
    }
    // The stop has applied the kept commands, which may have started picture animations. The
    // screen stays black until these are done, so the player does not see the scene being set up.
    auto animating = [this] {
        const Picture2* s = still.Get();
        const Picture2* b = background.Get();
        return (s && s->AnyAnim()) || (b && b->AnyAnim());
    };
    if (animating()) co_await platform::While{animating};
    // The end of this fade calls the callback and also resumes the script. Without a mask both are
    // done by hand, the callback first, because parked messages hold Next until it has run.
    if (Mask2* m = mask.Get()) {
        m->Hide(60, [this](bool isFadeOut) { JumpSkipFadeCallback(isFadeOut); });
    } else {
        JumpSkipFadeCallback(false);
        Next();
    }
}

void AdvMain2::JumpSkipFadeCallback(bool isFadeOut) {
    // Only the end of a fade-in counts. waitingJumpSkip must fall before the parked messages are
    // applied, or they would be parked again; waitingDelayCommands falls afterwards, so that
    // nothing can resume the script in between.
    if (isFadeOut) return;
    waitingJumpSkip = false;
    ApplyDelayCommands();
    waitingDelayCommands = false;
    if (endAfterFastForward) {
        endAfterFastForward = false;
        MyInput::ChangeContext(MyInput::Context::Adv);
        EndScenario();
    }
}

void AdvMain2::ApplyDelayCommands() {
    // The list is swapped out first, so delayBuf is already empty while its commands run. An error
    // costs only the command that raised it, and the rest follow in order.
    std::vector<CommandPtr> parked;
    parked.swap(delayBuf);
    for (const CommandPtr& command : parked) {
        try {
            ApplyCommandNormal(command, false);
        } catch (const std::exception& e) {
            LogCommandError("apply", command.get(), e.what());
        }
    }
}

// Worked out anew for each command, because the fields change during a run: when the old position
// comes by, jumpSkipRestore falls, and from the next command on plainSkip is true. Restores and
// replays never get plainSkip.
CommandPruning::Mode AdvMain2::PruningMode() const {
    CommandPruning::Mode mode;
    mode.skipping = jumpType == JumpType::JumpSkip;
    mode.plainSkip = mode.skipping && !jumpSkipRestore && targetStillID < 0;
    mode.defaultName = GlobalData::PlayerName() == DefaultPlayerName;
    return mode;
}

void AdvMain2::TrimBufferWithCommand(const CommandPtr& command) {
    pruning.TrimBufferWithCommand(command, PruningMode());
}

// Reads one command and tells Next whether to go on: true continues the loop, false leaves it for
// this call. The counter spans the whole run and includes failed reads, so a script that circles
// without a stop cannot keep the screen black for ever.
bool AdvMain2::FastForwardOne() {
    if (++fastForwardCommands > MaxFastForwardCommands) {
        AbandonFastForward("no stop in " + std::to_string(MaxFastForwardCommands) + " commands");
        return false;
    }
    CommandPtr command;
    try {
        command = comBuf.Fetch();
    } catch (const std::exception& e) {
        LogCommandError("fetch", nullptr, e.what());
        return true;
    }
    if (command->Type() == Type::None) {
        AbandonFastForward(jumpType == JumpType::TextPosition ? "the target text never came"
                                                              : "the script ended before a stop");
        return false;
    }
    fastForwardPeak = std::max(fastForwardPeak, comBuf.Buffer().size());
    try {
        // Pruning comes before the step, so a stop decided by this command applies a buffer that
        // has already been thinned for it.
        TrimBufferWithCommand(command);
        if (jumpType == JumpType::TextPosition) {
            return RestoreStep(Buf::As<Buf::Message>(command.get()));
        }
        return JumpSkipStep(command);
    } catch (const std::exception& e) {
        // The command stays in the buffer; pruning or the stop's apply meets it again.
        LogCommandError("fast-forward", command.get(), e.what());
        return true;
    }
}

// A line with two variants can take two neighbouring ids, and the saved position may belong to the
// variant for the other kind of name. Take 100 for the default name and 101 for others: a saved
// 101 also matches at 100 when the name is now the default, and a saved 100 also matches at 101
// when it is not. Without the first case the run would pass 100 and stop at 101, which
// ComMessagePart does not show to the default name.
bool AdvMain2::IsRestoreTarget(const Buf::Message& m) const {
    const bool defaultName = GlobalData::PlayerName() == DefaultPlayerName;
    return m.textID == targetPosition ||
           (m.callPlayer && defaultName && m.textID + 1 == targetPosition) ||
           (m.callNoPlayer && !defaultName && m.textID == targetPosition + 1);
}

bool AdvMain2::RestoreStep(const Buf::Message* message) {
    if (message && IsRestoreTarget(*message)) {
        StopFastForward("target " + std::to_string(message->textID));
    }
    // True even after the stop: jumpType is NoJump by then, and the next pass of the loop tests
    // the normal waits.
    return true;
}

bool AdvMain2::JumpSkipStep(const CommandPtr& command) {
    const auto* message = Buf::As<Buf::Message>(command.get());
    if (jumpSkipRestore) {
        // Nothing is applied and no jump taken until the saved position comes by.
        if (message && message->textID == targetPosition) jumpSkipRestore = false;
        return true;
    }
    if (targetStillID >= 0) {
        // The start mark carries the still's id plus one: still 4 waits for a name with g_ and
        // stillstart that is set to 5. Finding it leaves the loop, and Update goes on in a later
        // frame with the search for the next message.
        if (!stillNextMsgSearch) {
            const auto* set = Buf::As<Buf::Set>(command.get());
            if (set && set->value == targetStillID + 1 &&
                IsStillStart(StorageName(set->storageID))) {
                stillNextMsgSearch = true;
                return false;
            }
            return true;
        }
        if (!message) return true;
        // Jumps passed on the way leave the buffer before it is applied, or the replay would
        // follow one away from its scene. They are gathered first because removing them inside the
        // loop would change the vector it walks.
        std::vector<const Buf::ICommand*> jumps;
        for (const CommandPtr& c : comBuf.Buffer()) {
            if (c->Type() == Type::Jump) jumps.push_back(c.get());
        }
        comBuf.RemoveAll(jumps);
        StopFastForward("replay " + std::to_string(message->textID));
        return true;
    }
    switch (command->Type()) {
        case Type::Jump: {
            // The jump leaves the buffer before it is tested, so the stop does not apply it a
            // second time. If it is taken, the reader moves and the skip goes on from there.
            const Buf::Jump jump = static_cast<const Buf::Jump&>(*command);
            comBuf.Remove(command.get());
            SkipJump(jump);
            return true;
        }
        case Type::Message: {
            // Decides in this order: a variant for the other kind of name is passed without a
            // mark, a line with voiceTextSkip is marked read and passed, a line already read is
            // passed, and the first unread one stops the skip.
            const bool defaultName = GlobalData::PlayerName() == DefaultPlayerName;
            if ((message->callPlayer && !defaultName) || (message->callNoPlayer && defaultName)) {
                return true;
            }
            if (message->voiceTextSkip) {
                GlobalData::SetAlreadyRead(message->textID);
                return true;
            }
            if (GlobalData::IsAlreadyRead(message->textID)) return true;
            StopFastForward("unread " + std::to_string(message->textID));
            return false;
        }
        case Type::SelectEnd:
        case Type::TimedSelectEnd:
            // The stop comes first, since it applies the choice's own commands from the buffer;
            // only then is OnSelect called. A skip does not go past a choice, whose answer decides
            // where the story continues.
            StopFastForward("choice");
            comBuf.OnSelect();
            return false;
        case Type::Set:
            if (StorageName(static_cast<const Buf::Set&>(*command).storageID) == "force") {
                StopFastForward("force");
                return false;
            }
            return true;
        default:
            return true;
    }
}

void AdvMain2::SkipJump(const Buf::Jump& jump) {
    // An unconditional jump needs no stored value, and the other comparisons never jump, so only
    // equality has to look through the buffer.
    if (jump.compare != Compare::Equal) {
        ComJump(jump.labelID, jump.storageID, jump.compare, jump.value, false, false);
        return;
    }
    // Reading would have applied the sets before the jump: the jump sees them, though they stay
    // parked until the skip stops.
    const ValueStorage& stored = PlayingData::CurrentState().valueStorage;
    ValueStorage seen;
    bool parked = false;
    for (const CommandPtr& c : comBuf.Buffer()) {
        const auto* set = Buf::As<Buf::Set>(c.get());
        if (!set) continue;
        const std::string& name = StorageName(set->storageID);
        // ComSet does not put these two kinds into valueStorage, so they are left out here too.
        // Among the others later sets win: with a stored 0 and a parked set to 1, a jump that asks
        // for 1 is taken.
        if (name == "force" || name.starts_with("g_")) continue;
        if (!parked) {
            seen = stored;
            parked = true;
        }
        seen.Set(name, set->value);
    }
    ComJumpOn(jump.labelID, jump.storageID, jump.compare, jump.value, false, false,
              parked ? seen : stored);
}

// Puts the mode back to normal before anything is applied, which also lets JumpSkipInternal go on.
// The reason is more than trace text: the word force picks the way the buffer is emptied.
void AdvMain2::StopFastForward(std::string_view reason) {
    const bool force = reason == "force";
    jumpType = JumpType::NoJump;
    targetPosition = -1;
    jumpSkipRestore = false;
    stillNextMsgSearch = false;
    if (StoryTrace::Enabled()) StoryTrace::Write("fastforward stop " + std::string(reason));
    // Each command is removed before it runs, so a message that looks for a choice ahead sees only
    // what comes behind it. ApplyBuffered instead leaves the buffer filled until all are applied.
    if (force) {
        // Each applied command leaves the buffer on its own.
        while (!comBuf.Buffer().empty()) {
            const CommandPtr command = comBuf.Buffer().front();
            comBuf.Remove(command.get());
            try {
                ApplyCommandNormal(command, false);
            } catch (const std::exception& e) {
                LogCommandError("apply", command.get(), e.what());
            }
        }
        pruning.ClearCommandNear();
        return;
    }
    ApplyBuffered();
}

void AdvMain2::ApplyBuffered() {
    // Works on a copy, because applying can change the buffer, for instance through OnJump after a
    // jump. The false passed along keeps a movie from setting moviePreparing, so its first picture
    // does not hold the script.
    const std::vector<CommandPtr> left = comBuf.Buffer();
    for (const CommandPtr& command : left) {
        try {
            ApplyCommandNormal(command, false);
        } catch (const std::exception& e) {
            LogCommandError("apply", command.get(), e.what());
        }
    }
    comBuf.Consume();
    pruning.ClearCommandNear();
}

// The scenario cannot end right here: EndScenario starts a fade to black, while JumpSkipInternal
// still has its fade-in to run. The flag holds Next meanwhile, and JumpSkipFadeCallback ends the
// scenario after the fade-in.
void AdvMain2::AbandonFastForward(const std::string& why) {
    Util::LogErr("AdvMain2: the fast-forward stops: " + why + "; the scenario ends");
    StopFastForward(why);
    endAfterFastForward = true;
}

// Guards Next against a script that jumps in a circle without a wait. The count restarts with each
// new frame, so only commands run within one frame add up. The first command beyond the limit is
// not run; the scenario ends, and false stops the loop.
bool AdvMain2::WithinCommandLimit() {
    const int64_t frame = platform::Time::FrameCount();
    if (frame != commandFrame) {
        commandFrame = frame;
        commandsInFrame = 0;
    }
    if (commandsInFrame < MaxCommandsPerFrame) {
        ++commandsInFrame;
        return true;
    }
    const std::string message = "AdvMain2.Next: no wait in " + std::to_string(MaxCommandsPerFrame) +
                                " commands; the scenario ends";
    Util::LogErr(message);
    if (StoryTrace::Enabled()) StoryTrace::Write("error " + message);
    EndScenario();
    return false;
}

void AdvMain2::RunOne() {
    CommandPtr command;
    try {
        command = comBuf.Fetch();
    } catch (const std::exception& e) {
        // The reader has consumed the refused opcode with its arguments: the story goes on
        // behind it.
        LogCommandError("fetch", nullptr, e.what());
        return;
    }
    try {
        // Both endings below set isEnd, which stops the loop in Next. They return without Consume
        // because the reset at the end of the fade clears the buffer.
        if (command->Type() == Type::None) {
            // Past the end of the script body the buffer answers None for ever.
            EndScenario();
            return;
        }
        if (const auto* set = Buf::As<Buf::Set>(command.get());
            set && targetStillID >= 0 && IsStillEnd(StorageName(set->storageID))) {
            EndScenario();
            return;
        }
        ApplyCommandNormal(command, true);
    } catch (const std::exception& e) {
        LogCommandError("apply", command.get(), e.what());
    }
    // Reached after an error too, so a command that throws does not stay in the buffer.
    comBuf.Consume();
}

void AdvMain2::LogCommandError(const char* where, const Buf::ICommand* command, const char* what) {
    std::string message = "AdvMain2.Next: ";
    message += where;
    if (command) {
        message += ' ';
        message += Buf::CommandTypeName(command->Type());
    }
    message += ": ";
    message += what;
    message += "; the command is dropped";
    Util::LogErr(message);
    if (StoryTrace::Enabled()) StoryTrace::Write("error " + message);
}

// --- starting and stopping ---

void AdvMain2::StartScenario(int32_t labelID) {
    // A wrong id is refused before ResetAll, so whatever is running stays as it is. The lowest
    // label id is 1.
    if (labelID < 1 || static_cast<size_t>(labelID) > AssetLoader::labelIDs.size() ||
        labelID > AssetLoader::binReader.Length()) {
        Util::LogErr("AdvMain2.StartScenario: label " + std::to_string(labelID) +
                     " is not in the label list; nothing is started");
        return;
    }
    // The reset must come before the jump, since it resets the reader's position and empties the
    // buffer. The script is then resumed by the end of the mask's hide over 0 frames or by the
    // pending flag; RunFirstCommands brings either about without waiting for an update.
    ResetAll(false, false);
    isAdv = true;
    isEnd = false;
    currentScenario = LabelName(labelID);
    AssetLoader::Jump(labelID - 1);
    MyInput::ChangeContext(MyInput::Context::Adv);
    if (StoryTrace::Enabled()) StoryTrace::Write("start " + currentScenario);
}

void AdvMain2::RunFirstCommands() {
    if (Mask2* m = mask.Get()) {
        // A hide over 0 frames ends as it starts; its end resumes the script.
        m->EndFinishedFade();
    } else if (maskHideNextPending) {
        maskHideNextPending = false;
        Next();
    }
}

void AdvMain2::ResetAll(bool alsoStop, bool keepLog) {
    // Puts reader, buffer, screen, sound and the flags of a fast-forward back to idle. alsoStop
    // sets isEnd, so Next does nothing until a new start; keepLog spares the backlog.
    AssetLoader::ResetPosition();
    comBuf.Clear();
    ClearPictures();
    // The colour mask is hidden over 0 frames; the end of that fade resumes the script (without
    // a mask in the scene the interpreter resumes itself on the next frame).
    if (Mask2* m = mask.Get()) {
        m->StopAnim();
        m->Hide(0, nullptr);
    } else {
        maskHideNextPending = true;
    }
    if (textWindow) textWindow->ResetStates();
    if (sound) {
        sound->StopAllVoices();
        sound->StopMusic();
        sound->StopSound();
        sound->StopLoopSound();
    }
    if (!keepLog) {
        if (Backlog* log = TheBacklog()) log->ResetAll();
    }
    if (alsoStop) isEnd = true;
    commandsInFrame = 0;
    // Whatever fast-forward ran is over.
    if (jumpSkipRoutine) StopRoutine(jumpSkipRoutine);
    // With the routine stopped first, it cannot wake up later and set the flags again that are
    // cleared below.
    jumpSkipRoutine = {};
    jumpType = JumpType::NoJump;
    targetPosition = -1;
    jumpSkipRestore = false;
    stillNextMsgSearch = false;
    jumpSkipPending = false;
    endAfterFastForward = false;
    waitingJumpSkip = false;
    waitingDelayCommands = false;
    delayBuf.clear();
    pruning.ClearCommandNear();
    menuWait = false;
    // Also ends a replay, so a caller that still needs the id must use it before the reset, as
    // EndScenarioCoroutine does.
    targetStillID = -1;
    jsBan = false;
    // The member and the stored value change together, here as in ExecJumpSkip and ComSet;
    // otherwise jsBan and IsJsBan would disagree.
    PlayingData::CurrentState().valueStorage.Set(JsBanName, 0);
    if (textWindow) {
        textWindow->SetTextWindowAlpha(EnvironmentData::OptionSystemData().textWindowAlpha);
    }
    Owner()->GetWorld().ReleaseUnusedAssets();
}

void AdvMain2::ClearPictures() {
    if (Picture2* b = background.Get()) b->Clear();
    if (Picture2* s = still.Get()) s->Clear();
    Person2::Clear();
    if (video) video->Stop(true);
    if (textWindow) textWindow->Hide();
    if (Item* i = item.Get()) i->Clear();
    if (Effect* e = effect.Get()) e->Clear();
    ClearBlur();
    if (textWindow) textWindow->ResetStyle();
    Owner()->GetWorld().ReleaseUnusedAssets();
}

void AdvMain2::ClearBlur() {
    // Takes off only a blur that came with an item. While itemBlur is false, a blur switched on
    // for something else stays.
    if (itemBlur) {
        if (Blur2* b = blur.Get()) b->DisableAtMain();
    }
    itemBlur = false;
}

void AdvMain2::EndExtra() {
    // The wait falls before Next, which would otherwise find it and return. EndInputNameMenu keeps
    // the same order with its own flag.
    extraWait = false;
    if (StoryTrace::Enabled()) StoryTrace::Write("insert end");
    Next();
}

void AdvMain2::EndInputNameMenu() {
    MyInput::ChangeContext(MyInput::Context::Adv);
    inputNameMenu = false;
    Next();
}

void AdvMain2::OnInputNameMenuReturnToGameStart() {
    MenuManager::ShowGameStartMenu(GameStartMenuButtonKind::UserName);
}

void AdvMain2::ShowDialog(std::string_view text, int tag, bool yesNo) {
    // Tells RunButtons that a dialog is up. It is set before the dialog is made, so the cancelled
    // path below, which calls OnDialogResult itself, leaves it cleared.
    waitForDialog = true;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("dialog " + std::to_string(tag) + (yesNo ? " yesno " : " ok ") +
                          StoryTrace::OneLine(text));
    }
    platform::SceneObject* root = advUiCanvas ? advUiCanvas->Owner() : nullptr;
    CommonDialog* made =
        commonDialogPrefub ? commonDialogPrefub.Instantiate<CommonDialog>(root) : nullptr;
    if (!made) {
        // No invisible dialog may hold the story: without one the question counts as cancelled.
        Util::LogErr("AdvMain2.ShowDialog: no dialog template; answered as cancelled");
        OnDialogResult(false, tag);
        return;
    }
    dialog = made;
    made->SetDialogData(this, text, tag, yesNo);
}

void AdvMain2::OnDialogResult(bool yes, int tag) {
    waitForDialog = false;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("dialog " + std::to_string(tag) + (yes ? " yes" : " no"));
    }
    // Only a yes to a question with tag 1 has a consequence; the quick-save notice uses tag 0 and
    // is finished here.
    if (tag != 1 || !yes) return;
    // The screen goes black with the input off: the closing dialog must not give it back.
    if (CommonDialog* shown = dialog.Get()) shown->changeContext = false;
    if (targetStillID >= 0) {
        EndScenario();
    } else {
        // Quick load: only the position and the ban come back.
        ExecJumpSkip(quickSavePos, "", quickSaveJsBan);
    }
}

// --- the backlog ---

platform::AudioSource* AdvMain2::FirstSoundEffectSource() const {
    const Sound2* player = sound.Get();
    return player && !player->se.empty() ? player->se.front().Get() : nullptr;
}

bool AdvMain2::BacklogJsBan() const {
    return jsBan;
}

bool AdvMain2::BacklogRewind(int32_t textID, bool ban) {
    return ExecJumpSkip(textID, "", ban);
}

void AdvMain2::BacklogBlur(bool on) {
    Blur2* b = blur.Get();
    if (!b) return;
    if (on) {
        b->EnableAtAdvUi();
    } else {
        b->DisableAtAdvUi();
    }
}

bool AdvMain2::AskBacklog(const platform::Template& prefab, platform::SceneObject* parent,
                          std::string_view text, int tag) {
    // The answer goes to a reply component on the dialog's own object, not to OnDialogResult, so
    // waitForDialog and the meaning of tag 1 there are not involved. False tells the caller that
    // no question came up.
    CommonDialog* made = prefab ? prefab.Instantiate<CommonDialog>(parent) : nullptr;
    if (!made) return false;
    made->changeContext = false;
    if (StoryTrace::Enabled()) {
        StoryTrace::Write("dialog " + std::to_string(tag) + " yesno " + StoryTrace::OneLine(text));
    }
    auto* reply = made->Owner()->AddComponent<BacklogDialogReply>();
    made->SetDialogData(reply, text, tag, true);
    return true;
}

// Shared start of a fast-forward and of an ending. The true argument keeps the mask from clearing
// the pictures at black; the routine started afterwards waits for the fade and then clears them
// itself.
void AdvMain2::SystemFadeOut() {
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    if (Mask2* m = mask.Get()) {
        m->Mode(Mask2::AdvMask::Black);
        m->Show(60, true, nullptr);
    }
    if (textWindow) textWindow->ResetStates();
}

// isEnd is set before the fade starts, so the resume at the end of that fade finds Next already
// stopped. The menus and the reset wait for the black screen in the routine.
void AdvMain2::EndScenario() {
    isAdv = false;
    isEnd = true;
    if (StoryTrace::Enabled()) StoryTrace::Write("end");
    SystemFadeOut();
    StartRoutine(EndScenarioCoroutine());
}

platform::Routine AdvMain2::EndScenarioCoroutine() {
    if (IsMaskWaiting()) co_await platform::While{[this] { return IsMaskWaiting(); }};
    Owner()->GetWorld().ReleaseUnusedAssets();
    // The menu is opened while the screen is still black, because ResetAll hides the mask over 0
    // frames. The replay's id is used before that reset clears it.
    if (targetStillID >= 0) {
        MenuManager::ShowGalleryMenu(GalleryMenuTabButtonKind::Photo, targetStillID);
        targetStillID = -1;
    } else {
        ShowEpisodeSelection();
    }
    ResetAll(true, false);
    // Back on the menus, the looping title plays behind them again.
    if (IEntryPoint* startUp = Global::StartUp()) startUp->PlayDemo();
    co_return;
}

void AdvMain2::ShowEpisodeSelection() {
    // The last text position picks the episode page. A text without a label gives an empty name,
    // which becomes scene_; when no page is found for the name, the top menu opens instead.
    currentScenario =
        AssetLoader::GetLabelNameFromTestId(PlayingData::CurrentState().position).value_or("");
    if (currentScenario.find("scene_") == std::string::npos) {
        currentScenario = "scene_" + currentScenario;
    }
    if (const auto page = EpisodePage::ForScene(currentScenario)) {
        MenuManager::ShowGameStartMenu(*page);
    } else {
        MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
    }
}

// --- applying commands ---

void AdvMain2::ApplyCommandNormal(const CommandPtr& command, bool waitVideoPrepare) {
    if (StoryTrace::Enabled()) StoryTrace::Write("command " + StoryTrace::Describe(*command));
    switch (command->Type()) {
        case Type::Jump: {
            const auto& c = static_cast<const Buf::Jump&>(*command);
            ComJump(c.labelID, c.storageID, c.compare, c.value, false, true);
            break;
        }
        case Type::Set: {
            const auto& c = static_cast<const Buf::Set&>(*command);
            ComSet(c.storageID, c.value);
            break;
        }
        case Type::Message:
            // At the stop of a fast-forward the screen is still black, so a message is parked
            // until the fade-in is over. With a choice in the buffer it is applied at once;
            // parked, it would come after the choice's own commands.
            if (waitingJumpSkip) {
                const bool choiceAhead = std::any_of(comBuf.Buffer().begin(), comBuf.Buffer().end(),
                                                     [](const CommandPtr& c) {
                                                         return c->Type() == Type::SelectStart ||
                                                                c->Type() == Type::TimedSelectStart;
                                                     });
                if (!choiceAhead) {
                    delayBuf.push_back(command);
                    waitingDelayCommands = true;
                    break;
                }
            }
            ComMessagePart(static_cast<const Buf::Message&>(*command));
            break;
        case Type::Wait:
            frameWait = PhoneWait(static_cast<const Buf::Wait&>(*command).frame);
            break;
        case Type::WaitMovie:
            movieWait = true;
            SetModeImagesColor(false);
            break;
        case Type::MsgOff:
            msgoffWait = true;
            if (textWindow) textWindow->Hide();
            break;
        case Type::MonoHAlign:
            if (textWindow) {
                textWindow->SetTextAlign(static_cast<const Buf::MonoHAlign&>(*command).align);
            }
            break;
        case Type::Monologue:
            if (textWindow) textWindow->ShowMonologue();
            break;
        case Type::MonoReset:
            if (textWindow) textWindow->ResetStyle();
            break;
        case Type::MonoRows:
            if (textWindow) {
                const auto& c = static_cast<const Buf::MonoRows&>(*command);
                textWindow->SetTextRect(c.rows, c.offsetY);
            }
            break;
        case Type::WindowStyle:
            if (textWindow)
                textWindow->ChangeStyle(static_cast<const Buf::WindowStyle&>(*command).style);
            break;
        case Type::Bg: {
            const auto& c = static_cast<const Buf::Bg&>(*command);
            if (Picture2* layer = background.Get()) {
                if (c.hide) {
                    layer->Hide(c.frame);
                } else {
                    // A new background goes in front of the movie display, the reverse of the
                    // order that ComMovie and OnVideoPrepared set up, so a movie still on screen
                    // falls behind it.
                    layer->Show(c.frame, c.pictureID);
                    layer->BringFront();
                    if (videoRendering) videoRendering->BringToBack();
                }
                ApplyPictureDetails(*layer, c);
            }
            break;
        }
        case Type::Bg2: {
            const auto& c = static_cast<const Buf::Bg2&>(*command);
            // The unlock follows the script, not the screen: it is recorded even when the scene
            // has no still layer, and hiding a still records nothing.
            if (!c.hide) {
                if (const std::string* name = AssetLoader::GetPictureName(c.pictureID)) {
                    UnlockRecords::OpenSwimsuit(*name);
                }
            }
            if (Picture2* layer = still.Get()) {
                if (c.hide) {
                    layer->Hide(c.frame);
                } else {
                    layer->Show(c.frame, c.pictureID);
                }
                ApplyPictureDetails(*layer, c);
            }
            break;
        }
        case Type::Cast:
            ApplyCast(static_cast<const Buf::Cast&>(*command));
            break;
        case Type::Item:
            ApplyItem(static_cast<const Buf::Item&>(*command));
            break;
        case Type::HideItem:
            ClearBlur();
            if (Item* i = item.Get()) i->Hide(static_cast<const Buf::HideItem&>(*command).frame);
            break;
        case Type::Mask: {
            const auto& c = static_cast<const Buf::Mask&>(*command);
            if (Mask2* m = mask.Get()) {
                if (c.fadeIn) {
                    m->Hide(c.frame, nullptr);
                } else {
                    m->Mode(c.pattern);
                    m->Show(c.frame, c.noClear, nullptr);
                }
            }
            break;
        }
        case Type::Place: {
            const auto& c = static_cast<const Buf::Place&>(*command);
            // Both texts count as read even when there is no Place part to show them.
            GlobalData::SetAlreadyRead(c.textID_1);
            GlobalData::SetAlreadyRead(c.textID_2);
            if (Place* p = place.Get()) p->ShowPlace(c.textID_1, c.textID_2);
            break;
        }
        case Type::Achievement:
            // An item that was still locked pops its unlock icon.
            if (UnlockRecords::OpenMemorabilia(
                    static_cast<const Buf::Achievement&>(*command).achieveID)) {
                if (PopIconController* icons = popIcon.Get()) {
                    icons->PopIcon(PopIconType::Memorabilia);
                }
            }
            break;
        case Type::Glossary:
            if (UnlockRecords::OpenGlossary(static_cast<const Buf::Glossary&>(*command).glossID)) {
                if (PopIconController* icons = popIcon.Get()) icons->PopIcon(PopIconType::Archives);
            }
            break;
        case Type::SelectStart:
        case Type::SelectMsg:
        case Type::SelectMsgLove:
        case Type::SelectEnd:
            ApplyChoiceCommand(command);
            break;
        case Type::Bgm:
        case Type::Se:
        case Type::SeLoop:
        case Type::SeVoice:
            ApplySoundCommand(command);
            break;
        case Type::Movie:
            ComMovie(static_cast<const Buf::Movie&>(*command), waitVideoPrepare);
            break;
        case Type::NameInput: {
            platform::SceneManager& scenes = Owner()->GetWorld().Scenes();
            if (!scenes.IsRegistered(IInputNameMenu::SceneName)) {
                // Waiting for a screen that cannot come would hold the story for ever.
                Util::LogErr(std::string("AdvMain2: no scene ") + IInputNameMenu::SceneName +
                             " to enter the name in");
                break;
            }
            scenes.LoadAdditiveAsync(IInputNameMenu::SceneName);
            // Holds the script: Next and Update both stop on this flag until EndInputNameMenu
            // clears it.
            inputNameMenu = true;
            break;
        }
        case Type::TimedSelectStart:
        case Type::TimedSelectMsg:
        case Type::TimedSelectEnd:
            ApplyChoiceCommand(command);
            break;
        case Type::Effect:
            ApplyEffect(static_cast<const Buf::Effect&>(*command));
            break;
        case Type::EffectClear:
            if (Effect* e = effect.Get()) e->Clear();
            break;
        case Type::None:
            break;
    }
}

template <class C>
void AdvMain2::ApplyPictureDetails(Picture2& layer, const C& c) {
    // Serves Bg and Bg2, which carry the same optional details. A detail that the command lacks is
    // left untouched, and the position is set before any move in the same command.
    if (c.position) layer.Pos(c.position->x, c.position->y);
    if (c.moveX) layer.MoveX(c.moveX->value, c.moveX->frame, c.moveX->anim);
    if (c.moveY) layer.MoveY(c.moveY->value, c.moveY->frame, c.moveY->anim);
    if (c.scale) layer.Scale(c.scale->value, c.scale->frame, c.scale->anim);
    if (c.vibeX) layer.VibeX(c.vibeX->level, c.vibeX->frame);
    if (c.vibeY) layer.VibeY(c.vibeY->level, c.vibeY->frame);
}

void AdvMain2::ApplyEffect(const Buf::Effect& c) {
    Effect* e = effect.Get();
    if (!e) return;
    // The effect is chosen first and its arguments follow in their order. Texts passed to an
    // effect are marked read here because they do not go through ComMessage.
    e->ShowEffect(c.effectID);
    for (const Buf::IEffectArgument& argument : c.arguments) {
        if (const auto* shader = std::get_if<Buf::Shader>(&argument)) {
            e->ShaderParameter(shader->id, shader->value);
        } else if (const auto* text = std::get_if<Buf::Text>(&argument)) {
            GlobalData::SetAlreadyRead(text->textID);
            e->ShaderText(text->id, text->textID);
        }
    }
}

void AdvMain2::ApplyCast(const Buf::Cast& c) {
    // Everything after Show acts on the portrait it made current, if any.
    Person2::Show(c.bodyID);
    if (c.face) Person2::Face(c.face->id);
    if (c.parts) Person2::Parts(c.parts->id);
    if (c.emotion) Person2::Emotion(c.emotion->emo);
    if (c.hide) {
        Person2::Hide(c.frame);
    } else {
        Person2::Fade(c.frame);
    }
    if (c.setZ) Person2::SetZ(c.setZ->z);
    if (c.position) Person2::Pos(c.position->x, c.position->y);
    // A portrait's moves always ease the same way; the script's easing is not passed.
    if (c.moveX) Person2::MoveX(c.moveX->value, c.moveX->frame);
    if (c.moveY) Person2::MoveY(c.moveY->value, c.moveY->frame);
    if (c.vibeX) Person2::VibeX(c.vibeX->level, c.vibeX->frame);
    if (c.vibeY) Person2::VibeY(c.vibeY->level, c.vibeY->frame);
}

void AdvMain2::ApplyItem(const Buf::Item& c) {
    GlobalData::SetAlreadyRead(c.textID);
    // The blur is switched on once for a row of items: a second item finds itemBlur set and leaves
    // the blur alone, so one ClearBlur undoes it.
    if (!itemBlur && !c.noBlur) {
        if (Blur2* b = blur.Get()) b->EnableAtMain();
        itemBlur = true;
    }
    Item* i = item.Get();
    if (!i) return;
    i->Show(c.frame, c.pictureID);
    if (c.position) i->Pos(c.position->x, c.position->y);
    if (c.moveX) i->MoveX(c.moveX->value, c.moveX->frame);
    if (c.moveY) i->MoveY(c.moveY->value, c.moveY->frame);
}

void AdvMain2::ApplyChoiceCommand(const CommandPtr& command) {
    ChoiceMenuManager* menu = Choice();
    // Without choice menus the script runs on past the choice.
    if (!menu) return;
    switch (command->Type()) {
        case Type::SelectStart:
            menu->Begin();
            if (Backlog* log = TheBacklog()) log->EnterSelect();
            break;
        case Type::SelectMsg: {
            const auto& c = static_cast<const Buf::SelectMsg&>(*command);
            menu->Text(c.textID, c.labelID);
            break;
        }
        case Type::SelectMsgLove: {
            const auto& c = static_cast<const Buf::SelectMsgLove&>(*command);
            menu->Text(c.who, c.value, c.textID, c.labelID);
            break;
        }
        case Type::SelectEnd:
            menu->End();
            break;
        case Type::TimedSelectStart:
            menu->Begin(static_cast<const Buf::TimedSelectStart&>(*command).timeLimit);
            if (Backlog* log = TheBacklog()) log->EnterSelect();
            break;
        case Type::TimedSelectMsg: {
            const auto& c = static_cast<const Buf::TimedSelectMsg&>(*command);
            menu->LimitText(c.textID, c.labelID, c.delay);
            break;
        }
        case Type::TimedSelectEnd:
            menu->LimitEnd();
            break;
        default:
            break;
    }
}

void AdvMain2::ApplySoundCommand(const CommandPtr& command) {
    Sound2* player = sound.Get();
    switch (command->Type()) {
        case Type::Bgm: {
            const auto& c = static_cast<const Buf::Bgm&>(*command);
            if (c.stop) {
                if (player) player->StopMusic();
                break;
            }
            if (const std::string* name = AssetLoader::GetMusicName(c.musicID)) {
                UnlockRecords::OpenMusic(*name);
            }
            if (!player) break;
            // PlayMusic has no parameter for the frames, so they are handed over in this field
            // first. Both kinds of sound effect below do the same, and there too a false result
            // leads to a change of volume only.
            player->currentMusicFrame = c.frame;
            // No id, or the music that plays already: only its volume changes.
            if (!player->PlayMusic(c.musicID, c.volume)) player->MusicVolume(c.volume);
            break;
        }
        case Type::Se: {
            const auto& c = static_cast<const Buf::Se&>(*command);
            if (!player) break;
            if (c.stop) {
                player->StopSound();
                break;
            }
            player->currentSoundFrame = c.frame;
            if (!player->PlaySound(c.soundID, c.volume, c.noClear)) player->SoundVolume(c.volume);
            break;
        }
        case Type::SeLoop: {
            const auto& c = static_cast<const Buf::SeLoop&>(*command);
            if (!player) break;
            if (c.stop) {
                player->StopLoopSound();
                break;
            }
            player->currentLoopSoundFrame = c.frame;
            if (!player->PlayLoopSound(c.loopSoundID, c.volume, c.noClear)) {
                player->LoopSoundVolume(c.volume);
            }
            break;
        }
        case Type::SeVoice: {
            const auto& c = static_cast<const Buf::SeVoice&>(*command);
            PlaySeVoice(c.personNo, c.voiceNo);
            break;
        }
        default:
            break;
    }
}

void AdvMain2::ComMovie(const Buf::Movie& movie, bool waitVideoPrepare) {
    if (movie.stop) {
        if (video) video->Stop(true);
        return;
    }
    if (const std::string* name = AssetLoader::GetMovieName(movie.movieID)) {
        if (const std::optional<bool> seen = UnlockRecords::SeeMovie(*name)) movieSkip = *seen;
    }
    const bool started = video && video->Play(movie.movieID, movie.frame);
    // A movie that did not start never sets moviePreparing, as no first picture would come to end
    // the wait. In that case, and when a fast-forward applies the movie, the display goes to the
    // front at once.
    if (started && waitVideoPrepare) {
        // The loop waits until the first picture is on screen (OnVideoPrepared).
        moviePreparing = true;
    } else if (videoRendering) {
        videoRendering->BringToFront();
        if (Picture2* b = background.Get()) b->BringBack();
    }
    if (VideoRendering* display = videoRendering.Get()) {
        using MoveAnim = Buf::MoveAnim;
        if (movie.position) {
            display->MoveX(movie.position->x, 0, MoveAnim::Equal);
            display->MoveY(movie.position->y, 0, MoveAnim::Equal);
        }
        if (movie.moveX) display->MoveX(movie.moveX->value, movie.moveX->frame, movie.moveX->anim);
        if (movie.moveY) display->MoveY(movie.moveY->value, movie.moveY->frame, movie.moveY->anim);
    }
}

void AdvMain2::ComMessagePart(const Buf::Message& message) {
    // Marking the variant that is not shown keeps its id from counting as unread later, for
    // example in the test of position + 1 in CanExecJumpSkip.
    const bool defaultName = GlobalData::PlayerName() == DefaultPlayerName;
    if ((message.callPlayer && !defaultName) || (message.callNoPlayer && defaultName)) {
        // The other variant of this line fits the player's name.
        GlobalData::SetAlreadyRead(message.textID);
        return;
    }
    // Voices are handled before the message, because PushVoiceToLog may set skipBacklog, which
    // ComMessage reads and then clears.
    if (message.voice && !message.animSkip) {
        ComVoice(message, message.voice->personNo, message.voice->voiceNo);
    } else if (message.voice) {
        // The voice of a line shown without its animation only enters the backlog.
        PushVoiceToLog(message.voice->personNo, message.voice->voiceNo);
    }
    if (message.seVoice) PlaySeVoice(message.seVoice->personNo, message.seVoice->voiceNo);
    ComName(message.nameID);
    ComMessage(message);
}

void AdvMain2::ComVoice(const Buf::Message& message, int32_t personNo, int32_t voiceNo) {
    // A line with voiceTextSkip plays no voice and shows no text; it is marked read here, yet its
    // voice still goes to the backlog.
    if (message.voiceTextSkip) {
        GlobalData::SetAlreadyRead(message.textID);
    } else if (sound) {
        sound->PlayVoice(personNo, voiceNo);
    }
    PushVoiceToLog(personNo, voiceNo);
}

void AdvMain2::PlaySeVoice(int32_t personNo, int32_t voiceNo) {
    if (sound) sound->PlayVoice(personNo, voiceNo);
    PushVoiceToLog(personNo, voiceNo);
}

void AdvMain2::PushVoiceToLog(int32_t personNo, int32_t voiceNo) {
    // That speaker's lines stay out of the backlog; any other's voice goes with its line.
    if (personNo == kVoiceOutsideLog) {
        skipBacklog = true;
    } else if (Backlog* log = TheBacklog()) {
        log->PushVoice(personNo, voiceNo);
    }
}

void AdvMain2::ComName(int32_t nameID) {
    if (textWindow) textWindow->SetName(nameID);
    if (Backlog* log = TheBacklog()) log->PushName(nameID);
}

void AdvMain2::ComMessage(const Buf::Message& message) {
    const int32_t textID = message.textID;
    PlayingSaveData& state = PlayingData::CurrentState();
    for (const EpisodesDatabase& episode : ContentsDatabase::EpisodesBasicDatas()) {
        // Both ends of the range belong to the episode. The search does not stop at a hit, so of
        // overlapping ranges the last one in the list sets the text.
        if (episode.startTextID <= textID && textID <= episode.endTextID) {
            state.episodeText = episode.characterName.empty()
                                    ? episode.episodeTitle
                                    : episode.characterName + " " + episode.episodeTitle;
        }
    }
    std::optional<std::string> text = AssetLoader::GetText(textID);
    if (text) {
        *text = ReplacePlayerName(std::move(*text));
        state.messageText = *text;
    }
    // Skips, quick saves and the return to the episode page all start from this position. It also
    // moves for lines that are not shown or have no text.
    state.position = textID;
    if (!skipBacklog) {
        if (Backlog* log = TheBacklog()) log->PushText(textID, !message.voiceTextSkip);
    }
    if (!message.voiceTextSkip) {
        msgoffWait = false;
        // While the older phone is up its balloons take the messages.
        if (Phone* p = phone.Get(); p && p->Shown()) {
            p->Text(textID);
        } else if (textWindow) {
            textWindow->ShowMessage(textID, message.animSkip);
        }
        if (text && StoryTrace::Enabled()) {
            std::string line = "message " + std::to_string(textID) + " ";
            if (const std::string* name = AssetLoader::GetName(message.nameID)) {
                line +=
                    "[" + (*name == DefaultPlayerName ? GlobalData::PlayerName() : *name) + "] ";
            }
            line += StoryTrace::OneLine(*text);
            StoryTrace::Write(line);
        }
    }
    // Cleared for shown and unshown lines alike, so the mark covers one message and not those
    // after it.
    skipBacklog = false;
}

std::string AdvMain2::ReplacePlayerName(std::string text) {
    return GlobalData::ReplacePlayerName(std::move(text));
}

// --- jumps and stored values ---

void AdvMain2::ComJump(int32_t labelID, int32_t storageID, Compare compare, int32_t value,
                       bool next, bool clearAll) {
    // This way tests the stored values as they are; SkipJump can call ComJumpOn with a copy that
    // has the parked sets added.
    ComJumpOn(labelID, storageID, compare, value, next, clearAll,
              PlayingData::CurrentState().valueStorage);
}

void AdvMain2::ComJumpOn(int32_t labelID, int32_t storageID, Compare compare, int32_t value,
                         bool next, bool clearAll, const ValueStorage& storage) {
    switch (compare) {
        case Compare::None: {
            const std::string& label = LabelName(labelID);
            if (StoryTrace::Enabled()) StoryTrace::Write("jump " + label);
            // The end label ends the scenario instead of moving the reader. Among the jumps, only
            // this unconditional kind changes currentScenario.
            if (label == EndLabelName) {
                EndScenario();
            } else {
                currentScenario = label;
                AssetLoader::Jump(labelID - 1);
            }
            comBuf.OnJump(clearAll);
            break;
        }
        case Compare::Equal: {
            const std::string& name = StorageName(storageID);
            const bool taken = StoryProgress::EqualJumpTaken(name, value, storage);
            if (StoryTrace::Enabled()) {
                StoryTrace::Write("jump " + LabelName(labelID) + " if " + name + " == " +
                                  std::to_string(value) + (taken ? ": taken" : ": not taken"));
            }
            if (taken) {
                AssetLoader::Jump(labelID - 1);
                comBuf.OnJump(clearAll);
            }
            break;
        }
        case Compare::Less:
        case Compare::LessEqual:
        case Compare::NotEqual:
        case Compare::GreaterEqual:
        case Compare::Greater:
            // Only equality is ever tested; the other comparisons never jump.
            if (StoryTrace::Enabled()) {
                StoryTrace::Write("jump " + LabelName(labelID) + " if " + StorageName(storageID) +
                                  " " + std::string(CompareText(compare)) + " " +
                                  std::to_string(value) + ": never taken");
            }
            break;
    }
    if (next) Next();
}

void AdvMain2::ComSet(int32_t storageID, int32_t value) {
    const std::string& name = StorageName(storageID);
    if (StoryTrace::Enabled()) StoryTrace::Write("set " + name + " = " + std::to_string(value));
    if (name == "force") return;  // a stop mark for skipping
    // Names with g_ go to StoryProgress; the rest go into the stored values of the current game,
    // the ones that jumps are tested against.
    if (name.starts_with("g_")) {
        StoryProgress::Set(name, value);
        return;
    }
    PlayingData::CurrentState().valueStorage.Set(name, value);
    if (name == JsBanName) jsBan = value > 0;
}

// A name that was never stored counts as no ban. A stored value bans from 1 upwards, the same rule
// by which ComSet sets jsBan.
bool AdvMain2::IsJsBan(const ValueStorage& valueStorage) {
    int32_t value = 0;
    return valueStorage.TryGetValue(JsBanName, value) && value > 0;
}

// --- movies ---

void AdvMain2::OnVideoPrepared(Video3* /*video*/) {
    // A report that nothing waits for is ignored, such as one for a movie applied by a
    // fast-forward, whose display is in front already. The flag falls before Next, which it would
    // stop.
    if (!moviePreparing) return;
    // The movie in front, the background picture behind it.
    if (videoRendering) videoRendering->BringToFront();
    if (Picture2* b = background.Get()) b->BringBack();
    moviePreparing = false;
    if (StoryTrace::Enabled()) StoryTrace::Write("movie prepared");
    Next();
}

// --- on-screen buttons ---

void AdvMain2::OnMenuButtonClick() {
    // The on-screen buttons take no action of their own: each becomes a press of a context button
    // for one frame, with skip using Next and auto using Prev.
    StoryButtons::PressForOneFrame(*this, MyInputContext::Button::Menu);
}

void AdvMain2::OnBacklogButtonClick() {
    StoryButtons::PressForOneFrame(*this, MyInputContext::Button::Log);
}

void AdvMain2::OnSkipButtonClick() {
    StoryButtons::PressForOneFrame(*this, MyInputContext::Button::Next);
}

void AdvMain2::OnAutoButtonClick() {
    StoryButtons::PressForOneFrame(*this, MyInputContext::Button::Prev);
}
