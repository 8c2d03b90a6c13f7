#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/IInputNameMenu.h"
#include "input/IUISelectHandlerCallback.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Navigation.h"

class IInputNameMenuListener;
class InputNameData;
class InputNameDialog;

namespace platform {
class Binder;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class ScrollRect;
class SceneObject;
class Selectable;
}  // namespace platform

// The screen on which the player renames the heroine, in the scene "InputNameScene" that the
// story's name-input command or the episode selection loads on top. The name (at most five
// characters) is picked cell by cell from the pages of InputNameData, shown in five slots,
// confirmed through an InputNameDialog and stored in GlobalData; leaving writes "glb", unloads
// the scene and goes back to the story or to the episode selection.
//
// Ids of its buttons: start 0, return -1, the five select buttons 1..5 (kana index, Latin page,
// symbol page, reset, delete), grid cell k 10 + k.
class InputNameMenu final : public platform::Component,
                            public IUISelectHandlerCallback,
                            public IInputNameMenu {
public:
    static constexpr int startButtonID = 0;
    static constexpr int returnButtonID = -1;
    static constexpr int firstSelectButtonID = 1;
    static constexpr int firstInputButtonID = 10;
    static constexpr int textLimit = 5;
    static constexpr int selectButtonCount = 5;
    // BottomToTopNavigation's marker for "no cell".
    static constexpr int missing = -100;
    static constexpr float showTextSpacing = 5;
    // Slot images: plain, and where the next character goes.
    static constexpr platform::Color slotPlainColor{1, 1, 1, 0};
    static constexpr platform::Color slotHighlightColor{1, 1, 1, 92.0f / 255.0f};
    // Normal colour of select buttons 1..3: the page chosen last with them, and the others.
    static constexpr platform::Color selectOnColor{0, 0, 0, 92.0f / 255.0f};
    static constexpr platform::Color selectOffColor{1, 1, 1, 0};

    InputNameMenu();
    ~InputNameMenu() override;

    MenuSe OnChoice(int32_t arg) override;
    MenuSe OnDecide(int32_t arg) override;
    MenuSe OnCancel(int32_t arg) override;

    void SetFromGameStartMenu(bool value) override;
    bool FromGameStartMenu() const override { return fromGameStartMenu; }

    // Shows a name in the five slots (its first five characters).
    void ShowInputText(std::string_view text);
    // Builds the grid of one page (0..48).
    void ShowInputNameData(int nameDataID);
    void ChangeButtonColor(platform::Selectable* button, bool selected);
    // Links select button `index` (from 0) to the nearest grid cell on its left.
    void serchInputButton(int index);
    // The button of `buttons` nearest in height to nowButton; of equally near ones the later.
    static platform::Selectable* serchSelectButton(
        std::span<const platform::Ref<platform::Selectable>> buttons,
        const platform::Selectable* nowButton);
    // The navigation with Down set to the topmost non-blank cell of the column of `index`.
    platform::Navigation BottomToTopNavigation(int index, platform::Navigation navigation,
                                               int missingMark) const;
    void PrevNextCount(int val);
    void GetDialogResult(bool defaultButton, bool yesNo);
    // Leaves the screen; only the first call does anything.
    void Exit();

    const std::string& InputText() const { return inputText; }
    int CurrentNameDataID() const { return currentNameDataID; }
    int CurrentInputButtonID() const { return currentInputButtonID; }
    bool OpenHiragana() const { return openHiragana; }
    int PrevNextCountValue() const { return prevNextCount; }
    bool ShowingDialog() const { return showDialog; }
    bool Exited() const { return exited; }
    platform::Selectable* SelectedButton() const { return selectedButton.Get(); }
    // The cells of the page shown in grid order; a blank cell has no button (nullptr).
    const std::vector<platform::Selectable*>& InputButtons() const { return inputButtons; }
    const std::vector<platform::SceneObject*>& InputCells() const { return inputCells; }
    const std::vector<platform::SceneObject*>& ShowTexts() const { return showTexts; }
    const InputNameData& NameData() const { return *inputNameData; }

    // Who hears that the screen was left (the interpreter, which registers itself).
    static void SetListener(platform::Ref<IInputNameMenuListener> value) { listener = value; }

    void Bind(platform::Binder& b);

    platform::Ref<platform::Selectable> startButton;
    platform::Ref<platform::Selectable> returnButton;
    std::vector<platform::Ref<platform::Selectable>> selectButtons;
    platform::Ref<platform::HorizontalLayoutGroup> showTextParent;
    platform::Template showTextPrefab;
    platform::Ref<platform::ScrollRect> scroll;
    platform::Ref<platform::GridLayoutGroup> inputButtonParent;
    platform::Template inputButtonPrefab;
    platform::SceneObject* DialogParent = nullptr;
    platform::Template DialogPrefab;
    std::string defaultName;
    platform::SceneObject* operationExplanation = nullptr;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine SelectButtonSleep(int index);
    MenuSe Confirm();
    void OpenDialog(bool defaultButton);
    void ShowSelectPage(int button);
    void DeleteLastCharacter();
    void SelectCell(int k);
    void ScrollIntoView(const platform::Selectable* cell);
    bool IsBlank(int k) const;
    void SetCellNavigation(int i);
    void Trace(const std::string& line) const;

    std::string inputText;
    std::unique_ptr<InputNameData> inputNameData;
    std::vector<platform::SceneObject*> showTexts;
    std::vector<platform::SceneObject*> inputCells;
    std::vector<platform::Selectable*> inputButtons;
    platform::Ref<platform::Selectable> selectedButton;
    int currentNameDataID = 0;
    int currentInputButtonID = 0;
    bool openHiragana = false;
    bool fromGameStartMenu = false;
    int prevNextCount = 1;
    bool showDialog = false;
    bool exited = false;

    static inline platform::Ref<IInputNameMenuListener> listener;
};
