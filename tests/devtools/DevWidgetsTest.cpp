/*
 * Checks the development widgets through what they leave behind: texts on components, log lines,
 * saved records and the loaded scenes. Widget tests build a few scene objects in a world of their
 * own, link them to the component by hand and step the world so that the component starts and
 * updates. Pure helpers such as the flag columns and the label grouping are called directly,
 * without a world. Tests that touch story records register a StoryState first, because the widgets
 * reach those records through class-wide access.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "content/ValueStorage.h"
#include "content/startup/EntryPoint.h"
#include "content/startup/StoryState.h"
#include "devtools/DevtoolsComponents.h"
#include "devtools/widgets/DebugFlagList.h"
#include "devtools/widgets/DebugText.h"
#include "devtools/widgets/EntryPointDebug.h"
#include "devtools/widgets/ProgressDebug.h"
#include "devtools/widgets/TEST.h"
#include "devtools/widgets/TriSmpDialog.h"
#include "platform/assets/SceneLoader.h"
#include "platform/assets/Template.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/io/StorageFolders.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using platform::SceneObject;

namespace {

// Each entry's value equals its position, so the text of a column shows which entries it took.
// Values(0) gives an empty storage.
ValueStorage Values(int n) {
    ValueStorage v;
    for (int i = 1; i <= n; ++i)
        v.Set("v" + std::to_string(i), i);
    return v;
}

// Counts line breaks, so a last line without one would not be counted.
int Lines(const std::string& s) {
    return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// The first column holds the header and 29 entries, which makes 30 lines; the second has no header
// and holds 29. Two columns therefore take 58 entries, and the 59th is left out without an error.
TEST(DebugFlagList, ColumnsTake29EntriesAndDropWhatDoesNotFit) {
    std::vector<std::string> cols;
    const std::string header = std::string(DebugFlagList::Header) + "\n";
    // An empty storage still yields both columns, the first with its header. The same vector is
    // passed to the later calls too, so Columns has to replace what it finds there.
    DebugFlagList::Columns(Values(0), 2, cols);
    EXPECT_EQ(cols, (std::vector<std::string>{header, ""}));
    DebugFlagList::Columns(Values(29), 2, cols);
    EXPECT_EQ(Lines(cols[0]), 30);
    EXPECT_TRUE(cols[0].ends_with("v29：29\n"));
    EXPECT_EQ(cols[1], "");
    // One entry more than the first column takes: v30 opens the second column, with no header
    // above it.
    DebugFlagList::Columns(Values(30), 2, cols);
    EXPECT_EQ(cols[1], "v30：30\n");
    DebugFlagList::Columns(Values(59), 2, cols);
    EXPECT_EQ(Lines(cols[1]), 29);
    EXPECT_TRUE(cols[1].ends_with("v58：58\n"));
    EXPECT_EQ(cols[0].find("v59"), std::string::npos);
    EXPECT_EQ(cols[1].find("v59"), std::string::npos);
}

// The value 3 is stored before the first step, so the column still reading "old" after it shows
// that a hidden panel is not refreshed. OnShowFlagList works as a toggle, showing the panel on the
// first call and hiding it on the second.
TEST(DebugFlagList, RefreshesOnlyWhileItsPanelIsShown) {
    platform::World world;
    StoryState state;
    state.RegisterRecords({false, false});
    auto* list = SceneObject::Create("list")->AddComponent<DebugFlagList>();
    SceneObject* panel = SceneObject::Create("panel");
    panel->SetActive(false);
    auto* column = SceneObject::Create("col", panel)->AddComponent<platform::Text>();
    column->SetText("old");
    list->debugList = panel;
    list->debugListTexts = {column};
    PlayingData::CurrentState().valueStorage.Set("route", 3);
    world.Step();
    EXPECT_EQ(column->GetText(), "old");
    list->OnShowFlagList();
    world.Step();
    EXPECT_EQ(column->GetText(), std::string(DebugFlagList::Header) + "\nroute：3\n");
    // The new value arrives together with the hiding, so the column keeps the 3 from its last
    // refresh.
    PlayingData::CurrentState().valueStorage.Set("route", 4);
    list->OnShowFlagList();
    world.Step();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(column->GetText(), std::string(DebugFlagList::Header) + "\nroute：3\n");
}

// The counter stops at zero: three downs from 2 give 1, 0 and 0, and one up then gives 1. Its text
// follows at the next step, while the log text changes within SetText itself.
TEST(DebugText, CounterStartsAtTwoAndTheLogEmptiesAtTwentyLines) {
    platform::World world;
    DebugText::SetText("before any start");  // no log yet: nothing happens, nothing breaks
    auto* d = SceneObject::Create("debug")->AddComponent<DebugText>();
    d->obj = SceneObject::Create("log")->AddComponent<platform::Text>();
    d->numtext = SceneObject::Create("num")->AddComponent<platform::Text>();
    // Until this step SetText has no log to write to. The text sent before it is dropped, not
    // queued, or the count of 20 lines below would come out higher.
    world.Step();
    EXPECT_EQ(d->numtext->GetText(), "2");
    d->OnDown();
    d->OnDown();
    d->OnDown();
    EXPECT_EQ(DebugText::Value(), 0);
    d->OnUp();
    world.Step();
    EXPECT_EQ(d->numtext->GetText(), "1");

    // Nineteen lines leave 19 breaks, so the next text is still appended and makes 20. The one
    // after it finds 20 breaks and replaces the whole log.
    for (int i = 0; i < 19; ++i)
        DebugText::SetText("line " + std::to_string(i));
    DebugText::SetText("twentieth");  // 19 breaks before it: appended
    EXPECT_EQ(Lines(d->obj->GetText()), 20);
    DebugText::SetText("fresh");
    EXPECT_EQ(d->obj->GetText(), "fresh\n");
}

// The dialog is created from the prefab by the first step, so the prefab has to be set before it.
// The option text passed in at the opening comes back in the report on the closing.
TEST(TriSmpDialog, LogsTheOpeningAndWhatClosedTheDialog) {
    platform::World world;
    testsupport::LogCapture log;
    auto* t = SceneObject::Create("test")->AddComponent<TriSmpDialog>();
    t->smpDialogPrefab = platform::Template::Load("SmpDialog");
    world.Step();
    SmpDialogController* d = t->Dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Option(), "オプション！");
    // Steps past ReportFrames with two frames to spare, so that the opening is in the log before
    // the dialog is closed.
    for (int i = 0; i < SmpDialogController::ReportFrames + 2; ++i)
        world.Step();
    EXPECT_TRUE(log.Contains("nameTag -> testTag"));
    d->OnNoButton();
    for (int i = 0; i < SmpDialogController::ReportFrames + 2; ++i)
        world.Step();
    EXPECT_TRUE(log.Contains("selected -> No, nameTag -> testTag, Option -> オプション！"));
    EXPECT_TRUE(log.Errors().empty());
}

// The pivot and the anchor both end at the top edge, y = 1, with x at the pivot's 0.25. The
// horizontal position of 40 is kept, while the vertical one is replaced.
TEST(TEST, PinsTheElementToItsParentsTopEdge) {
    platform::World world;
    SceneObject* parent = SceneObject::Create("parent");
    parent->AddComponent<platform::RectTransform>();
    SceneObject* child = SceneObject::Create("child", parent);
    auto* rect = child->AddComponent<platform::RectTransform>();
    rect->SetPivot({0.25f, 0.5f});
    rect->SetAnchoredPosition({40, -10});
    // TEST is also a GoogleTest macro, but one that expands only before an opening parenthesis;
    // here the qualified name reaches the component class.
    auto* pin = child->AddComponent<::TEST>();
    pin->rect = rect;
    world.Step();
    EXPECT_EQ(rect->Pivot(), platform::Vector2(0.25f, 1));
    EXPECT_EQ(rect->AnchorMin(), platform::Vector2(0.25f, 1));
    EXPECT_EQ(rect->AnchoredPosition(), platform::Vector2(40, 463));
}

// At 60 frames a second the wait of two seconds is 120 frames. The scene is unchanged at frame 110
// and replaced by frame 130, and another 125 frames are enough for the next reload.
TEST(ScenesCheck, TheActiveSceneComesBackEveryWaitTime) {
    platform::World world;
    DevtoolsComponents::Register();
    platform::SceneLoader::RegisterScene(
        world, std::string(ADV_SOURCE_DIR) + "/data/scenes/dev/Reloader.json", "dev/Reloader");
    platform::Scene* first = world.Scenes().LoadSingle("dev/Reloader");
    ASSERT_NE(first, nullptr);
    // Kept as a number, so that the later comparison does not touch a scene that has been
    // replaced.
    const int handle = first->Handle();
    world.StepFrames(110);  // under two seconds
    EXPECT_EQ(world.Scenes().Active()->Handle(), handle);
    world.StepFrames(20);
    platform::Scene* second = world.Scenes().Active();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Handle(), handle);
    EXPECT_EQ(second->Name(), "dev/Reloader");
    // A reload has to replace the scene; one that merely added a copy would leave two of this name
    // loaded.
    int copies = 0;
    for (const platform::Scene* s : world.Scenes().Loaded())
        copies += s->Name() == "dev/Reloader";
    EXPECT_EQ(copies, 1);
    EXPECT_NE(second->FindRoot("Reloader"), nullptr);
    const int secondHandle = second->Handle();
    world.StepFrames(125);
    EXPECT_NE(world.Scenes().Active()->Handle(), secondHandle);
}

// ---- progress tools and the label panel --------------------------------------------------------

class ProgressTools : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the folder outlives the world and the state.
    testsupport::TempFolder saves;
    platform::World world;
    StoryState state;

    void SetUp() override {
        platform::StorageFolders::SetSaveRoot(saves.Path());
        state.RegisterRecords({false, false});
    }
    // Returns the whole saved file, or an empty string if it cannot be opened. An empty string
    // would pass a check that some text is absent, so the tests also look for a text that must be
    // there.
    std::string Saved() const {
        std::ifstream in(platform::StorageFolders::DocumentsPath() + "/glb");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ProgressTools, UnlockAllAndClearAllKeepTheNameAndTheReadTextAndSave) {
    state.glb.playerName = "ミナ";
    // The gap in the middle matters: an unlock that marked texts as read would fill it, and a
    // clear would empty the marks beside it.
    state.glb.alreadyRead = {true, false, true};
    // Closed beforehand, so that finding it open afterwards proves that unlock-all opened it.
    GlobalData::FirstStart().isOpen = false;
    ASSERT_TRUE(ProgressDebug::DebugAll());
    for (const Progress& p : GlobalData::Episode())
        EXPECT_TRUE(p.isOpen && p.complete && p.readed);
    EXPECT_TRUE(GlobalData::Photo()[143].isOpen);
    EXPECT_FALSE(GlobalData::Photo()[143].unread);
    EXPECT_TRUE(GlobalData::UnlockMusic().isOpen);
    EXPECT_EQ(GlobalData::Notice()[6], 1);
    EXPECT_TRUE(GlobalData::FirstStart().isOpen);
    EXPECT_TRUE(GlobalData::DifStill()[1] && GlobalData::MovieList()[32]);
    const std::string all = Saved();
    EXPECT_NE(all.find("\"complete\":true"), std::string::npos);
    EXPECT_EQ(all.find("\"complete\":false"), std::string::npos);

    // Set by hand because unlock-all has just run; clear-all is expected to close this entry
    // without touching its unread mark, whereas the archive entry ends up unread.
    GlobalData::Swimsuit()[0].unread = true;
    ASSERT_TRUE(ProgressDebug::DebugClr());
    EXPECT_TRUE(GlobalData::Episode()[0].isOpen);
    EXPECT_FALSE(GlobalData::Episode()[0].complete);
    EXPECT_FALSE(GlobalData::Episode()[1].isOpen);
    EXPECT_TRUE(GlobalData::Archive()[0].unread);
    EXPECT_FALSE(GlobalData::Swimsuit()[0].isOpen);
    EXPECT_TRUE(GlobalData::Swimsuit()[0].unread);  // left as it was
    EXPECT_EQ(GlobalData::Notice()[0], 0);
    EXPECT_TRUE(GlobalData::FirstStart().isOpen);  // clear-all leaves the first start alone
    EXPECT_EQ(state.glb.playerName, "ミナ");
    EXPECT_EQ(state.glb.alreadyRead, (std::vector<bool>{true, false, true}));
    EXPECT_NE(Saved().find("ミナ"), std::string::npos);
    EXPECT_EQ(Saved().find("\"complete\":true"), std::string::npos);
}

// A new group begins when the episode number differs from the one before, starting from 0. In the
// first list 01 differs at once, which leaves group 0 empty, and the label after the end mark is
// dropped.
TEST(EntryPointDebug, LabelsAreGroupedByTheirEpisodeNumberUpToTheEndMark) {
    using Groups = std::vector<std::vector<std::string>>;
    EXPECT_EQ(EntryPointDebug::GroupLabels(
                  {"scene_01-01", "scene_01-02", "scene_02-01", "========", "scene_03-01"}),
              (Groups{{}, {"scene_01-01", "scene_01-02"}, {"scene_02-01"}}));
    // Groups follow the order of the list, not the numbers: 05 comes second and the later 01 gets
    // a group of its own. Labels without a readable number stay in the current group.
    EXPECT_EQ(
        EntryPointDebug::GroupLabels({"start", "scene_00-01", "scene_00-02", "scene_05-01",
                                      "intermission", "scene_x-01", "scene_05-02", "scene_01-01"}),
        (Groups{{"start", "scene_00-01", "scene_00-02"},
                {"scene_05-01", "intermission", "scene_x-01", "scene_05-02"},
                {"scene_01-01"}}));
}

TEST_F(ProgressTools, TheLabelPanelIsBuiltAfreshEachTimeAndPicksTheStartLabel) {
    DevtoolsComponents::Register();
    AssetLoader::labelIDs = {"scene_01-01", "scene_01-02", "scene_02-01",
                             "========", "scene_03-01"};
    auto* entry = SceneObject::Create("entry")->AddComponent<EntryPoint>();
    SceneObject* panel = SceneObject::Create("panel");
    SceneObject* view = SceneObject::Create("view", panel);
    SceneObject* container = SceneObject::Create("content", view);
    // The panel starts hidden, so the first toggle of a round opens it and the second closes it.
    panel->SetActive(false);
    entry->sceneSelectPanel = panel;
    auto* tools = SceneObject::Create("tools")->AddComponent<EntryPointDebug>();
    tools->groupTemplate = platform::Template::Load("DevLabelGroup");
    tools->buttonTemplate = platform::Template::Load("DevButton");
    // No step has run yet, so the tools register themselves while the component is being added.
    // The entry object reaches them through this pointer.
    ASSERT_EQ(EntryPoint::debugTools.Get(), tools);

    for (int round = 0; round < 2; ++round) {
        entry->ToggleSceneSelectPanel();
        ASSERT_TRUE(panel->ActiveSelf());
        // Three groups again in the second round, not six. No step comes between the toggles, so
        // the old buttons have to leave the container at once, not at the end of a frame.
        ASSERT_EQ(container->ChildCount(), 3);
        EXPECT_EQ(container->Children()[0]->ChildCount(), 0);
        EXPECT_EQ(container->Children()[1]->ChildCount(), 2);
        SceneObject* button = container->Children()[2]->Children()[0];
        EXPECT_EQ(button->GetComponentInChildren<platform::Text>()->GetText(), "scene_02-01");
        button->GetComponentInChildren<platform::Button>()->OnClick().Invoke();
        // Label numbers count from 1: "scene_02-01" is at index 2 of the list, hence 3.
        EXPECT_EQ(entry->startSceneID, 3);
        entry->ToggleSceneSelectPanel();
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(container->ChildCount(), 0);
    }
    // An unknown label resets the choice to 0, a number that no label has.
    entry->OnClickLabelButton("no such label");
    EXPECT_EQ(entry->startSceneID, 0);
    // Unlock-all through the entry object goes to the tools.
    entry->DebugAll();
    EXPECT_TRUE(GlobalData::Episode()[28].isOpen);
    // The label list is class-wide and would otherwise carry over into the next test.
    AssetLoader::labelIDs.clear();
}

}  // namespace
