#pragma once

#include <cstdint>
#include <string_view>

#include "input/IUISelectHandlerCallback.h"
#include "menus/AssetLoadCheck.h"
#include "menus/GameMenuController.h"
#include "menus/saveload/SaveSlotGrid.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace platform {
class Binder;
}

// The load screen: resumes the story from one of the 100 slots. It opens on the newest slot;
// before loading a slot of chapter 2 onward it has the content checked and downloaded (the
// base's dialogs) and the archives opened behind "データ読み込み中…", then asks. It returns to the
// title or the in-game menu, whichever opened it.
class LoadMenu final : public GameMenuController, public IUISelectHandlerCallback {
public:
    enum class Dialog { None = 0, LoadingAB = 1 };
    // The OK-only notice after a loading pass that left the archives closed.
    static constexpr int32_t FailedTag = 2;

    void Bind(platform::Binder& b);

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;
    MenuSe GetMenuSe(int32_t arg) const;
    // The decision on a button (the return button, or a slot).
    void Decide(int32_t arg);
    // Whether the archives the slot needs are open; opens the loading dialog when not.
    bool CheckLoadAssets(bool ch2OrLater);
    // The question's answer about slot index: yes loads it. False when a yes is refused (a
    // position that no label holds), which the question answers with NG.
    bool GetDialogResult(bool yes, int32_t index);

    // The slot focused when the screen opens: the used slot saved last (ties keep the lower),
    // or 0 when none is used.
    static int32_t FirstFocus(const std::array<PlayingSaveData, PlayingData::SaveDataNum>& slots);

    int32_t SelectKind() const { return selectKind; }

    SaveSlotGrid grid;

protected:
    void Awake() override;
    void Start() override;
    void OnGameMenuDecide() override;
    void OnGMOpenSelectDialog(int32_t tag, SmpDialogController* dialog) override;
    void OnGMCloseSelectDialog(int32_t tag, SmpDialogController* dialog) override;

private:
    void Return();

    int32_t selectKind = -1;
    // One loading pass per decision: a pass that leaves the archives closed ends the decision
    // with a notice instead of opening the loading dialog again for ever. The screen traces
    // the loading in its own words.
    AssetLoadCheck loadCheck{FailedTag, false};
};
