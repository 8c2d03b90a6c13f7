#include "motion/UiMotionInputLock.h"

#include <algorithm>
#include <vector>

#include "input/MyInput.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/GraphicRaycaster.h"

namespace {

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
    std::erase_if(holds, [](const RaycasterHold& h) { return !h.raycaster; });
    for (RaycasterHold& h : holds) {
        if (h.raycaster.Get() == raycaster) {
            ++h.count;
            return;
        }
    }
    holds.push_back({raycaster, 1});
}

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
    Release();
}

void UiMotionInputLock::Hold::Release() {
    if (!held) return;
    held = false;
    --count;
    if (inputUnlock) {
        releasePending = true;
        if (raycaster && LetGoRaycaster(raycaster.Get(), raycasterDisabled)) {
            raycaster->SetEnabled(true);
        }
    }
    if (count > 0 || !releasePending) return;
    releasePending = false;
    if (MyInput::Exists() && MyInput::CurrentContext() == MyInput::Context::AllDisabled) {
        MyInput::ChangeContext(MyInput::Context::Menu);
    }
}
