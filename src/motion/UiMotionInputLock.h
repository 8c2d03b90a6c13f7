#pragma once

#include <optional>
#include <utility>

#include "input/MyInput.h"
#include "platform/core/Ref.h"

namespace platform {
class Component;
class GraphicRaycaster;
}  // namespace platform

// The input lock of interface motions: while a motion plays, every input context is off so that
// nobody acts on a menu that is still moving; a motion with inputUnlock hands input back to the
// menu context (and the pointer back to its canvas) when it ends.
//
// Runs are counted: with several motions playing, input comes back only when the last one ends,
// and a run that is cut short (its object switched off or destroyed) still gives its lock back.
// Input is handed back only if it is still locked: someone who switched contexts meanwhile (the
// choice that reported and gave the story its input) keeps what they set.
//
// A switch asked for through SwitchContext while the lock is held waits for the lock's end
// instead of breaking it: a menu host that closes its menu as another screen's opening motion
// plays must not take that screen's input away. At the end, a motion with inputUnlock that ran
// to its end gives the menu context; otherwise the waiting switch is made.
class UiMotionInputLock {
public:
    // One run's hold on the lock, taken on construction (all contexts off; with inputUnlock and
    // disableRaycaster, the root's pointer hit-testing off as well) and given back by Release
    // or, at the latest, by the destructor.
    class Hold {
    public:
        Hold(platform::Component* motion, bool inputUnlock, bool disableRaycaster);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // The run has ended normally.
        void Release() { Finish(true); }

    private:
        void Finish(bool completed);

        bool inputUnlock;
        bool held = true;
        bool raycasterDisabled = false;
        platform::Ref<platform::GraphicRaycaster> raycaster;
    };

    // Runs holding the lock now.
    static int Count() { return count; }
    // Switches the input context now, or, while runs hold the lock, when the last one ends
    // (see above). The latest request wins.
    static void SwitchContext(MyInput::Context context);
    // The pointer hit-testing on the topmost object above the component, or nullptr.
    static platform::GraphicRaycaster* RootRaycaster(const platform::Component* component);

private:
    static void HoldRaycaster(platform::GraphicRaycaster* raycaster);
    // Whether nobody holds it any more.
    static bool LetGoRaycaster(platform::GraphicRaycaster* raycaster, bool held);

    static inline int count = 0;
    static inline bool releasePending = false;    // a run with inputUnlock has ended
    static inline bool unlockCompleted = false;   // ... and one of them ran to its end
    static inline std::optional<MyInput::Context> waitingSwitch;
};
