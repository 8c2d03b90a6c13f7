#pragma once

#include <string>
#include <vector>

#include "content/startup/IEntryPointDebug.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The start scene's development buttons behind EntryPoint's DebugAll, DebugClr and
// ToggleSceneSelectPanel: it hands itself to the entry object when it wakes (it stands in the
// development widgets' scene, which --dev lays over the game, so the start scene itself names
// nothing of the development tools). The label panel
// (EntryPoint::sceneSelectPanel) holds its group container as the first child of its first
// child; each group is made from groupTemplate, each label button from buttonTemplate.
class EntryPointDebug final : public platform::Component, public IEntryPointDebug {
public:
    static constexpr const char* LabelListEnd = "========";

    platform::Template groupTemplate;
    platform::Template buttonTemplate;

    void DebugAll(EntryPoint& entry) override;
    void DebugClr(EntryPoint& entry) override;
    void ToggleSceneSelectPanel(EntryPoint& entry) override;

    // The labels grouped by the episode number that ends the text before their first "-",
    // up to "========": the first group takes the labels before the first numbered one and
    // those numbered 00; a label without "-" joins the group of the one before it.
    static std::vector<std::vector<std::string>> GroupLabels(
        const std::vector<std::string>& labels);
    static platform::SceneObject* Container(platform::SceneObject* panel);

    void Bind(platform::Binder& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
