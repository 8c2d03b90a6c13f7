// The name entry screen from its scene file, opened by the story's name-input command and
// driven through the menu input as the player drives it.

#include "nameentry/InputNameMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/Global.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "input/MyInput.h"
#include "menus/host/MenuManager.h"
#include "nameentry/InputNameData.h"
#include "nameentry/InputNameDialog.h"
#include "platform/assets/AssetPaths.h"
#include "platform/assets/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "support/MenuInput.h"
#include "support/StoryWorld.h"

namespace {

using platform::Key;

constexpr const char* kStory = R"(
*scene_00-01
nameinput
"（名前）です。"
jump end
========
*end
)";

// Frames until the opening fade has handed input to the menu context.
constexpr int kOpening = 20;

class InputNameMenuTest : public ::testing::Test {
protected:
    void SetUp() override { events = testsupport::MenuInput::MakeEventSystem(); }

    // Opens the screen through the story with the stored name, and waits for its input.
    void Open(const std::string& stored = "オルレン") {
        story.MakeScene();
        ASSERT_TRUE(platform::SceneLoader::RegisterScene(
            story.world, platform::AssetPaths::Scenes() + "/InputNameScene.json"));
        GlobalData::SetPlayerName(stored);
        story.Start();
        story.Step(kOpening);
        menu = dynamic_cast<InputNameMenu*>(Global::InputNameMenu());
        ASSERT_NE(menu, nullptr);
    }
    void Press(Key key) {
        story.Tap(key);
        story.Step();
    }
    void Press(std::initializer_list<Key> keys) {
        for (Key k : keys)
            Press(k);
    }
    int Count(const std::string& event) const {
        const auto e = story.Events();
        return static_cast<int>(std::count(e.begin(), e.end(), event));
    }
    int Sounds(const char* se) const { return Count(std::string("se ") + se); }
    platform::SceneObject* Selected() const { return events->CurrentSelectedGameObject(); }
    // Index of the selected grid cell, or -1.
    int SelectedCell() const {
        const auto& cells = menu->InputCells();
        const auto it = std::find(cells.begin(), cells.end(), Selected());
        return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
    }
    int SelectedSelectButton() const {
        for (size_t i = 0; i < menu->selectButtons.size(); ++i)
            if (menu->selectButtons[i]->Owner() == Selected()) return static_cast<int>(i);
        return -1;
    }
    InputNameDialog* Dialog() const {
        return menu->DialogParent->GetComponentInChildren<InputNameDialog>();
    }
    std::string SlotText(int i) const {
        return menu->ShowTexts()[i]->GetChild(0)->GetComponent<platform::Text>()->GetText();
    }
    float SlotAlpha(int i) const {
        return menu->ShowTexts()[i]->GetComponent<platform::Image>()->GetColor().a;
    }

    testsupport::StoryWorld story{kStory};
    platform::EventSystem* events = nullptr;
    InputNameMenu* menu = nullptr;
};

}  // namespace

TEST_F(InputNameMenuTest, OpensOnTheKanaIndexWithTheStoredNameAndWaitsForIt) {
    Open();
    EXPECT_TRUE(story.Traced("nameinput オルレン"));
    EXPECT_EQ(menu->CurrentNameDataID(), 0);
    EXPECT_EQ(menu->InputButtons().size(), 66u);
    EXPECT_EQ(SelectedCell(), 0);
    EXPECT_FALSE(menu->operationExplanation->ActiveSelf());
    // Opened by the script: no return button, and Cancel on the index only plays its sound.
    EXPECT_FALSE(menu->returnButton->Owner()->ActiveSelf());
    Press(Key::Escape);
    EXPECT_FALSE(menu->Exited());
    EXPECT_EQ(Sounds("Cancel"), 1);
    EXPECT_FALSE(story.Traced("message"));
    // The first page is shown without a sound.
    EXPECT_EQ(Sounds("Decide"), 0);
    // Select button 1 carries the mark of the page chosen with these buttons.
    EXPECT_FLOAT_EQ(menu->selectButtons[0]->Colors().normalColor.a, 92.0f / 255.0f);
    EXPECT_FLOAT_EQ(menu->selectButtons[1]->Colors().normalColor.a, 0.0f);
}

TEST_F(InputNameMenuTest, SlotsShowTheNameAndMarkWhereTheNextCharacterGoes) {
    Open();
    struct Case {
        std::string name;
        std::vector<std::string> slots;
        int highlighted;
    };
    const std::vector<Case> cases{
        {"ハルカ", {"ハ", "ル", "カ", "", ""}, 3},
        {"あいうえお", {"あ", "い", "う", "え", "お"}, 4},
        {"", {"", "", "", "", ""}, 0},
        // Longer names show their first five characters; a character of two UTF-16 units
        // counts as one and is never cut.
        {"あいうえおか", {"あ", "い", "う", "え", "お"}, 4},
        {"😀あいうえお", {"😀", "あ", "い", "う", "え"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu->ShowInputText(c.name);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(SlotText(i), c.slots[i]) << i;
            EXPECT_FLOAT_EQ(SlotAlpha(i), i == c.highlighted ? 92.0f / 255.0f : 0.0f) << i;
        }
    }
}

TEST_F(InputNameMenuTest, AStoredNameOfWideCharactersIsDeletedWholeCharacterByCharacter) {
    Open("あ😀");
    Press(Key::End);  // Log deletes
    EXPECT_EQ(menu->InputText(), "あ");
    Press({Key::End, Key::End});
    EXPECT_EQ(menu->InputText(), "");
    // Deleting from an empty name still plays the cursor sound.
    EXPECT_EQ(Sounds("Cursor"), 3);
    // An empty name cannot be confirmed.
    Press(Key::F1);
    EXPECT_EQ(Sounds("NG"), 1);
    EXPECT_FALSE(menu->ShowingDialog());
    EXPECT_FALSE(menu->Exited());
}

TEST_F(InputNameMenuTest, AnEmptyStoredNameStartsFromTheDefaultName) {
    Open("");
    EXPECT_EQ(menu->InputText(), "オルレン");
}

TEST_F(InputNameMenuTest, IndexCellsOpenTheirPageAndCharactersAppendUpToTheLimit) {
    Open();
    Press({Key::Down, Key::Return});  // か
    EXPECT_EQ(menu->CurrentNameDataID(), 8);
    EXPECT_TRUE(menu->OpenHiragana());
    EXPECT_EQ(menu->CurrentInputButtonID(), 11);
    EXPECT_EQ(Sounds("Input"), 1);
    EXPECT_EQ(SelectedCell(), 0);
    Press(Key::Return);
    EXPECT_EQ(menu->InputText(), "オルレンか");
    Press({Key::Right, Key::Return});
    // At the limit the name stays as it is, and the answer is still the cursor sound.
    EXPECT_EQ(menu->InputText(), "オルレンか");
    EXPECT_EQ(Sounds("Cursor"), 2);
    EXPECT_EQ(Sounds("NG"), 0);
    // Cancel on a kana page goes back to the index, onto the cell that opened it.
    Press(Key::Escape);
    EXPECT_EQ(menu->CurrentNameDataID(), 0);
    EXPECT_FALSE(menu->OpenHiragana());
    EXPECT_EQ(SelectedCell(), 11);
    EXPECT_EQ(Sounds("Input"), 2);
    EXPECT_FALSE(menu->Exited());
}

TEST_F(InputNameMenuTest, PrevAndNextStepThroughTheThreePagesAndStopAtTheEnds) {
    Open();
    Press(Key::PageUp);
    EXPECT_EQ(menu->CurrentNameDataID(), 0);
    EXPECT_EQ(menu->PrevNextCountValue(), 1);
    Press(Key::PageDown);
    EXPECT_EQ(menu->CurrentNameDataID(), 1);
    Press(Key::PageDown);
    EXPECT_EQ(menu->CurrentNameDataID(), 2);
    EXPECT_EQ(SelectedCell(), 0);
    EXPECT_FLOAT_EQ(menu->selectButtons[2]->Colors().normalColor.a, 92.0f / 255.0f);
    EXPECT_FLOAT_EQ(menu->selectButtons[0]->Colors().normalColor.a, 0.0f);
    Press(Key::PageDown);
    EXPECT_EQ(menu->CurrentNameDataID(), 2);
    EXPECT_EQ(menu->PrevNextCountValue(), 3);
    // None of the steps plays a sound.
    EXPECT_EQ(Sounds("Decide"), 0);
    // Cell 0 of the symbol page types the ideographic space.
    Press(Key::Return);
    EXPECT_EQ(menu->InputText(), "オルレン\u3000");
    // From a kana page the counter still holds 1: Next goes to the Latin page.
    Press({Key::PageUp, Key::PageUp});
    Press(Key::Return);  // あ
    EXPECT_EQ(menu->CurrentNameDataID(), 3);
    Press(Key::PageUp);
    EXPECT_EQ(menu->CurrentNameDataID(), 3);
    Press(Key::PageDown);
    EXPECT_EQ(menu->CurrentNameDataID(), 1);
}

TEST_F(InputNameMenuTest, KeysMoveThroughTheGridSkippingBlanksAndWrappingInColumns) {
    Open();
    Press(Key::Return);  // あ: 45 characters in five rows, the last row half full
    ASSERT_EQ(menu->CurrentNameDataID(), 3);
    ASSERT_EQ(menu->InputButtons().size(), 55u);
    struct Case {
        int from;
        Key key;
        int to;
    };
    const std::vector<Case> cases{
        {4, Key::Right, 6},                     // over the blank middle column
        {6, Key::Left, 4},   {6, Key::Up, 39},  // from the top row to the lowest cell of the column
        {39, Key::Down, 6},                     // below the lowest cell: back to the top
        {0, Key::Up, 44},    {44, Key::Down, 0},   // the last row wraps
        {12, Key::Left, 11}, {11, Key::Left, 11},  // column 0 has no left neighbour
        {12, Key::Up, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        menu->InputButtons()[c.from]->Select();
        story.Step();
        Press(c.key);
        EXPECT_EQ(SelectedCell(), c.to);
    }
}

TEST_F(InputNameMenuTest, RightAtTheEdgeOfTheCharactersReachesTheNearestSelectButton) {
    Open();
    Press(Key::Return);  // あ
    story.Step(3);
    // Before two blanks (cell 48 is the last character of the last row), and in the last column.
    for (int from : {48, 10}) {
        SCOPED_TRACE(from);
        platform::Selectable* cell = menu->InputButtons()[from];
        cell->Select();
        story.Step();
        Press(Key::Right);
        const int index = SelectedSelectButton();
        ASSERT_GE(index, 0);
        // It is the one nearest in height.
        const float y = cell->Owner()->Position().y;
        for (const auto& b : menu->selectButtons) {
            EXPECT_LE(std::fabs(menu->selectButtons[index]->Owner()->Position().y - y),
                      std::fabs(b->Owner()->Position().y - y));
        }
        // And Left goes back into the grid.
        Press(Key::Left);
        EXPECT_GE(SelectedCell(), 0);
    }
}

TEST_F(InputNameMenuTest, SelectingACellScrollsItIntoView) {
    Open();
    Press({Key::Down, Key::Down, Key::Right, Key::Return});  // し: 41 rows
    ASSERT_EQ(menu->CurrentNameDataID(), 14);
    auto* viewport = menu->scroll->Viewport();
    auto inView = [&](int k) {
        const auto cell = platform::RectTransform::Of(menu->InputCells()[k])->GetWorldCorners();
        const auto view = viewport->GetWorldCorners();
        return cell[0].y >= view[0].y - 0.5f && cell[1].y <= view[1].y + 0.5f;
    };
    EXPECT_FLOAT_EQ(menu->scroll->VerticalNormalizedPosition(), 1.0f);
    Press(Key::Up);  // to the lowest cell of column 0
    const int lowest = SelectedCell();
    EXPECT_EQ(lowest / 11, 40);
    EXPECT_TRUE(inView(lowest));
    EXPECT_LT(menu->scroll->VerticalNormalizedPosition(), 0.05f);
    // Half-way up, step by step: every selected cell stays in view.
    for (int i = 0; i < 20; ++i) {
        Press(Key::Up);
        ASSERT_TRUE(inView(SelectedCell())) << SelectedCell();
    }
    const float half = menu->scroll->VerticalNormalizedPosition();
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.7f);
    Press(Key::Down);
    EXPECT_FLOAT_EQ(menu->scroll->VerticalNormalizedPosition(), half);
}

TEST_F(InputNameMenuTest, AnUnchangedNameLeavesAtOnceAndTheStoryGoesOn) {
    Open();
    Press(Key::F1);
    // The screen has gone with its scene; its trace tells how it left.
    EXPECT_EQ(story.world.Scenes().Find(IInputNameMenu::SceneName), nullptr);
    EXPECT_TRUE(story.Traced("nameinput exit オルレン story"));
    EXPECT_FALSE(story.Traced("nameinput dialog"));
    EXPECT_EQ(Sounds("Decide"), 1);
    EXPECT_EQ(Global::InputNameMenu(), nullptr);
    EXPECT_NE(story.SavedFile("glb").find("\"playerName\":\"オルレン\""), std::string::npos);
    EXPECT_TRUE(story.Traced("message 1 オルレンです。"));
}

TEST_F(InputNameMenuTest, ANewNameIsStoredOnlyThroughTheConfirmDialog) {
    Open();
    Press({Key::End, Key::End});                                          // オル
    Press({Key::Down, Key::Down, Key::Right, Key::Return, Key::Return});  // し
    EXPECT_EQ(menu->InputText(), "オルし");
    Press(Key::F1);
    ASSERT_TRUE(menu->ShowingDialog());
    EXPECT_EQ(Sounds("Confirm"), 1);
    story.Step();
    InputNameDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->DefaultButton());
    EXPECT_EQ(dialog->summaryText->GetText(), "名前：オルし\nこれでよろしいですか？");
    EXPECT_EQ(Selected(), dialog->noButton->Owner());
    // The shortcuts sleep while it is open.
    Press(Key::End);
    EXPECT_EQ(menu->InputText(), "オルし");
    // No: back to the cell selected last, nothing stored.
    Press(Key::Return);
    EXPECT_FALSE(menu->ShowingDialog());
    EXPECT_EQ(Sounds("Cancel"), 1);
    EXPECT_EQ(SelectedCell(), 0);
    EXPECT_EQ(GlobalData::PlayerName(), "オルレン");
    // Yes stores it, and the story's next message names her so.
    Press(Key::F1);
    story.Step();
    Press({Key::Left, Key::Return});
    EXPECT_TRUE(story.Traced("nameinput exit オルし story"));
    EXPECT_EQ(GlobalData::PlayerName(), "オルし");
    EXPECT_NE(story.SavedFile("glb").find("\"playerName\":\"オルし\""), std::string::npos);
    story.Step(2);
    EXPECT_TRUE(story.Traced("message 1 オルしです。"));
}

TEST_F(InputNameMenuTest, ResetAsksFirstAndStoresNothingByItself) {
    Open("ハルカ");
    menu->OnDecide(4);
    story.Step();
    InputNameDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->summaryText->GetText(), "名前を「オルレン」に戻します。\nよろしいですか？");
    // No keeps the name; the reset button is selected again.
    Press(Key::Return);
    EXPECT_EQ(menu->InputText(), "ハルカ");
    EXPECT_EQ(SelectedSelectButton(), 3);
    // Yes puts the default name in, and cancelling the confirm dialog keeps the stored one.
    Press(Key::Return);
    story.Step();
    Press({Key::Left, Key::Return});
    EXPECT_EQ(menu->InputText(), "オルレン");
    EXPECT_EQ(SelectedSelectButton(), 3);
    EXPECT_EQ(GlobalData::PlayerName(), "ハルカ");
    Press(Key::F1);
    story.Step();
    Press(Key::Escape);
    EXPECT_FALSE(menu->ShowingDialog());
    EXPECT_FALSE(menu->Exited());
    EXPECT_EQ(GlobalData::PlayerName(), "ハルカ");
}

TEST_F(InputNameMenuTest, TheScreenIsLeftOnceHoweverOftenItIsConfirmed) {
    Open();
    // Confirm, Load and Cancel in the frames before the scene has gone.
    menu->OnDecide(InputNameMenu::startButtonID);
    EXPECT_EQ(menu->OnDecide(InputNameMenu::startButtonID), MenuSe::None);
    EXPECT_EQ(menu->OnCancel(InputNameMenu::firstInputButtonID), MenuSe::None);
    menu->Exit();
    story.Step();
    EXPECT_EQ(Count("nameinput exit オルレン story"), 1);
    EXPECT_EQ(story.FrameOf("message 2"), -1);
    story.Step(3);
    EXPECT_EQ(story.world.Scenes().Find(IInputNameMenu::SceneName), nullptr);
}

// Opened from the episode selection, which loads the scene and, a frame or more later, marks the
// screen and closes its own menu while the screen is still fading in: the fade still hands the
// screen its input when it ends.
TEST_F(InputNameMenuTest, FromTheEpisodeSelectionItShowsReturnAndGoesBackThere) {
    story.MakeScene();
    ASSERT_TRUE(platform::SceneLoader::RegisterScene(
        story.world, platform::AssetPaths::Scenes() + "/InputNameScene.json"));
    struct Case {
        const char* name;
        int markAfter;  // frames after the load
        bool cancel;    // leave by Cancel, else by a new name and Yes
    };
    for (const Case c : {Case{"marked before the pages' wait", 1, true},
                         Case{"marked after the pages' wait", 6, false}}) {
        SCOPED_TRACE(c.name);
        story.trace.clear();
        story.world.Scenes().LoadAdditiveAsync(IInputNameMenu::SceneName);
        story.Step(c.markAfter);
        menu = dynamic_cast<InputNameMenu*>(Global::InputNameMenu());
        ASSERT_NE(menu, nullptr);
        menu->SetFromGameStartMenu(true);
        MenuManager::DismissAllMenu();
        EXPECT_TRUE(menu->returnButton->Owner()->ActiveSelf());
        story.Step(kOpening);
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
        EXPECT_TRUE(menu->returnButton->Owner()->ActiveSelf());
        if (c.cancel) {
            Press(Key::Escape);
        } else {
            Press(Key::PageDown);
            Press(Key::Return);  // Ａ
            Press(Key::F1);
            story.Step();
            Press({Key::Left, Key::Return});
        }
        EXPECT_TRUE(story.Traced("nameinput exit"));
        EXPECT_TRUE(story.Traced("menu ShowGameStartMenu 10"));
        EXPECT_FALSE(story.Traced("message"));
        story.Step(3);
        EXPECT_EQ(story.world.Scenes().Find(IInputNameMenu::SceneName), nullptr);
    }
    EXPECT_EQ(GlobalData::PlayerName(), "オルレンＡ");
}
