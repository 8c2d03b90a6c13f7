/*
 * Counts running interface motions and keeps input off until the last one ends. A Hold takes the
 * lock when constructed and gives it back once through Finish; what the ending runs leave behind
 * collects in shared statics, which the last Finish reads and clears. Raycasters have counts of
 * their own, so one canvas can get its pointer back while motions elsewhere still run.
 */
#include "motion/UiMotionInputLock.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "input/MyInput.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/GraphicRaycaster.h"

namespace {

// A raycaster and the number of runs that switched it off; the entry goes when the last of them
// lets go.
struct RaycasterHold {
    platform::Ref<platform::GraphicRaycaster> raycaster;
    int count = 0;
};

std::vector<RaycasterHold>& RaycasterHolds() {
    static std::vector<RaycasterHold> holds;
    return holds;
}

}  // namespace

platform::GraphicRaycaster* UiMotionInputLock::RootRaycaster(const platform::Component* component) {
    if (!component || !component->Owner()) return nullptr;
    platform::SceneObject* root = component->Owner();
    while (root->Parent())
        root = root->Parent();
    return root->GetComponent<platform::GraphicRaycaster>();
}

void UiMotionInputLock::HoldRaycaster(platform::GraphicRaycaster* raycaster) {
    auto& holds = RaycasterHolds();
    // Finish lets go only of live raycasters, so the entries of destroyed ones are dropped here or
    // they would pile up.
    std::erase_if(holds, [](const RaycasterHold& h) { return !h.raycaster; });
    for (RaycasterHold& h : holds) {
        if (h.raycaster.Get() == raycaster) {
            ++h.count;
            return;
        }
    }
    holds.push_back({raycaster, 1});
}

// Only a run that took a count gives one back. A run that did not still gets true when no entry
// exists, and false while another run holds the raycaster.
bool UiMotionInputLock::LetGoRaycaster(platform::GraphicRaycaster* raycaster, bool held) {
    auto& holds = RaycasterHolds();
    for (auto it = holds.begin(); it != holds.end(); ++it) {
        if (it->raycaster.Get() != raycaster) continue;
        if (held && --it->count <= 0) {
            holds.erase(it);
            return true;
        }
        return it->count <= 0;
    }
    return true;
}

UiMotionInputLock::Hold::Hold(platform::Component* motion, bool unlock, bool disableRaycaster)
    : inputUnlock(unlock), raycaster(RootRaycaster(motion)) {
    MyInput::ChangeContext(MyInput::Context::AllDisabled);
    ++count;
    if (inputUnlock && disableRaycaster && raycaster) {
        HoldRaycaster(raycaster.Get());
        raycaster->SetEnabled(false);
        raycasterDisabled = true;
    }
}

UiMotionInputLock::Hold::~Hold() {
    // A run cut short (its object switched off or destroyed) gives its lock back all the same.
    Finish(false);
}

void UiMotionInputLock::Hold::Finish(bool completed) {
    if (!held) return;
    // Cleared first so that the destructor does nothing after Release; otherwise one run would
    // lower count twice.
    held = false;
    --count;
    if (inputUnlock) {
        releasePending = true;
        unlockCompleted = unlockCompleted || completed;
        if (raycaster && LetGoRaycaster(raycaster.Get(), raycasterDisabled)) {
            raycaster->SetEnabled(true);
        }
    }
    if (count > 0) return;
    // All three are emptied before the early return below, so that nothing from this lock carries
    // over into the next one.
    const bool unlock = std::exchange(releasePending, false);
    const bool ranToItsEnd = std::exchange(unlockCompleted, false);
    const std::optional<MyInput::Context> waiting = std::exchange(waitingSwitch, std::nullopt);
    if (!MyInput::Exists() || MyInput::CurrentContext() != MyInput::Context::AllDisabled) return;
    // A screen whose motion ended keeps the input it opened for; a switch asked for meanwhile
    // beats only a motion that was cut short with its screen.
    if (waiting && !ranToItsEnd) {
        MyInput::ChangeContext(*waiting);
    } else if (unlock) {
        MyInput::ChangeContext(MyInput::Context::Menu);
    }
}

void UiMotionInputLock::SwitchContext(MyInput::Context context) {
    if (count > 0) {
        waitingSwitch = context;
        return;
    }
    MyInput::ChangeContext(context);
}
