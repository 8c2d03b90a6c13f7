#pragma once

#include <cstdint>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "presentation/VisualChoiceData.h"

class VisualContent;

namespace platform {
class Binder;
class Selectable;
}  // namespace platform

// A choice with a preview: entries as buttons, and beside them the picture and summary of the
// entry the player is on. The first decide fades the buttons and the preview out and reports
// the entry's label to the choice manager, which lets the story go on without jumping; later
// decides only sound. Only ChoiceMenuManager::SetVisualChoiceData makes one, and nothing calls
// that.
class VisualChoice final : public platform::Component, public IUISelectHandlerCallback {
public:
    // The alpha of the buttons that are not chosen.
    static constexpr float defaultButtonAlpha = 0.5f;
    static constexpr int OtherButtonStagger = 5;
    static constexpr int DecidedFadeWait = 20;

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;
    void Bind(platform::Binder& b);

    bool FirstDecide() const { return firstDecide; }

    platform::Color readedColor = platform::Color::FromBytes(234, 187, 1, 255);
    platform::Color defaultColor = platform::Color::FromBytes(0, 0, 0, 255);
    platform::Ref<VisualContent> visualContent;
    std::vector<platform::Ref<platform::Selectable>> choiceButtons;
    std::vector<VisualChoiceData> choiceDatas;
    bool first = true;

protected:
    void Start() override;
    void Update() override;

private:
    size_t ShownCount() const;
    void SetButtonAlpha(size_t i, float alpha);
    void DecideFirst(int32_t arg);
    platform::Routine DeactivateAfter(int frames);

    bool firstDecide = true;
};
