#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "menus/options/OptionPage.h"
#include "platform/core/Ref.h"

class OptionConfigMenuKeyList;

namespace platform {
class Binder;
class SceneObject;
class Selectable;
class Sprite;
class Text;
}  // namespace platform

// The key assignment page: six story actions, each on one of six keys, always a permutation
// (choosing a key another action holds swaps the two). Deciding a row opens the key list over
// the page. The story input takes the assignment when the page goes with the options screen.
class OptionConfigMenu final : public OptionPage {
public:
    static constexpr float defaultAlpha = 0.4f;

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    void InitAlpha() override;
    // Each row shows the icon of the key its action holds.
    void SetKeyIcon();
    // Back to the default assignment: NG when it holds already, else Decide. The key list, if
    // open, stays open.
    void DefaultKeyConfig();

    platform::Selectable* FirstRow() const override;

    void Bind(platform::Binder& b);

    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::Text> summaryText;
    std::vector<platform::Ref<platform::Selectable>> configButtons;
    std::vector<std::shared_ptr<platform::Sprite>> keyIcons;
    platform::Ref<OptionConfigMenuKeyList> menuKeyList;
    // Set while the key list opens, is open and closes; Cancel on the rows waits for it.
    bool showKeyList = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
