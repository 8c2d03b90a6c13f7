/*
 * Runs the name entry screen: a name is built from a paged grid of character cells and stored once
 * the player confirms it. Button and cell events arrive as numeric ids in OnDecide, OnCancel and
 * OnChoice, and Update maps shortcut keys to the same actions. ShowInputNameData rebuilds the grid
 * and fills inputButtons, with null for blank cells, which navigation, selection and scrolling all
 * work from. inputText holds the name being edited and ShowInputText draws it. Exit ends the
 * screen once; after that the exited flag turns input away.
 */
#include "nameentry/InputNameMenu.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/Global.h"
#include "content/GlobalData.h"
#include "content/StoryTrace.h"
#include "content/Util.h"
#include "input/MenuHost.h"
#include "input/MyInput.h"
#include "input/UiSelectHandler.h"
#include "nameentry/IInputNameMenuListener.h"
#include "nameentry/InputNameData.h"
#include "nameentry/InputNameDialog.h"
#include "platform/assets/Binder.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Utf16.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kColumns = InputNameData::Columns;
constexpr int kLastColumn = kColumns - 1;
constexpr const char* kLeaving = "名前入力画面終了";

// Names are counted and cut by characters, never inside one: a stored name may hold characters
// that the pages do not offer, some of them two UTF-16 units long.
size_t CharacterCount(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n)
        platform::Utf16::Next(text, pos);
    return n;
}

// A count beyond the end gives back the whole text, so callers need not check the length first.
std::string_view FirstCharacters(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t n = 0; n < count && pos < text.size(); ++n)
        platform::Utf16::Next(text, pos);
    return text.substr(0, pos);
}

// An index past the end gives an empty view, which is what clears the unused slots in
// ShowInputText.
std::string_view CharacterAt(std::string_view text, size_t index) {
    size_t pos = 0;
    for (size_t n = 0; pos < text.size(); ++n) {
        const size_t start = pos;
        platform::Utf16::Next(text, pos);
        if (n == index) return text.substr(start, pos - start);
    }
    return {};
}

void DropLastCharacter(std::string& text) {
    const size_t count = CharacterCount(text);
    // The new size is the byte length of all characters but the last, so a character of several
    // bytes goes as a whole.
    if (count > 0) text.resize(FirstCharacters(text, count - 1).size());
}

platform::Text* FirstChildText(platform::SceneObject* object) {
    if (!object || object->ChildCount() == 0) return nullptr;
    return object->GetChild(0)->GetComponent<platform::Text>();
}

platform::SceneObject* RootOf(platform::SceneObject* object) {
    while (object && object->Parent())
        object = object->Parent();
    return object;
}

}  // namespace

InputNameMenu::InputNameMenu() = default;
InputNameMenu::~InputNameMenu() = default;

void InputNameMenu::Bind(platform::Binder& b) {
    b.Ref("startButton", startButton);
    b.Ref("returnButton", returnButton);
    b.Refs("selectButtons", selectButtons);
    b.Ref("showTextParent", showTextParent);
    b.Value("showTextPrefab", showTextPrefab);
    b.Ref("scroll", scroll);
    b.Ref("inputButtonParent", inputButtonParent);
    b.Value("inputButtonPrefab", inputButtonPrefab);
    b.Ref("DialogParent", DialogParent);
    b.Value("DialogPrefab", DialogPrefab);
    b.Value("defaultName", defaultName);
    b.OptionalRef("operationExplanation", operationExplanation);
}

void InputNameMenu::Trace(const std::string& line) const {
    if (StoryTrace::Enabled()) StoryTrace::Write("nameinput " + line);
}

void InputNameMenu::Awake() {
    if (operationExplanation) operationExplanation->SetActive(false);

    // The screen sizes itself as the menus do: the 1280x720 design, shrunk on a screen narrower
    // than 16:9 until its width fits.
    platform::SceneObject* root = RootOf(Owner());
    // The root's scale is set by hand below, so the scaler is switched off first.
    if (auto* scaler = root->GetComponent<platform::CanvasScaler>()) scaler->SetEnabled(false);
    const float w = static_cast<float>(platform::Screen::Width());
    const float h = static_cast<float>(platform::Screen::Height());
    // On a 1024x768 screen this is (720 / 768) / (1280 / 1024) = 0.9375 / 1.25 = 0.75. At 16:9 or
    // wider, or with a height of 0, the scale stays 1.
    const float s = h > 0 && w / h < 1.7777778f ? (720.0f / h) / (1280.0f / w) : 1.0f;
    root->SetLocalScale({s, s, 1});
    // A canvas among the scene's objects is seen by the camera that draws its layer, which is
    // also the camera its pointer events are measured with.
    if (auto* canvas = root->GetComponent<platform::Canvas>();
        canvas && canvas->GetRenderMode() == platform::Canvas::RenderMode::WorldSpace &&
        !canvas->WorldCamera()) {
        // The first active camera whose culling mask holds the bit of the root's layer is taken;
        // for layer 5 that bit is 32. The root then moves to the camera's x and y and keeps its
        // own z. A canvas that already has a camera is left alone.
        for (platform::Camera* camera : platform::Camera::AllCameras()) {
            if (camera->Owner()->ActiveInHierarchy() &&
                (camera->CullingMask() & (1 << root->Layer())) != 0) {
                canvas->SetWorldCamera(camera);
                const platform::Vector3 at = camera->Owner()->LocalPosition();
                root->SetLocalPosition({at.x, at.y, root->LocalPosition().z});
                break;
            }
        }
    }

    if (Global::instance) Global::SetInputNameMenu(this);
    // Has to exist before Start opens the first page, as ShowInputNameData reads the cells from
    // it.
    inputNameData = std::make_unique<InputNameData>();

    UiSelectHandler::ListenAdding(startButton.Get(), this, startButtonID, true);
    UiSelectHandler::ListenAdding(returnButton.Get(), this, returnButtonID, true);
    // A select button's id less firstSelectButtonID is its index in selectButtons; ShowSelectPage
    // and OnChoice both count on this.
    for (size_t p = 0; p < selectButtons.size(); ++p)
        UiSelectHandler::ListenAdding(selectButtons[p].Get(), this,
                                      firstSelectButtonID + static_cast<int>(p), true);

    showTexts.clear();
    if (showTextParent) {
        // One slot per character of the longest name. A slot that cannot be made is left out, so
        // showTexts may be shorter than textLimit, and ShowInputText goes by its real size.
        for (int i = 0; i < textLimit; ++i) {
            if (platform::SceneObject* slot = showTextPrefab.Instantiate(showTextParent->Owner())) {
                showTexts.push_back(slot);
            }
        }
    }

    // The saved name, once the game's records exist; a scene loaded on its own starts from the
    // default name rather than failing its wake-up.
    inputText = GlobalData::instance ? GlobalData::PlayerName() : std::string();
    if (inputText.empty()) inputText = defaultName;
    Trace(inputText);
    ShowInputText(inputText);
    if (showTextParent) showTextParent->SetSpacing(showTextSpacing);
}

void InputNameMenu::Start() {
    // The kana index, as if its button had been decided, but without the sound.
    OnDecide(firstSelectButtonID);
    // Comes after OnDecide, which has just built the cells that SelectCell looks in.
    SelectCell(0);
}

void InputNameMenu::Update() {
    // While the dialog is open the shortcut keys stay off; GetDialogResult clears showDialog and
    // turns them on again.
    if (exited || showDialog) return;
    MyInputContext& menu = MyInput::Menu();
    if (menu.Log().Push()) {
        DeleteLastCharacter();
        MenuHost::PlayMenuSe(MenuSe::Cursor);
    }
    if (menu.Prev().Push()) PrevNextCount(-1);
    if (menu.Next().Push()) PrevNextCount(+1);
    // Handled last, as Confirm may leave the screen or open the dialog.
    if (!exited && !showDialog && menu.Load().Push()) MenuHost::PlayMenuSe(Confirm());
}

void InputNameMenu::SetFromGameStartMenu(bool value) {
    fromGameStartMenu = value;
    // Shown at once, so that it does not matter whether the two-frame wait of the page buttons
    // runs before or after this.
    if (returnButton) returnButton->Owner()->SetActive(value);
}

// An empty name is refused, and a name equal to the stored one leaves without a question. Any
// other name opens the dialog, and GetDialogResult stores it on a yes. A default name that stands
// in for an empty stored one counts as different, so it is asked about too.
MenuSe InputNameMenu::Confirm() {
    if (inputText.empty()) return MenuSe::NG;
    if (inputText == GlobalData::PlayerName()) {
        Util::Log(kLeaving);
        Exit();
        return MenuSe::Decide;
    }
    OpenDialog(false);
    return MenuSe::Confirm;
}

void InputNameMenu::OpenDialog(bool defaultButton) {
    showDialog = true;
    InputNameDialog* dialog =
        DialogPrefab ? DialogPrefab.Instantiate<InputNameDialog>(DialogParent) : nullptr;
    if (!dialog) {
        // Without a dialog nothing could answer it, and the keys would stay off for good.
        Util::LogErr("InputNameMenu: no dialog template");
        showDialog = false;
        return;
    }
    // The flag picks the question and comes back in GetDialogResult together with the answer, so
    // the menu need not remember which one it asked.
    dialog->ShowDialogText(this, defaultButton);
    Trace(std::string("dialog ") + (defaultButton ? "reset" : "confirm"));
}

void InputNameMenu::ShowSelectPage(int button) {
    const int page = button - firstSelectButtonID;
    ShowInputNameData(page);
    // Only the first three buttons stand for pages, so the others never take the selected colour.
    for (int i = 0; i < 3 && i < static_cast<int>(selectButtons.size()); ++i)
        ChangeButtonColor(selectButtons[i].Get(), i == page);
    // A page opened by its button has no index cell to go back to, so cancel on a cell no longer
    // steps back.
    openHiragana = false;
    // Keeps the previous and next keys counting from the page that a button has opened.
    prevNextCount = button;
    StartRoutine(SelectButtonSleep(page));
}

void InputNameMenu::DeleteLastCharacter() {
    if (inputText.empty()) return;
    DropLastCharacter(inputText);
    ShowInputText(inputText);
}

// Start and PrevNextCount call this directly with a page button's id and ignore the returned
// sound, so opening a page has the same effect by button, by key and at the start.
MenuSe InputNameMenu::OnDecide(int32_t arg) {
    if (exited) return MenuSe::None;
    switch (arg) {
        case returnButtonID:
            Util::Log(kLeaving);
            Exit();
            return MenuSe::Cancel;
        case startButtonID:
            return Confirm();
        case 1:
        case 2:
        case 3:
            ShowSelectPage(arg);
            return MenuSe::Decide;
        case 4:
            OpenDialog(true);
            return MenuSe::Confirm;
        case 5:
            DeleteLastCharacter();
            return MenuSe::Cursor;
        default:
            break;
    }
    const int k = arg - firstInputButtonID;
    // k is the cell's index on the current page. IsBlank also turns away an index that has no
    // cell, which guards the lookup below.
    if (arg < firstInputButtonID || IsBlank(k)) return MenuSe::Decide;
    const int page = currentNameDataID;
    const std::string_view word = inputNameData->word[page][k];
    Util::Log("nameDataID: " + std::to_string(page) + " word: " + std::string(word));
    if (page == 0) {
        openHiragana = true;
        // Remembers the index cell before the grid is rebuilt, so that OnCancel can select it
        // again on the way back.
        currentInputButtonID = k;
        ShowInputNameData(inputNameData->show[0][k]);
        SelectCell(0);
        return MenuSe::Input;
    }
    inputText += word;
    // The word is added first and the result cut back to textLimit characters. On a full name a
    // further character therefore changes nothing, and a word of two characters with room for one
    // would keep its first.
    if (CharacterCount(inputText) > textLimit) {
        inputText.resize(FirstCharacters(inputText, textLimit).size());
    }
    ShowInputText(inputText);
    return MenuSe::Cursor;
}

MenuSe InputNameMenu::OnCancel(int32_t arg) {
    if (exited) return MenuSe::None;
    // From a page opened through the index, cancel on a cell goes back to the index and to the
    // cell that opened the page. In other cases it leaves the screen, if the return button is
    // there.
    if (arg >= firstInputButtonID && openHiragana) {
        ShowInputNameData(0);
        StartRoutine(SelectButtonSleep(0));
        // The index page has to be rebuilt before this, since the stored number is a position on
        // that page.
        SelectCell(currentInputButtonID);
        openHiragana = false;
        return MenuSe::Input;
    }
    // SetFromGameStartMenu shows the return button for the episode selection and hides it for the
    // story. While it is hidden, cancel does not close the screen, so a story player has to
    // confirm a name.
    if (returnButton && returnButton->Owner()->ActiveInHierarchy()) {
        Util::Log(kLeaving);
        Exit();
    }
    return MenuSe::Cancel;
}

// Refreshes the links that depend on the cells now shown and remembers the selected button, which
// GetDialogResult selects again after a refused confirmation.
MenuSe InputNameMenu::OnChoice(int32_t arg) {
    if (exited) return MenuSe::None;
    if (arg == returnButtonID) {
        if (returnButton) {
            platform::Navigation nav = returnButton->GetNavigation();
            nav.mode = platform::Navigation::Mode::Explicit;
            // Each page brings new cells, so a link made for an earlier page would point at a
            // destroyed one. A blank first cell makes both links null.
            platform::Selectable* first = inputButtons.empty() ? nullptr : inputButtons[0];
            nav.selectOnDown = first;
            nav.selectOnRight = first;
            returnButton->SetNavigation(nav);
        }
        selectedButton = returnButton;
    } else if (arg == startButtonID) {
        selectedButton = startButton;
    } else if (arg >= firstSelectButtonID && arg < firstSelectButtonID + selectButtonCount) {
        const int index = arg - firstSelectButtonID;
        serchInputButton(index);
        if (index < static_cast<int>(selectButtons.size())) selectedButton = selectButtons[index];
    } else if (arg >= firstInputButtonID) {
        const int k = arg - firstInputButtonID;
        // An id without a cell on the current page leaves selectedButton as it was.
        if (k >= static_cast<int>(inputButtons.size())) return MenuSe::None;
        platform::Selectable* cell = inputButtons[k];
        // Scrolling can move the cell, so it comes before serchSelectButton compares heights
        // below.
        ScrollIntoView(cell);
        if (cell) {
            const int n = static_cast<int>(inputButtons.size());
            const bool lastColumn = k % kColumns == kLastColumn;
            // True if no cell follows within reach on the right. Cell 5 with 6 and 7 blank meets
            // the first test; cell 9 with 10 blank meets the second, as 11 already starts the next
            // row. With only 6 blank, cell 5 keeps its link to 7 from SetCellNavigation.
            const bool gapToTheRight = IsBlank(k + 1) && k + 2 < n &&
                                       (IsBlank(k + 2) || (k + 1) % kColumns == kLastColumn);
            if (lastColumn || gapToTheRight) {
                platform::Navigation nav = cell->GetNavigation();
                nav.mode = platform::Navigation::Mode::Explicit;
                // From the right edge of the grid the selection goes on to the select button
                // nearest in height.
                nav.selectOnRight = serchSelectButton(selectButtons, cell);
                cell->SetNavigation(nav);
            }
        }
        selectedButton = cell;
    }
    return MenuSe::None;
}

void InputNameMenu::ShowInputText(std::string_view text) {
    // Cuts the text for display only; the caller's string keeps its length.
    const std::string_view shown = FirstCharacters(text, textLimit);
    const size_t length = CharacterCount(shown);
    for (size_t i = 0; i < showTexts.size(); ++i) {
        if (platform::Text* t = FirstChildText(showTexts[i])) {
            t->SetText(std::string(CharacterAt(shown, i)));
        }
        if (auto* image = showTexts[i]->GetComponent<platform::Image>()) {
            image->SetColor(slotPlainColor);
        }
    }
    // The highlight marks the slot that the next character goes into, and on a full name it stays
    // on the last slot. With a limit of 6, two characters would highlight index 2 and six
    // characters index 5.
    const size_t highlighted = std::min<size_t>(length, textLimit - 1);
    if (highlighted < showTexts.size()) {
        if (auto* image = showTexts[highlighted]->GetComponent<platform::Image>()) {
            image->SetColor(slotHighlightColor);
        }
    }
    Trace("text " + std::string(shown));
}

void InputNameMenu::ShowInputNameData(int nameDataID) {
    // A page number out of range leaves the current page and its cells in place.
    if (nameDataID < 0 || nameDataID >= InputNameData::PageCount || !inputButtonParent) return;
    currentNameDataID = nameDataID;
    platform::SceneObject* parent = inputButtonParent->Owner();
    // The old cells go at the end of the frame; switched off now, the grid lays out the new ones
    // alone.
    for (platform::SceneObject* child : parent->Children()) {
        child->SetActive(false);
        platform::SceneObject::Destroy(child);
    }
    inputCells.clear();
    inputButtons.clear();

    const std::vector<int>& show = inputNameData->show[nameDataID];
    const std::vector<std::string_view>& word = inputNameData->word[nameDataID];
    inputCells.reserve(show.size());
    inputButtons.reserve(show.size());
    for (size_t k = 0; k < show.size(); ++k) {
        platform::SceneObject* cell = inputButtonPrefab.Instantiate(parent);
        // The lists then end early, which is why later checks go by the size of inputButtons and
        // not by the page's length.
        if (!cell) break;
        auto* button = cell->GetComponent<platform::Selectable>();
        platform::Text* text = FirstChildText(cell);
        if (show[k] == InputNameData::_) {
            // Keeps its place in the grid, but can be neither seen nor selected.
            if (auto* handler = cell->GetComponent<UiSelectHandler>()) {
                platform::Component::Destroy(handler);
            }
            if (button) platform::Component::Destroy(button);
            if (auto* image = cell->GetComponent<platform::Image>()) {
                platform::Component::Destroy(image);
            }
            if (text) text->Owner()->SetActive(false);
            button = nullptr;
        } else {
            UiSelectHandler::ListenAdding(button, this, firstInputButtonID + static_cast<int>(k),
                                          true);
            if (text) text->SetText(std::string(word[k]));
        }
        inputCells.push_back(cell);
        // Blanks are pushed as null rather than skipped, so an index still gives the place in the
        // grid: cell 24 is in row 24 / 11 = 2 and column 24 % 11 = 2.
        inputButtons.push_back(button);
    }
    // Needs a pass of its own, since a cell's links also reach cells that come after it in the
    // list.
    for (size_t i = 0; i < inputButtons.size(); ++i) {
        if (inputButtons[i]) SetCellNavigation(static_cast<int>(i));
    }
    // The cells' places are needed at once, as the first selection scrolls by them: the scroll
    // view lays its content out before it moves it.
    if (scroll) {
        scroll->SetVerticalNormalizedPosition(1);
    } else if (auto* content = platform::RectTransform::Of(parent)) {
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    }
    Trace("page " + std::to_string(nameDataID));
}

// An index outside the page counts as blank, so the navigation code can probe neighbours past the
// edges without reading out of range.
bool InputNameMenu::IsBlank(int k) const {
    return k < 0 || k >= static_cast<int>(inputButtons.size()) || inputButtons[k] == nullptr;
}

void InputNameMenu::SetCellNavigation(int i) {
    platform::Selectable* cell = inputButtons[i];
    const int n = static_cast<int>(inputButtons.size());
    const int rows = n / kColumns;
    const int r = i / kColumns;
    const int c = i % kColumns;
    // A link onto a blank cell leads nowhere.
    auto at = [&](int k) -> platform::Selectable* {
        return IsBlank(k) ? nullptr : inputButtons[k];
    };

    platform::Navigation nav = cell->GetNavigation();
    nav.mode = platform::Navigation::Mode::Explicit;
    if (c < kLastColumn) {
        // Steps over one blank cell. The row test below keeps the link in its row: from cell 31
        // with 32 blank, j is 33, which belongs to the next row, and the link stays as the cell
        // had it.
        const int j = IsBlank(i + 1) ? i + 2 : i + 1;
        if (j / kColumns == r && j < n) nav.selectOnRight = at(j);
    }
    if (c > 0) {
        const int j = IsBlank(i - 1) ? i - 2 : i - 1;
        if (j >= 0) nav.selectOnLeft = at(j);
    }
    if (r >= 1) {
        // Looks up to three rows up and steps over blanks: cell 35 tries 24, then 13, then 2. If
        // the last of these is blank too, the link becomes null.
        if (!IsBlank(i - kColumns)) {
            nav.selectOnUp = at(i - kColumns);
        } else if (i - 2 * kColumns < 0) {
            nav.selectOnUp = nullptr;
        } else if (!IsBlank(i - 2 * kColumns)) {
            nav.selectOnUp = at(i - 2 * kColumns);
        } else if (i - 3 * kColumns >= 0) {
            nav.selectOnUp = at(i - 3 * kColumns);
        }
    } else {
        // From the top row, up wraps to the lowest cell of the same column. In a column with no
        // other cell the search ends at the cell itself.
        for (int row = rows - 1; row >= 0; --row) {
            if (!IsBlank(row * kColumns + c)) {
                nav.selectOnUp = at(row * kColumns + c);
                break;
            }
        }
    }
    if (r < rows - 1) {
        // The same search as for up, with the end of the list as its limit.
        if (!IsBlank(i + kColumns)) {
            nav.selectOnDown = at(i + kColumns);
        } else if (i + 2 * kColumns >= n) {
            nav.selectOnDown = nullptr;
        } else if (!IsBlank(i + 2 * kColumns)) {
            nav.selectOnDown = at(i + 2 * kColumns);
        } else if (i + 3 * kColumns < n) {
            nav.selectOnDown = at(i + 3 * kColumns);
        }
    }
    // Stays true in the last row, where the loop has nothing to test, as well as above a run of
    // blanks that reaches the bottom.
    bool nothingBelow = true;
    for (int k = i + kColumns; k < n; k += kColumns)
        nothingBelow = nothingBelow && IsBlank(k);
    // Replaces the down link chosen above with one to the top of the column and leaves the other
    // three as they are.
    if (nothingBelow) nav = BottomToTopNavigation(i, nav, missing);
    cell->SetNavigation(nav);
}

platform::Navigation InputNameMenu::BottomToTopNavigation(int index,
                                                          platform::Navigation navigation,
                                                          int missingMark) const {
    const int n = static_cast<int>(inputButtons.size());
    int top = missingMark;
    // Starts in the top row of the same column: for cell 46 that is 46 % 11 = 2, followed by 13.
    // missingMark has to be a number that is no cell index, or a found cell would be taken for an
    // empty column.
    for (int k = index % kColumns; k < n; k += kColumns) {
        if (!IsBlank(k)) {
            top = k;
            break;
        }
    }
    navigation.selectOnDown = top == missingMark ? nullptr : inputButtons[top];
    return navigation;
}

void InputNameMenu::ScrollIntoView(const platform::Selectable* cell) {
    if (!scroll || inputCells.empty()) return;
    platform::RectTransform* content = scroll->Content();
    platform::RectTransform* viewport = scroll->Viewport();
    if (!content || !viewport) return;
    const float scrollable = content->GetRect().height - viewport->GetRect().height;
    // Content that barely exceeds the view is not scrolled, and the divisions by scrollable below
    // cannot meet a zero.
    if (scrollable <= 10) return;
    platform::SceneObject* object = cell ? cell->Owner() : nullptr;
    if (!object) return;
    auto* rect = platform::RectTransform::Of(object);
    if (!rect) return;
    const auto cellCorners = rect->GetWorldCorners();
    const auto viewCorners = viewport->GetWorldCorners();
    // World distances over the viewport's scale are distances in the content's own units, which
    // the scrollable height is counted in, whatever the screen's scale.
    const float scale = std::fabs(viewport->Owner()->LossyScale().y);
    if (scale <= 0) return;
    // The grid's gap serves as a margin around the cell. It is scaled to world units here because
    // the corners are in world units.
    const float spacing = inputButtonParent ? inputButtonParent->Spacing().y * scale : 0;
    const float cellBottom = cellCorners[0].y;
    const float cellTop = cellCorners[1].y;
    const float viewBottom = viewCorners[0].y;
    const float viewTop = viewCorners[1].y;
    float position = scroll->VerticalNormalizedPosition();
    // Position 1 is the top of the content, so a cell below the view lowers it. With scale 0.75
    // and 400 scrollable units, an overhang of 30 world units is 40 content units, and the
    // position falls by 0.1.
    if (cellBottom - spacing < viewBottom) {
        position -= (viewBottom - (cellBottom - spacing)) / scale / scrollable;
    }
    if (cellTop + spacing > viewTop) {
        position += (cellTop + spacing - viewTop) / scale / scrollable;
    }
    scroll->SetVerticalNormalizedPosition(position);
}

void InputNameMenu::ChangeButtonColor(platform::Selectable* button, bool selected) {
    if (!button) return;
    // Works on the button's whole colour block and puts it back, so the colours of its other
    // states are kept.
    platform::ColorBlock colors = button->Colors();
    colors.normalColor = selected ? selectOnColor : selectOffColor;
    button->SetColors(colors);
}

// Links a select button's left side to the nearest cell of the current page. The distance is taken
// from the positions at the time of the call, so the link has to be made again after a page change
// or a scroll.
void InputNameMenu::serchInputButton(int index) {
    if (index < 0 || index >= static_cast<int>(selectButtons.size())) return;
    platform::Selectable* button = selectButtons[index].Get();
    if (!button) return;
    const platform::Vector3 from = button->Owner()->Position();
    platform::Selectable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (platform::Selectable* cell : inputButtons) {
        if (!cell) continue;
        const platform::Vector3 at = cell->Owner()->Position();
        const float dx = at.x - from.x;
        const float dy = at.y - from.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Of two equally near cells the later one wins.
        if (d <= best) {
            best = d;
            nearest = cell;
        }
    }
    platform::Navigation nav = button->GetNavigation();
    nav.mode = platform::Navigation::Mode::Explicit;
    // On a page without cells this is null, which also removes a link to an earlier page.
    nav.selectOnLeft = nearest;
    button->SetNavigation(nav);
}

platform::Selectable* InputNameMenu::serchSelectButton(
    std::span<const platform::Ref<platform::Selectable>> buttons,
    const platform::Selectable* nowButton) {
    if (!nowButton) return nullptr;
    const float y = nowButton->Owner()->Position().y;
    platform::Selectable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& ref : buttons) {
        platform::Selectable* b = ref.Get();
        if (!b) continue;
        // Compares heights only, so the column of the cell does not matter; on a tie the later
        // button wins.
        const float d = std::fabs(b->Owner()->Position().y - y);
        if (d <= best) {
            best = d;
            nearest = b;
        }
    }
    return nearest;
}

void InputNameMenu::PrevNextCount(int val) {
    prevNextCount += val;
    // The count does not wrap. From 1 a step back gives 0, no page is opened, and the clamp below
    // restores 1; from 3 a step on gives 4 and goes back to 3.
    if (prevNextCount >= 1 && prevNextCount <= 3) {
        OnDecide(prevNextCount);
        SelectCell(0);
    }
    prevNextCount = std::clamp(prevNextCount, 1, 3);
}

void InputNameMenu::SelectCell(int k) {
    if (k < 0 || k >= static_cast<int>(inputButtons.size())) return;
    // A blank cell is passed over, and the selection stays where it was.
    if (platform::Selectable* cell = inputButtons[k]) cell->Select();
}

void InputNameMenu::GetDialogResult(bool defaultButton, bool yesNo) {
    // Cleared before the early return and for either answer, as the dialog is going in any case.
    showDialog = false;
    if (exited) return;
    Trace(std::string("dialog ") + (yesNo ? "yes" : "no"));
    platform::Selectable* reset = selectButtons.size() > 3 ? selectButtons[3].Get() : nullptr;
    if (!defaultButton && yesNo) {
        // Stored before Exit, which writes the save data and traces the stored name.
        GlobalData::SetPlayerName(inputText);
        Util::Log(kLeaving);
        Exit();
    } else if (defaultButton) {
        if (yesNo) {
            // Resets only the text being edited; the stored name changes when the player confirms.
            inputText = defaultName;
            ShowInputText(inputText);
        }
        // After the reset question the selection returns to the button that follows the three page
        // buttons, whatever the answer.
        if (reset) reset->Select();
    } else if (platform::Selectable* last = selectedButton.Get()) {
        // The dialog's buttons report to the dialog, so selectedButton still names the one last
        // selected on this screen.
        last->Select();
    }
}

void InputNameMenu::Exit() {
    if (exited) return;
    // Once only: a second confirm or cancel before the scene has gone would store again and
    // resume the story (or show the selection) twice.
    exited = true;
    // Clears the registration only if it is still this menu's own, so that another menu's entry
    // survives.
    if (Global::instance && Global::InputNameMenu() == this) Global::SetInputNameMenu(nullptr);
    GlobalData::WriteSaveData();
    // The unload is asynchronous, so this object can still receive input for a while; the exited
    // checks in the handlers cover that time.
    Owner()->GetWorld().Scenes().UnloadAsync(IInputNameMenu::SceneName);
    Trace("exit " + GlobalData::PlayerName() + (fromGameStartMenu ? " gamestart" : " story"));
    if (IInputNameMenuListener* next = listener.Get()) {
        if (fromGameStartMenu) {
            next->OnInputNameMenuReturnToGameStart();
        } else {
            next->OnInputNameMenuClosed();
        }
    }
}

platform::Routine InputNameMenu::SelectButtonSleep(int index) {
    // serchInputButton measures where the cells stand, so the new page gets two frames to settle
    // first. After two quick page changes both routines run, and each links its own button to the
    // cells shown by then.
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    // The player may have left the screen during the wait.
    if (exited) co_return;
    if (returnButton) returnButton->Owner()->SetActive(fromGameStartMenu);
    serchInputButton(index);
}
