#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/GlobalData.h"
#include "content/ValueStorage.h"
#include "engine/CommandPruning.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "menus/IMenuManagerListener.h"
#include "menus/dialogs/CommonDialog.h"
#include "motion/effects/ISwipeListener.h"
#include "nameentry/IInputNameMenuListener.h"
#include "phone/IPasscodeListener.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "presentation/IBacklogListener.h"
#include "presentation/IChoiceMenuListener.h"
#include "presentation/IMask2Listener.h"
#include "presentation/IStoryInsertListener.h"
#include "presentation/ITextWindow2Listener.h"
#include "presentation/IVideo3Listener.h"

class Blur2;
class ChoiceMenuManager;
class Item;
class Effect;
class PopIconController;
class Mask2;
class Phone;
class SwipeController;
class Picture2;
class Place;
class Sound2;
class TextWindow2;
class Video3;
class VideoRendering;

namespace platform {
class Binder;
class Camera;
class Canvas;
class RenderTarget;
}  // namespace platform

// The story interpreter: one object of the story scene, alive for the whole run. It owns the
// command buffer, holds the presentation objects of the story screen and decides frame by frame
// whether the script may advance. Whoever waits for the player or for a presentation (the
// message window, and later the colour mask, wipes, movies, choices, the phone) resumes it with
// Next when the wait ends.
//
// Commands reach the screen through one dispatch, ApplyCommandNormal, with one case per command
// class; a presentation object that the story scene does not hold counts as not waiting, so a
// command for it is traced and otherwise passes.
//
// The rules that are not the loop stand behind it: StoryProgress (what set and conditional jump
// commands mean for the stored values and the shared progress), UnlockRecords (the records that
// commands open), EpisodePage (where the end of a scenario returns to) and StoryButtons (the
// Menu, Log, Load and Save buttons and the on-screen buttons).
//
// What it drives reports back through narrow interfaces that it implements (the movie player,
// the message window, the colour mask, the wipe, the choice menus, the menu host, the name entry),
// so none of them knows the interpreter.
class AdvMain2 final : public platform::Component,
                       public IVideo3Listener,
                       public ITextWindow2Listener,
                       public IMask2Listener,
                       public IChoiceMenuListener,
                       public IMenuManagerListener,
                       public IInputNameMenuListener,
                       public ISwipeListener,
                       public IBacklogListener,
                       public IPasscodeListener,
                       public CommonDialog::IDialogResult,
                       public IStoryInsertListener {
public:
    using Buf = ScriptCommandBuffer;
    using CommandPtr = Buf::CommandPtr;
    using Compare = Buf::Compare;

    enum class JumpType : int32_t {
        NoJump = 0,        // normal play
        TextPosition = 1,  // restoring to a saved text
        JumpSkip = 2,      // skipping read text, also a scene replay
        QuickLoad = 3,     // never set
    };

    // The heroine's default name, which new progress starts with; a line that calls her exists in
    // two variants.
    static constexpr std::string_view DefaultPlayerName = GlobalData::DefaultPlayerName;
    // A stored value above 0 forbids skipping.
    static constexpr std::string_view JsBanName = "js_ban_2";
    // The name of the label whose unconditional jump ends the scenario.
    static constexpr std::string_view EndLabelName = "end";
    // A script that loops without anything to wait for would hold its frame for ever; after this
    // many commands in one frame the interpreter gives up and ends the scenario. No story needs
    // more between two frames in normal play.
    static constexpr int32_t MaxCommandsPerFrame = 100000;
    // A fast-forward (restore, skip, replay) runs through the script in one go and is exempt from
    // the limit per frame; past this many commands it is taken for a loop that meets no stop and
    // is ended as one that ran past the end of the script.
    static constexpr int32_t MaxFastForwardCommands = 20 * MaxCommandsPerFrame;

    AdvMain2();
    ~AdvMain2() override;

    void Bind(platform::Binder& b);

    // Starts the story at a label id (line of the label list). An id outside the list starts
    // nothing and is logged.
    void StartScenario(int32_t labelID) override;
    // Right after StartScenario: runs the story's first commands now rather than in the next
    // frame, where the end of the colour mask's instant hide would run them. A start from the
    // command line draws its first frame with them.
    void RunFirstCommands();
    void ResetAll(bool alsoStop, bool keepLog) override;
    void ClearPictures() override;
    // Runs the script until something makes it wait.
    void Next() override;
    // A story insert has finished: its wait ends and the script goes on.
    void EndExtra() override;
    // The name-entry screen has closed.
    void EndInputNameMenu();
    void ShowDialog(std::string_view text, int tag, bool yesNo);
    void OnDialogResult(bool yes, int tag) override;

    platform::AudioSource* FirstSoundEffectSource() const override;

    // The backlog's side (IBacklogListener).
    bool BacklogJsBan() const override;
    bool BacklogRewind(int32_t textID, bool jsBan) override;
    void BacklogBlur(bool on) override;
    bool AskBacklog(const platform::Template& prefab, platform::SceneObject* parent,
                    std::string_view text, int tag) override;
    void EndScenario();

    // Fast-forward: a target text above 0 restores to it; otherwise the scene of the label is run
    // up to the current position and read text is skipped. False, changing nothing, when refused.
    bool ExecJumpSkip(int32_t targetPosition, std::string_view targetLabelName,
                      bool jsBan) override;
    bool CanExecJumpSkip(int32_t targetPosition, std::string_view targetLabelName,
                         bool jsBan) const override;
    // The replay of a gallery still (0-based).
    bool CanStartStillScene(int32_t stillID) const override;
    void StartStillScene(int32_t stillID) override;
    Video3* StoryVideo() const override { return video.Get(); }
    Sound2* StorySound() const override { return sound.Get(); }
    // "scene_XX-XX" of a label name; std::out_of_range for a name too short to hold one.
    static std::string GetSceneTopLabel(std::string_view labelName);
    // The colour mask's callback at the end of the fade-in after a fast-forward.
    void JumpSkipFadeCallback(bool isFadeOut);
    // Applies the messages parked during the fast-forward.
    void ApplyDelayCommands();
    // Prunes the buffer after the command just fetched (fast-forward only).
    void TrimBufferWithCommand(const CommandPtr& command);
    // Story input off, sounds stopped, the screen faded to black, the window reset.
    void SystemFadeOut();

    // Applies one command to the story screen.
    void ApplyCommandNormal(const CommandPtr& command, bool waitVideoPrepare);
    void ComJump(int32_t labelID, int32_t storageID, Compare compare, int32_t value, bool next,
                 bool clearAll);
    void ComSet(int32_t storageID, int32_t value);
    static bool IsJsBan(const ValueStorage& valueStorage);

    // On-screen buttons: each presses one story button for one frame.
    void OnMenuButtonClick();
    void OnBacklogButtonClick();
    void OnSkipButtonClick();
    void OnAutoButtonClick();

    // The movie started by a script command has its first picture on screen.
    void OnVideoPrepared(Video3* video) override;

    // What the story screen, the menus and the name entry ask of the story.
    bool IsReplayingStill() const override { return targetStillID >= 0; }
    bool IsMenuWait() const override { return menuWait; }
    bool IsMsgoffWait() const override { return msgoffWait; }
    bool IsMovieWait() const override { return movieWait; }
    bool CutMovie(int32_t frames) override;
    void HideColorMask(int32_t frames) override;
    bool IsColorMaskShown() const override;
    void OnChoiceSelected(int32_t labelID) override {
        ComJump(labelID, 0, Compare::None, 0, true, true);
    }
    void JumpFromPasscode(int32_t labelID) override {
        ComJump(labelID, 0, Compare::None, 0, true, true);
    }
    Cursor* StoryCursor() const override;
    bool IsWaitingJumpSkip() const override { return waitingJumpSkip; }
    bool IsWaitForDialog() const override { return waitForDialog; }
    void OnGameMenuClosed() override { menuWait = false; }
    void SetMenuWait(bool value) override { menuWait = value; }
    void SetIsAdv(bool value) override { isAdv = value; }
    TextWindow2* StoryTextWindow() const override { return textWindow.Get(); }
    void OnInputNameMenuClosed() override {
        if (inputNameMenu) EndInputNameMenu();
    }
    void OnInputNameMenuReturnToGameStart() override;

    bool JsBan() const { return jsBan; }
    // A script wait while the phone's message face shows: a fifth of its frames (truncated) in
    // the non-stop mode, or in skip while the phone's bubbles run faster; else as it stands.
    static int32_t PhoneWaitFrames(int32_t frame, bool phoneActive, bool nonStop, bool skip,
                                   float speedVal);
    // The most commands the buffer held during the last fast-forward.
    size_t FastForwardPeakBuffer() const { return fastForwardPeak; }

    // Start-up hands over the screen-sized targets: with `first` every story camera draws into
    // it, and the main camera's view keeps the 1280x720 layout on the screen's shape. Called
    // again whenever the drawable size changes.
    void SetRenderTexture(std::shared_ptr<platform::RenderTarget> first,
                          std::shared_ptr<platform::RenderTarget> second);
    // The main camera's orthographic size on a screen of that size: 270, or more on a screen
    // narrower than 16:9 so that the whole width stays in view.
    static float OrthographicSizeFor(int screenWidth, int screenHeight);

    // The choice menus of the story screen.
    platform::Ref<ChoiceMenuManager> choice;
    Buf& CommandBuffer() { return comBuf; }

    // Switches the camera blur off when it was switched on for a close-up item.
    void ClearBlur();

    // The text with every default heroine name and every "（名前）" replaced by the player's
    // name.
    static std::string ReplacePlayerName(std::string text);

    // The story screen's objects. Those of pictures, sound, movies, choices, the backlog and
    // effects join with their own parts of the game; until then they count as not waiting.
    // The story scene's cameras; the first is the main camera.
    std::vector<platform::Ref<platform::Camera>> cameras;
    platform::Ref<platform::Canvas> effectCanvas;
    platform::Ref<platform::Canvas> backEffectCanvas;
    platform::Ref<platform::Canvas> advUiCanvas;
    platform::Ref<TextWindow2> textWindow;
    platform::Ref<Sound2> sound;
    platform::Ref<Video3> video;
    platform::Ref<VideoRendering> videoRendering;
    // The picture layers, the close-up item, the colour mask and the place caption.
    platform::Ref<Mask2> mask;
    platform::Ref<Picture2> still;
    platform::Ref<Picture2> background;
    platform::Ref<Item> item;
    platform::Ref<Effect> effect;
    // The icons that pop up when a memorabilia item or a glossary entry unlocks.
    platform::Ref<PopIconController> popIcon;
    platform::Ref<Place> place;
    // The wipe, which holds the story while it runs and resumes it at its end.
    platform::Ref<SwipeController> swipe;
    // The yes/no dialog's template, made under the story's interface canvas.
    platform::Template commonDialogPrefub;
    // The dialog shown now, if any.
    platform::Ref<CommonDialog> dialog;
    // The camera blur behind a close-up item.
    platform::Ref<Blur2> blur;
    // The older chat-balloon phone: nothing shows it, but the script's waits and the message
    // command ask it.
    platform::Ref<Phone> phone;

    // State that other parts of the game read or write directly.
    int32_t frameWait = -1;
    bool movieWait = false;
    bool moviePreparing = false;
    bool movieSkip = false;
    // A story insert holds the script; EndExtra clears it. Nothing in the script sets it.
    bool extraWait = false;
    // The script waits for the older phone's motion; cleared once it ends. Nothing sets it.
    bool phoneWait = false;
    bool isEnd = false;
    JumpType jumpType = JumpType::NoJump;
    int32_t targetPosition = -1;
    bool jumpSkipRestore = false;
    bool stillNextMsgSearch = false;
    int32_t quickSavePos = -1;
    bool quickSaveJsBan = false;
    int32_t targetStillID = -1;
    bool skipBacklog = false;
    bool inputNameMenu = false;
    std::string currentScenario;
    bool menuWait = false;
    bool msgoffWait = false;
    bool itemBlur = false;
    bool waitForDialog = false;
    std::vector<CommandPtr> delayBuf;
    bool waitingJumpSkip = false;
    bool waitingDelayCommands = false;
    bool jsBan = false;
    bool isAdv = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // What holds the script in normal play (the waits of the presentation objects the scene has).
    bool IsWaitingNormal() const;
    int32_t PhoneWait(int32_t frame) const;
    // The message window waits for the player to advance.
    bool IsMessageWaiting() const;
    // The older phone moves, or its message waits for the player.
    bool IsPhoneWaiting() const;
    bool IsPhoneTextWaiting() const;
    // A choice holds the script (from its end command until its report).
    bool IsChoiceWaiting() const;
    // A choice holds the script and has not been decided yet.
    bool IsChoiceOpen() const;
    // The story scene's choice menus (the registry's, until the scene refers to them).
    ChoiceMenuManager* Choice() const;
    // The Menu, Log, Load and Save buttons; true when one of them ends this frame's update.
    bool RunButtons();
    void ApplyChoiceCommand(const CommandPtr& command);
    // Music, effects, the loop sound and voices played as effects.
    void ApplySoundCommand(const CommandPtr& command);
    void ComMovie(const Buf::Movie& movie, bool waitVideoPrepare);
    void RunOne();
    // Counts one command against this frame's limit; past it, logs why and ends the scenario.
    bool WithinCommandLimit();
    void ComMessagePart(const Buf::Message& message);
    void ComVoice(const Buf::Message& message, int32_t personNo, int32_t voiceNo);
    // A voice played as a sound effect, alone or with a message.
    void PlaySeVoice(int32_t personNo, int32_t voiceNo);
    void PushVoiceToLog(int32_t personNo, int32_t voiceNo);
    void ComName(int32_t nameID);
    void ComMessage(const Buf::Message& message);
    bool IsMaskWaiting() const;
    bool IsSwipeWaiting() const;
    // The optional parts of a picture command (Bg and Bg2 carry the same ones).
    template <class C>
    void ApplyPictureDetails(Picture2& layer, const C& command);
    void ApplyCast(const Buf::Cast& command);
    void ApplyEffect(const Buf::Effect& command);
    void ApplyItem(const Buf::Item& command);
    platform::Routine EndScenarioCoroutine();
    platform::Routine JumpSkipInternal(int32_t target, std::string labelName);
    // One command of a fast-forward; false ends this Next call.
    bool FastForwardOne();
    bool RestoreStep(const Buf::Message* message);
    bool JumpSkipStep(const CommandPtr& command);
    // A skip's conditional jump, tested against the stored values with the parked sets laid over.
    void SkipJump(const Buf::Jump& jump);
    // ComJump on the given stored values.
    void ComJumpOn(int32_t labelID, int32_t storageID, Compare compare, int32_t value, bool next,
                   bool clearAll, const ValueStorage& storage);
    bool IsRestoreTarget(const Buf::Message& message) const;
    // Ends the fast-forward where it is: everything left in the buffer is applied.
    void StopFastForward(std::string_view reason);
    // A fast-forward that can never stop: it stops here, fades in and ends the scenario.
    void AbandonFastForward(const std::string& why);
    void ApplyBuffered();
    CommandPruning::Mode PruningMode() const;
    void ShowEpisodeSelection();
    void LogCommandError(const char* where, const Buf::ICommand* command, const char* what);
    void ScaleCanvases();
    // Keeps the input context consistent with the choice, the menus and the backlog on screen.
    void RepairInputContext();
    void SetModeImagesColor(bool visible);

    Buf comBuf;
    CommandPruning pruning{comBuf};
    // From the start of a fast-forward until its routine has set the mode and moved the reader:
    // nothing may be fetched at the old position meanwhile.
    bool jumpSkipPending = false;
    // The fast-forward could not stop: the scenario ends once the screen has faded in.
    bool endAfterFastForward = false;
    int64_t fastForwardCommands = 0;
    size_t fastForwardPeak = 0;
    platform::RoutineHandle jumpSkipRoutine;
    // The colour mask's instant hide at a reset resumes the script one frame later; until the
    // story scene holds a mask, the interpreter does that itself.
    bool maskHideNextPending = false;
    // The frame whose commands commandsInFrame counts.
    int64_t commandFrame = -1;
    int32_t commandsInFrame = 0;
};
