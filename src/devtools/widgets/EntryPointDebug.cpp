/*
 * Serves the start scene's development buttons: two pass straight to ProgressDebug, and the third
 * opens or closes a panel of scene labels. Awake registers the object with EntryPoint and
 * OnDestroy withdraws it. Opening the panel groups AssetLoader's labels and builds one button per
 * label; a click hands the label back to the entry object. Closing tears the groups down again, so
 * each opening builds them from the current label list.
 */
#include "devtools/widgets/EntryPointDebug.h"

#include <cctype>

#include "content/AssetLoader.h"
#include "content/StoryTrace.h"
#include "content/startup/EntryPoint.h"
#include "devtools/widgets/ProgressDebug.h"
#include "platform/assets/Binder.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace {

void Trace(const std::string& line) {
    if (StoryTrace::Enabled()) StoryTrace::Write("dev " + line);
}

}  // namespace

void EntryPointDebug::Bind(platform::Binder& b) {
    b.Value("groupTemplate", groupTemplate);
    b.Value("buttonTemplate", buttonTemplate);
}

void EntryPointDebug::Awake() {
    EntryPoint::debugTools = this;
}

void EntryPointDebug::OnDestroy() {
    // Cleared only while it still points here, so a later instance that has registered itself
    // stays in place.
    if (EntryPoint::debugTools.Get() == this) EntryPoint::debugTools = nullptr;
}

void EntryPointDebug::DebugAll(EntryPoint&) {
    const bool written = ProgressDebug::DebugAll();
    Trace(std::string("debugall") + (written ? "" : " not written"));
}

void EntryPointDebug::DebugClr(EntryPoint&) {
    const bool written = ProgressDebug::DebugClr();
    Trace(std::string("debugclr") + (written ? "" : " not written"));
}

std::vector<std::vector<std::string>> EntryPointDebug::GroupLabels(
    const std::vector<std::string>& labels) {
    // Starts with one empty group so that groups.back() is valid for the first label; with current
    // at 0, labels numbered 00 stay in that group too.
    std::vector<std::vector<std::string>> groups(1);
    int current = 0;
    for (const std::string& label : labels) {
        if (label == LabelListEnd) break;
        const size_t dash = label.find('-');
        // Two characters must stand before the dash, or the reads below would fall outside the
        // label. In "ep12-3" the dash is at 4, and characters 2 and 3 give 12.
        if (dash != std::string::npos && dash >= 2) {
            const char a = label[dash - 2], b = label[dash - 1];
            if (std::isdigit(static_cast<unsigned char>(a)) &&
                std::isdigit(static_cast<unsigned char>(b))) {
                const int n = (a - '0') * 10 + (b - '0');
                // Compares with the latest number only: 01, 01, 02, 01 makes three groups after
                // the first, because a number that returns opens a new one.
                if (n != current) {
                    groups.emplace_back();
                    current = n;
                }
            }
        }
        groups.back().push_back(label);
    }
    return groups;
}

// Returns null when the panel is null or either level has no child, which makes the toggle do
// nothing.
platform::SceneObject* EntryPointDebug::Container(platform::SceneObject* panel) {
    if (!panel || panel->ChildCount() == 0) return nullptr;
    platform::SceneObject* first = panel->Children()[0];
    return first->ChildCount() > 0 ? first->Children()[0] : nullptr;
}

void EntryPointDebug::ToggleSceneSelectPanel(EntryPoint& entry) {
    platform::SceneObject* panel = entry.sceneSelectPanel.Get();
    platform::SceneObject* container = Container(panel);
    if (!panel || !container) return;
    if (panel->ActiveSelf()) {
        // The loop walks a copy, since detaching a group changes the container's own children.
        const std::vector<platform::SceneObject*> groups = container->Children();
        for (platform::SceneObject* group : groups) {
            group->SetActive(false);
            group->SetParent(nullptr);
            platform::SceneObject::Destroy(group);
        }
        panel->SetActive(false);
        // The selected object may be one of the buttons just destroyed, so the selection is
        // dropped.
        if (platform::EventSystem* es = platform::EventSystem::Current())
            es->SetSelectedGameObject(nullptr);
        Trace("labels close");
        return;
    }
    panel->SetActive(true);
    const auto groups = GroupLabels(AssetLoader::labelIDs);
    platform::Ref<EntryPoint> owner(&entry);
    for (const auto& labels : groups) {
        platform::SceneObject* group = groupTemplate.Instantiate(container);
        if (!group) return;
        group->SetActive(true);
        for (const std::string& label : labels) {
            platform::SceneObject* button = buttonTemplate.Instantiate(group);
            if (!button) return;
            button->SetActive(true);
            if (auto* text = button->GetComponentInChildren<platform::Text>(true))
                text->SetText(label);
            if (auto* b = button->GetComponentInChildren<platform::Button>(true)) {
                // The listener outlives this call, so it holds its own copy of the label and a
                // reference that is tested on each click in case the entry object is gone.
                b->OnClick().AddListener([owner, label] {
                    if (EntryPoint* e = owner.Get()) {
                        e->OnClickLabelButton(label);
                        // Traced after the click handler so that the line shows the scene ID as it
                        // stands afterwards.
                        Trace("label " + label + " -> " + std::to_string(e->startSceneID));
                    }
                });
            }
        }
    }
    Trace("labels open " + std::to_string(groups.size()) + " groups");
}
