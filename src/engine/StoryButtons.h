#pragma once

#include <cstdint>

#include "input/MyInputContext.h"

namespace platform {
class Component;
}

// The story's Menu, Log, Load and Save buttons: which of them acts in a frame, given what the
// story screen shows, and the on-screen buttons that press a story button for one frame. The
// interpreter carries the chosen action out.
class StoryButtons {
public:
    enum class Action {
        None,
        OpenGameMenu,  // the in-game menu over the story
        AskEndReplay,  // the question whether to end a scene replay
        OpenBacklog,   // the backlog
        RefuseNG,      // the refusal sound
        AskQuickLoad,  // the question whether to go back to the quick-save position
        QuickSave,     // record the quick-save position and say so
    };

    struct Pressed {
        bool menu = false;
        bool log = false;
        bool load = false;
        bool save = false;
    };

    // What the buttons look at.
    struct State {
        bool replay = false;           // a scene replay of the gallery plays
        bool messageWaits = false;     // the message window waits for the player
        bool phoneTextWaits = false;   // the older phone's message waits for the player
        bool choiceWaits = false;      // a choice holds the script
        bool passcodeWaits = false;    // the phone's passcode pad holds the script
        bool choiceShown = false;      // the choice menu is on screen
        bool backlogShown = false;     // the backlog is open
        bool menuWait = false;         // the in-game menu is open over the story
        bool movieWait = false;        // the script waits for a movie to end
        bool waitForDialog = false;    // the interpreter's question is open
        bool waitingJumpSkip = false;  // a fast-forward runs or fades in
        int32_t quickSavePos = -1;     // text id of the quick save; 0 or less: none
    };

    // The pressed buttons of this frame: the story context's, and while a choice is open (not
    // yet decided) also the menu context's, which the choice menu holds.
    static Pressed Read(bool choiceOpen);

    // The first button that acts, tried in the order Menu, Log, Load, Save. Every action but
    // QuickSave ends the interpreter's update for the frame; a pressed button that does not act
    // leaves the decision to the next one.
    static Action Decide(const Pressed& pressed, const State& state);

    // Presses a button of the story context for one frame (the on-screen Menu, Log, Skip and
    // Auto buttons); `host` runs the release on the next frame.
    static void PressForOneFrame(platform::Component& host, MyInputContext::Button button);
};
