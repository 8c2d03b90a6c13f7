#pragma once

#include <cstdint>

#include "input/IUISelectHandlerCallback.h"
#include "menus/saveload/HoldSaveData.h"
#include "menus/saveload/SaveSlotGrid.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
class SceneObject;
}  // namespace platform

// The save screen: copies the story in progress, with a thumbnail of the story picture taken
// when the screen opens, into one of the 100 slots and writes the save files. An empty slot is
// saved at once, a used one after a question. A save that cannot be written leaves the slot as
// it was and shows the failure notice. It returns to the in-game menu with Save focused.
class SaveMenu final : public platform::Component, public IUISelectHandlerCallback {
public:
    // How long the failure notice stays, in frames.
    static constexpr int FailedNoticeFrames = 120;

    void Bind(platform::Binder& b);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;
    // The question's answer about slot index (always taken: true).
    bool GetDialogResult(bool yes, int32_t index);
    // Writes the story into slot index over three frames (notice, write, notice gone).
    void ActSave(int32_t index);

    // The slot focused when the screen opens: the lowest empty one, or 0 when all are used.
    static int32_t FirstFocus(const std::array<PlayingSaveData, PlayingData::SaveDataNum>& slots);

    bool Saving() const { return saving; }

    SaveSlotGrid grid;
    platform::Ref<platform::SceneObject> saveMessage;
    platform::Ref<platform::SceneObject> saveFailedMessage;
    HoldSaveData holdData;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine ActSaveRoutine(int32_t index);
    void Leave();

    bool saving = false;
};
