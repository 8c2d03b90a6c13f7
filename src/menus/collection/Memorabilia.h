#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Binder;
class ScrollRect;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The memorabilia screen: one entry per catalogue record in a scrolling grid of six columns, the
// picture of an obtained entry or a cover, and below the grid the selected entry's number, title
// and text (or "？？？" and a hint) and the completion rate. Opening it awards the last entry once
// every other one is obtained. It returns to the title or the in-game menu, whichever opened it.
class Memorabilia final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view TemplateName = "Memorabilia";
    static constexpr int32_t returnButtonID = -1;
    static constexpr float defaultAlpha = 0.2f;
    static constexpr int columns = 6;

    void Bind(platform::Binder& b);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // Shows the completion rate and, when the last entry alone is missing, awards it and writes
    // the progress (the rate shown is the one counted before the award).
    void FlagCheck();
    // The rate clamped to 0..100, as a plain number.
    void SetPercentage(int value);
    // obtained / total x 100 in single precision, truncated toward zero (0 for no entries).
    static int Rate(int obtained, int total);
    // "{0:D3}：[title] text" for an obtained entry, "{0:D3}：[？？？] hint" for a missing one.
    static std::string SummaryText(int index, bool obtained, std::string_view title,
                                   std::string_view text);

    const std::vector<platform::Selectable*>& ImageButtons() const { return imageButtons; }
    bool ExternalSelection() const { return externalSelection; }

    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::Selectable> returnButton;
    platform::Template buttonPrefab;
    platform::Ref<platform::SceneObject> contentParent;
    platform::Ref<platform::Text> summaryText;
    platform::Ref<platform::Text> valText;

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateEntries();
    void SetNavigation();
    void SetAlphas(int selected);
    MenuSe ReturnToParent();

    std::vector<platform::Selectable*> imageButtons;
    bool externalSelection = false;
};
