#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "content/PlayingData.h"
#include "input/MenuSe.h"
#include "platform/assets/Template.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class IUISelectHandlerCallback;
class SaveDataButton;

namespace platform {
class Binder;
class Component;
class RawImage;
class SceneObject;
class ScrollRect;
class Selectable;
class Text;
class Texture;
}  // namespace platform

// The grid of the 100 save slots that the save and load menus share, with the information
// panel of the focused slot: the slot buttons are made from buttonPrefab under contentParent
// (listener argument = slot index, four columns, the first row's Up leads to the return button,
// whose Down and Right lead to slot 0); the focused slot is at alpha 1, the others dimmed, and
// the view scrolls just far enough to show it.
class SaveSlotGrid {
public:
    static constexpr int32_t returnButtonID = -1;
    static constexpr float defaultAlpha = 0.2f;
    static constexpr int Columns = 4;

    void Bind(platform::Binder& b);
    // Makes the buttons, listeners and navigation for the screen `owner`.
    void Build(IUISelectHandlerCallback* owner);
    // The screen's OnChoice: the focus moved onto slot arg (or the return button, -1).
    MenuSe Focus(int32_t arg);
    void InitAlpha();
    // Refills the button and the panel of a slot from its record.
    void Refresh(int32_t index);
    // Selects a slot's button as the program does (no sound).
    void Select(int32_t index);
    // One frame later, selects the slot's button.
    platform::Routine WaitSetButton(int32_t index);

    PlayingSaveData& Slot(int32_t index) const { return (*saveDatas)[static_cast<size_t>(index)]; }
    bool IsSlot(int32_t arg) const {
        return saveDatas && arg >= 0 && arg < static_cast<int32_t>(saveDatas->size());
    }
    platform::Selectable* Button(int32_t index) const;

    std::array<PlayingSaveData, PlayingData::SaveDataNum>* saveDatas = nullptr;
    std::vector<platform::Selectable*> saveButtons;
    std::vector<SaveDataButton*> slotParts;
    platform::Ref<platform::Selectable> returnButton;
    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::SceneObject> contentParent;
    platform::Template buttonPrefab;
    platform::Ref<platform::RawImage> screenShotImage;
    platform::Ref<platform::SceneObject> episodeTitle;
    platform::Ref<platform::Text> episodeText;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> messageText;
    std::shared_ptr<platform::Texture> noDataImage;
    platform::Template dialogPrefab;
    bool externalSelection = false;
};
