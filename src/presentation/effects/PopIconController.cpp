/*
 * Shows one of two icons at a time. PopIcon marks the turn with memPlaying or arcPlaying, Show
 * starts the motions and the TurnWait that clears both flags after actFrame frames, and HideWait
 * fades the icon out again. A request for the other icon during a turn sets stack, and LateUpdate
 * plays it once both flags are clear.
 */
#include "presentation/effects/PopIconController.h"

#include <functional>
#include <vector>

#include "content/StoryTrace.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "presentation/effects/IIconMotion.h"
#include "presentation/effects/IconAlphaMotion.h"

namespace {

// Gives 0 for an icon without a canvas group, so Show takes such an icon as hidden and HideWait
// does not fade it.
float AlphaOf(const platform::SceneObject* icon) {
    const auto* group = icon ? icon->GetComponent<platform::CanvasGroup>() : nullptr;
    return group ? group->Alpha() : 0;
}

void Motions(platform::SceneObject* o, std::vector<IIconMotion*>& out) {
    for (const auto& c : o->Components()) {
        if (auto* m = dynamic_cast<IIconMotion*>(c.get())) out.push_back(m);
    }
}

// Every motion under the icon: its descendants' first, each child before its own children, then
// the icon's own.
void Descendants(platform::SceneObject* o, std::vector<IIconMotion*>& out) {
    for (platform::SceneObject* child : o->Children()) {
        Motions(child, out);
        Descendants(child, out);
    }
}

const char* NameOf(PopIconType type) {
    return type == PopIconType::Memorabilia ? "memorabilia" : "glossary";
}

}  // namespace

void PopIconController::Bind(platform::Binder& b) {
    b.OptionalRef("MemorabiliaIcon", MemorabiliaIcon);
    b.OptionalRef("ArchivesIcon", ArchivesIcon);
}

void PopIconController::Start() {
    for (platform::SceneObject* icon : {MemorabiliaIcon.Get(), ArchivesIcon.Get()}) {
        if (icon) icon->SetLocalScale({0.7f, 0.7f, 1});
    }
    const platform::SceneObject* mem = MemorabiliaIcon.Get();
    const auto* fade = mem ? mem->GetComponent<IconAlphaMotion>() : nullptr;
    // A turn lasts the fade's frames and 120 more: 150 for a frameTime of 30. Only the memorabilia
    // icon's fade is read, and the sum serves both icons.
    actFrame = (fade ? fade->frameTime : 0) + 120;
}

void PopIconController::PopIcon(PopIconType type) {
    if (type == PopIconType::Archives) {
        if (memPlaying) {
            stack = true;
            stackType = type;
            if (StoryTrace::Enabled()) StoryTrace::Write("icon glossary pending");
            return;
        }
        actObj = ArchivesIcon.Get();
        arcPlaying = true;
    } else if (type == PopIconType::Memorabilia) {
        if (arcPlaying) {
            stack = true;
            stackType = type;
            if (StoryTrace::Enabled()) StoryTrace::Write("icon memorabilia pending");
            return;
        }
        actObj = MemorabiliaIcon.Get();
        memPlaying = true;
    } else {
        return;
    }
    if (StoryTrace::Enabled()) StoryTrace::Write(std::string("icon ") + NameOf(type));
    Show();
    StartRoutine(HideWait());
}

platform::Routine PopIconController::HideWait() {
    co_await platform::Frames{hideWaitTime};
    platform::SceneObject* icon = actObj.Get();
    // An icon that is not at full alpha after the wait is left as it is.
    if (!icon || AlphaOf(icon) < 1) co_return;
    if (auto* fade = icon->GetComponent<IconAlphaMotion>()) fade->AllHide();
}

void PopIconController::Hide() {
    StartRoutine(HideWait());
}

void PopIconController::Show() {
    platform::SceneObject* icon = actObj.Get();
    if (!icon || AlphaOf(icon) > 0) return;
    StartRoutine(TurnWait());
    // The motions are collected before the first one starts, because AllShow can add children
    // (IconRipple does), and that must not change the child lists while they are walked.
    std::vector<IIconMotion*> motions;
    Descendants(icon, motions);
    Motions(icon, motions);
    for (IIconMotion* m : motions)
        m->AllShow();
}

platform::Routine PopIconController::TurnWait() {
    co_await platform::Frames{actFrame};
    memPlaying = false;
    arcPlaying = false;
}

void PopIconController::LateUpdate() {
    if (stack && !memPlaying && !arcPlaying) {
        // Both flags are clear here, so PopIcon cannot queue the request again, and stack can be
        // cleared after the call.
        PopIcon(stackType);
        stack = false;
    }
}
