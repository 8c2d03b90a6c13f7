#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/IUISelectHandlerCallback.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ArchiveButton;
class ArchiveDetail;

namespace platform {
class Binder;
class ScrollRect;
class SceneObject;
class Selectable;
class Text;
}  // namespace platform

// The glossary: a list of the catalogue's entries (number, title, episode, an unread mark on the
// open ones not read yet) and, for an open entry, its detail. Showing a detail reads the entry.
// Leaving the list awards memorabilia 058 once no entry is unread. It returns to the title or
// the in-game menu, whichever opened it.
class ArchiveMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    static constexpr std::string_view TemplateName = "ArchiveMenu";
    static constexpr int32_t returnButtonID = -1;
    static constexpr int32_t detailScrollbarID = -2;
    static constexpr float defaultAlpha = 0.5f;
    static constexpr float unOpenAlpha = 0.2f;
    // The memorabilia entry that reading every glossary entry awards (shown as 058).
    static constexpr size_t readAllMemorabilia = 57;

    void Bind(platform::Binder& b);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    // Closes the detail back to the list, or leaves the glossary (false, logged, when there is no
    // parent to return to: the screen then stays).
    bool ArchiveReturnButton();
    // Awards memorabilia 058 and writes the progress when it is missing and nothing is unread.
    void FlagCheck();

    bool DetailShown() const;
    int32_t SelectedID() const { return selectedID; }
    const std::vector<platform::Selectable*>& ArchiveButtons() const { return archiveButtons; }
    ArchiveButton* Row(size_t i) const;

    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::SceneObject> archivesList;
    platform::Template buttonPrefab;
    platform::Ref<platform::SceneObject> contentParent;
    std::string unopenedTitleText;
    std::string unopenedEpisodeText;
    platform::Ref<platform::SceneObject> subBar;
    platform::Ref<platform::Text> subFolderTitle;
    platform::Ref<ArchiveDetail> archiveDetail;
    platform::Ref<platform::Selectable> detailScrollbar;

protected:
    void Awake() override;
    void Start() override;

private:
    void CreateEntries();
    void SetReturnNavigation(platform::Selectable* target, bool fromList);
    bool IsOpen(int32_t arg) const;

    std::vector<platform::Selectable*> archiveButtons;
    std::vector<ArchiveButton*> rows;
    int32_t selectedID = 0;
    bool externalSelection = false;
};
