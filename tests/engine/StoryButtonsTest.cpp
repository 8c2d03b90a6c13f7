/*
 * Runs StoryButtons::Decide over one table of button presses and story states and compares the
 * action that comes back. A row takes its State either from Message(), which begins with a waiting
 * message and a usable quick save, or from an initializer that names just the fields it sets and
 * leaves the others at their defaults. The expected answers fall into three groups: an action to
 * carry out, RefuseNG for a press that is turned down, and None for a press that is ignored.
 */
#include "engine/StoryButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Action = StoryButtons::Action;
using State = StoryButtons::State;
using Pressed = StoryButtons::Pressed;

// The four flags are positional, in the order Menu, Log, Load, Save. The rows that press several
// buttons write them the same way, so {true, false, false, true} is Menu with Save.
constexpr Pressed kMenu{true, false, false, false};
constexpr Pressed kLog{false, true, false, false};
constexpr Pressed kLoad{false, false, true, false};
constexpr Pressed kSave{false, false, false, true};

// A state with a message waiting for the player, changed by `edit`.
State Message(const std::function<void(State&)>& edit = [](State&) {}) {
    // Fields not set here keep the defaults of State, under which nothing waits and no quick save
    // can be loaded.
    State s;
    s.messageWaits = true;
    // A position that can be loaded, so that a Load row fails only for the reason it names. The
    // rows treat 12 and 3 as usable, and -1 and 0 as no quick save.
    s.quickSavePos = 12;
    // Runs last so that a row can override the values above, for example by setting quickSavePos
    // back to -1.
    edit(s);
    return s;
}

}  // namespace

// None and RefuseNG are not interchangeable, and the rows pin which condition wins when two apply.
// Log in a replay is refused, but with a movie holding as well it is ignored. Load with nothing
// waiting is ignored when quickSavePos is 3, yet refused when there is no quick save.
TEST(StoryButtons, EachButtonActsOnlyWhenWhatItNeedsIsShown) {
    struct Case {
        const char* what;
        Pressed pressed;
        // choiceWaits and choiceShown are separate flags: the first lets Menu, Log and Load act
        // without a message, the second makes Save refuse although a message waits.
        State state;
        Action action;
    };
    // With several buttons pressed, a refusal counts as acting and ends the search. With
    // quickSavePos 0, Load and Save together give RefuseNG, although Save alone over that message
    // would save. Menu in a replay over a choice gives None, so there the search goes on to Log.
    const std::vector<Case> cases{
        {"nothing pressed", {}, Message(), Action::None},
        // Menu
        {"menu over a message", kMenu, Message(), Action::OpenGameMenu},
        {"menu over a choice", kMenu, Message([](State& s) {
             // The message is taken away so that the choice alone has to be enough for the menu.
             s.messageWaits = false;
             s.choiceWaits = true;
         }),
         Action::OpenGameMenu},
        {"menu with nothing waiting", kMenu, State{}, Action::None},
        {"menu over the passcode pad", kMenu, State{.passcodeWaits = true}, Action::OpenGameMenu},
        {"menu in a replay over the passcode pad", kMenu,
         State{.replay = true, .passcodeWaits = true}, Action::None},
        {"menu while open", kMenu, Message([](State& s) { s.menuWait = true; }), Action::None},
        {"menu over the backlog", kMenu, Message([](State& s) { s.backlogShown = true; }),
         Action::None},
        {"menu over a question", kMenu, Message([](State& s) { s.waitForDialog = true; }),
         Action::None},
        {"menu in a fast-forward", kMenu, Message([](State& s) { s.waitingJumpSkip = true; }),
         Action::None},
        {"menu in a replay", kMenu, Message([](State& s) { s.replay = true; }),
         Action::AskEndReplay},
        {"menu in a replay over a choice", kMenu, State{.replay = true, .choiceWaits = true},
         Action::None},
        // Log
        {"log over a message", kLog, Message(), Action::OpenBacklog},
        {"log over a choice", kLog, State{.choiceWaits = true}, Action::OpenBacklog},
        // The older phone's message: Menu and Log act, a quick load does not.
        {"menu over the older phone", kMenu, State{.phoneTextWaits = true}, Action::OpenGameMenu},
        {"log over the older phone", kLog, State{.phoneTextWaits = true}, Action::OpenBacklog},
        {"load over the older phone", kLoad, State{.phoneTextWaits = true, .quickSavePos = 12},
         Action::None},
        {"log with nothing waiting", kLog, State{}, Action::None},
        {"log over the passcode pad", kLog, State{.passcodeWaits = true}, Action::OpenBacklog},
        {"log in a replay", kLog, State{.replay = true}, Action::RefuseNG},
        {"log in a replay while a movie holds", kLog,
         Message([](State& s) { s.replay = s.movieWait = true; }), Action::None},
        {"log while the menu is open", kLog, Message([](State& s) { s.menuWait = true; }),
         Action::None},
        // Load
        {"load over a message", kLoad, Message(), Action::AskQuickLoad},
        {"load over a choice", kLoad, State{.choiceWaits = true, .quickSavePos = 3},
         Action::AskQuickLoad},
        {"load with nothing waiting", kLoad, State{.quickSavePos = 3}, Action::None},
        {"load over the passcode pad", kLoad, State{.passcodeWaits = true, .quickSavePos = 3},
         Action::None},
        {"load before a quick save", kLoad, Message([](State& s) { s.quickSavePos = -1; }),
         Action::RefuseNG},
        {"load before a quick save, nothing waiting", kLoad, State{}, Action::RefuseNG},
        {"load in a replay", kLoad, Message([](State& s) { s.replay = true; }), Action::RefuseNG},
        {"load over a question", kLoad, Message([](State& s) { s.waitForDialog = true; }),
         Action::RefuseNG},
        {"load while a movie holds", kLoad, Message([](State& s) { s.movieWait = true; }),
         Action::None},
        // Save
        {"save over a message", kSave, Message(), Action::QuickSave},
        {"save with nothing waiting", kSave, State{}, Action::None},
        {"save over the passcode pad", kSave, State{.passcodeWaits = true}, Action::None},
        {"save over a choice", kSave, Message([](State& s) { s.choiceShown = true; }),
         Action::RefuseNG},
        {"save in a replay", kSave, Message([](State& s) { s.replay = true; }), Action::RefuseNG},
        {"save over a question", kSave, Message([](State& s) { s.waitForDialog = true; }),
         Action::RefuseNG},
        {"save in a fast-forward", kSave, Message([](State& s) { s.waitingJumpSkip = true; }),
         Action::None},
        // Several at once: the first that acts, in the order Menu, Log, Load, Save.
        {"menu and save", {true, false, false, true}, Message(), Action::OpenGameMenu},
        {"menu that does not act, then log",
         {true, true, false, false},
         State{.replay = true, .choiceWaits = true},
         Action::RefuseNG},
        {"load refused before save",
         {false, false, true, true},
         Message([](State& s) { s.quickSavePos = 0; }),
         Action::RefuseNG},
        {"load with nothing to do, then save",
         {false, false, true, true},
         Message([](State& s) { s.movieWait = true; }),
         Action::None},
    };
    // EXPECT lets the loop run on after a mismatch, and the row's text tells which one failed.
    for (const Case& c : cases) {
        EXPECT_EQ(StoryButtons::Decide(c.pressed, c.state), c.action) << c.what;
    }
}
