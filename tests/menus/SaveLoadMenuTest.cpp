// The save slots, the save menu and the load menu over a story: what a slot shows, the grid,
// where each screen's focus starts, saving into empty and used slots, a save that cannot be
// written, and loading a slot back into the story.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "GameMenuFixture.h"
#include "content/AssetLoader.h"
#include "content/GlobalData.h"
#include "content/PlayingData.h"
#include "content/SaveDataScreenShot.h"
#include "menus/gamemenu/GameMenu.h"
#include "menus/saveload/LoadMenu.h"
#include "menus/saveload/SaveDataButton.h"
#include "menus/saveload/SaveLoadCommonProc.h"
#include "menus/saveload/SaveLoadDialog.h"
#include "menus/saveload/SaveMenu.h"
#include "platform/core/SceneObject.h"
#include "platform/io/File.h"
#include "platform/io/RgbImage.h"
#include "platform/io/StorageFolders.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/Backlog.h"

namespace {

using platform::Key;
using Strings = std::vector<std::string>;
using Slots = std::array<PlayingSaveData, PlayingData::SaveDataNum>;

// File time of a local time (the zone the test fixes).
int64_t FileTimeOf(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    // A negative flag lets mktime work out whether daylight saving applies at that date.
    tm.tm_isdst = -1;
    const int64_t unix = static_cast<int64_t>(std::mktime(&tm));
    // Unix seconds become milliseconds, move from 1970 back to the 1601 epoch and become units of
    // 100 ns. For 00:07 UTC on 5 March 2024: (1709597220000 + 11644473600000) * 10000 =
    // 133540708200000000.
    return (unix * 1000 + 11644473600000LL) * 10000;
}

// Fixes the time zone for one test.
class FixedZone {
public:
    explicit FixedZone(const char* zone) {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv("TZ")) saved = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; the destructor does the same after it has put the old
        // value back.
        tzset();
    }
    ~FixedZone() {
        if (saved.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", saved.c_str(), 1);
        }
        tzset();
    }

private:
    std::string saved;
};

// Makes a slot count as used, which depends on its message being present. The value storage is
// left alone, so a test can fill it before or after this call.
void Use(PlayingSaveData& slot, int64_t time, std::string message = "saved", int32_t position = 1) {
    slot.screenShotImage = std::make_shared<platform::RgbImage>(4, 4);
    slot.messageText = std::move(message);
    slot.saveTime = time;
    slot.position = position;
    slot.episodeText = "episode";
}

// The grid shows its focus by alpha: 1 for the focused slot and 0.2 for the others.
float AlphaOf(const platform::Selectable* button) {
    return button->Owner()->GetComponent<platform::CanvasGroup>()->Alpha();
}

class SaveLoadMenuTest : public testsupport::GameMenuFixture {
protected:
    SaveLoadMenuTest() : GameMenuFixture(kStory, true) {}

    void SetUp() override {
        GameMenuFixture::SetUp();
        // The pictures need a working graphics context, so a test without one stops here and not
        // in the drawing calls below.
        ASSERT_TRUE(gl->Ok());
        // The story picture, plain orange, that a save's thumbnail is taken from.
        auto* shot =
            platform::SceneObject::Create("ScreenShot")->AddComponent<SaveDataScreenShot>();
        shot->SetEnabled(false);
        auto colour = platform::Texture::Create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                colour->SetPixel(x, y, {250, 140, 20, 255});
        // Pixels set on the texture reach the renderer with Apply, so it has to come before the
        // Blit.
        colour->Apply();
        auto first = platform::RenderTarget::Create(64, 36);
        // Stretches the 4 by 4 texture over the 64 by 36 target. Since the colour is the same
        // everywhere, scaling does not change it, and a test can check any thumbnail pixel.
        platform::Graphics::Blit(colour, first.get());
        SaveDataScreenShot::SetFirstTexture(first);
    }

    // Story → in-game menu → the save (or load) menu, with its first focus made.
    void OpenFromTheGameMenu(GameMenuButtonKind which) {
        StartStory();
        OpenGameMenu();
        // A failed ASSERT leaves this helper but not the test that called it, so the callers check
        // for their own menu again before they use it.
        ASSERT_NE(Current<GameMenu>(), nullptr);
        Current<GameMenu>()->SelectButton(which);
        story.Step();
        Press(Key::Return);
        story.Step(OpeningFrames);
        // Drops the sounds made on the way here, so that a test sees just those of its own key
        // presses.
        TakeSounds();
    }
    SaveMenu* Save() const { return Current<SaveMenu>(); }
    LoadMenu* Load() const { return Current<LoadMenu>(); }
    // One of the two menus must be open, since the load menu is used without a check when there is
    // no save menu.
    SaveSlotGrid& Grid() const { return Save() ? Save()->grid : Load()->grid; }
    // Null means that no question is on the screen, whether another menu is open or none at all.
    SaveLoadDialog* Dialog() const {
        platform::SceneObject* menu = menus->CurrentMenu();
        return menu ? menu->GetComponentInChildren<SaveLoadDialog>() : nullptr;
    }
    // Moves the grid focus to a slot as the program does and lets a frame pass.
    void Focus(int32_t slot) {
        // A selection made by the program, not by a key. The sounds are dropped so that the next
        // check starts from an empty list.
        Grid().Select(slot);
        story.Step();
        TakeSounds();
    }
};

}  // namespace

TEST(SaveLoadCommonProc, MessagesAreCutAfter74UnitsWithoutSplittingACharacter) {
    const std::string a74(74, 'a');
    // 74 units is the longest text that stays whole; the next one is cut and gets the dots.
    EXPECT_EQ(SaveLoadCommonProc::CutMessage(a74), a74);
    EXPECT_EQ(SaveLoadCommonProc::CutMessage(a74 + "b"), a74 + "...");
    EXPECT_EQ(SaveLoadCommonProc::CutMessage(""), "");
    // Japanese text: one unit per character, three bytes each.
    std::string kana;
    for (int i = 0; i < 75; ++i)
        kana += "あ";
    // substr counts bytes, so the 74 kept characters are the first 74 * 3 = 222 bytes. A cut at 74
    // bytes would fail here.
    EXPECT_EQ(SaveLoadCommonProc::CutMessage(kana), kana.substr(0, 74 * 3) + "...");
    // A character of two units that the 74th unit would cut in half stays out whole.
    const std::string pair = std::string(73, 'a') + "😀" + "b";
    EXPECT_EQ(SaveLoadCommonProc::CutMessage(pair), std::string(73, 'a') + "...");
}

TEST(SaveLoadCommonProc, TheButtonAndThePanelShowTheLocalSaveTime) {
    // The zone comes first because both the conversion of the time and its display depend on it.
    // Tokyo is nine hours ahead of UTC.
    FixedZone zone("Asia/Tokyo");
    const int64_t time = FileTimeOf(2024, 3, 5, 9, 7);
    EXPECT_EQ(time, 133540708200000000LL) << "09:07 in Tokyo is 00:07 UTC";
    // The button splits date and time over two lines and puts spaces after the dots, while the
    // panel uses one compact line.
    EXPECT_EQ(SaveLoadCommonProc::ButtonTime(time), "2024. 03. 05\n09:07");
    EXPECT_EQ(SaveLoadCommonProc::PanelTime(time), "2024.03.05 09:07");
}

TEST_F(SaveLoadMenuTest, ASlotWithAPictureButNoMessageIsEmptyEverywhere) {
    Slots& slots = PlayingData::SaveDatas();
    Use(slots[0], FileTimeOf(2024, 3, 5, 9, 7));
    // The picture alone does not make a slot used. Slot 2 below is the opposite case: its message
    // is present though it has no characters, and it counts as used.
    slots[1].screenShotImage = std::make_shared<platform::RgbImage>(4, 4);  // no message
    Use(slots[2], FileTimeOf(2024, 3, 5, 9, 8), "");                        // an empty one
    // Saving looks for the lowest empty slot, which is 1. Loading looks for the newest used one,
    // which is slot 2, a minute later than slot 0.
    EXPECT_EQ(SaveMenu::FirstFocus(slots), 1);
    EXPECT_EQ(LoadMenu::FirstFocus(slots), 2);
    OpenFromTheGameMenu(GameMenuButtonKind::Save);
    ASSERT_NE(Save(), nullptr);
    ASSERT_EQ(Grid().saveButtons.size(), 100u);
    // Gives the state of the data part and the "no data" part together. They must be opposites, so
    // a slot showing both or neither fails.
    auto shows = [&](int i) {
        const SaveDataButton* parts = Grid().slotParts[static_cast<size_t>(i)];
        return std::pair{parts->dataObj->ActiveSelf(), parts->noDataObj->ActiveSelf()};
    };
    EXPECT_EQ(shows(0), std::pair(true, false));
    EXPECT_EQ(shows(1), std::pair(false, true));
    EXPECT_EQ(shows(2), std::pair(true, false));
    EXPECT_EQ(shows(3), std::pair(false, true));
    EXPECT_EQ(SelectedName(), Grid().saveButtons[1]->Owner()->Name());
    EXPECT_FALSE(Grid().messageText->Owner()->ActiveSelf()) << "the panel of an empty slot";
    EXPECT_FALSE(Grid().episodeTitle->ActiveSelf());
}

TEST_F(SaveLoadMenuTest, TheGridFocusDimsScrollsAndNavigatesWithoutWrapping) {
    OpenFromTheGameMenu(GameMenuButtonKind::Save);
    ASSERT_NE(Save(), nullptr);
    SaveSlotGrid& grid = Grid();
    EXPECT_EQ(SelectedName(), grid.saveButtons[0]->Owner()->Name());
    EXPECT_FLOAT_EQ(AlphaOf(grid.saveButtons[0]), 1.0f);
    for (int i = 1; i < 100; ++i)
        ASSERT_FLOAT_EQ(AlphaOf(grid.saveButtons[static_cast<size_t>(i)]), 0.2f) << i;
    // Edges: the first row leads up to the return button, which leads down and right to slot 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.saveButtons[static_cast<size_t>(i)]->GetNavigation().selectOnUp,
                  grid.returnButton.Get());
    EXPECT_EQ(grid.returnButton->GetNavigation().selectOnDown, grid.saveButtons[0]);
    EXPECT_EQ(grid.returnButton->GetNavigation().selectOnRight, grid.saveButtons[0]);
    EXPECT_EQ(grid.saveButtons[4]->GetNavigation().selectOnLeft, nullptr);
    EXPECT_EQ(grid.saveButtons[99]->GetNavigation().selectOnDown, nullptr);

    // The player's moves sound; the return button dims every slot and is silent.
    Press(Key::Right);
    EXPECT_EQ(TakeSounds(), Strings{"Input"});
    EXPECT_FLOAT_EQ(AlphaOf(grid.saveButtons[1]), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(grid.saveButtons[0]), 0.2f);
    Press(Key::Up);
    EXPECT_EQ(SelectedName(), grid.returnButton->Owner()->Name());
    EXPECT_EQ(TakeSounds(), Strings{});
    for (int i = 0; i < 100; ++i)
        ASSERT_FLOAT_EQ(AlphaOf(grid.saveButtons[static_cast<size_t>(i)]), 0.2f) << i;

    // A slot far down scrolls into view; one already in view does not move it.
    const float top = grid.scroll->VerticalNormalizedPosition();
    Focus(97);
    // One more frame after the focus change, so that the scroll position has settled before it is
    // read.
    story.Step();
    const float bottom = grid.scroll->VerticalNormalizedPosition();
    // The normalized position is 1 at the top and 0 at the bottom, so scrolling down makes it
    // smaller.
    EXPECT_LT(bottom, top);
    // Slots 96 to 99 share the last row, so 96 is already visible when 97 is, and the grid must
    // stay still.
    Focus(96);
    story.Step();
    EXPECT_FLOAT_EQ(grid.scroll->VerticalNormalizedPosition(), bottom);
}

TEST_F(SaveLoadMenuTest, SavingIntoAnEmptySlotWritesTheFilesAndShowsTheSlot) {
    // A reference to the story's live values. It is used again at the end to show that the slot
    // holds a copy.
    ValueStorage& values = PlayingData::CurrentState().valueStorage;
    values.Set("harbour_plan", 2);
    Slots& slots = PlayingData::SaveDatas();
    // Slots 0 to 4 are filled, which leaves 5 as the lowest empty one.
    for (int i = 0; i < 5; ++i)
        Use(slots[static_cast<size_t>(i)], FileTimeOf(2024, 1, 1, 10, i));
    OpenFromTheGameMenu(GameMenuButtonKind::Save);
    ASSERT_NE(Save(), nullptr);
    EXPECT_EQ(SelectedName(), Grid().saveButtons[5]->Owner()->Name()) << "the lowest empty";
    // The file may exist from before, so it is removed. Finding it again below proves that this
    // save wrote it.
    platform::File::Delete(story.saves / "glb");
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), Strings{"Decide"});
    EXPECT_EQ(Dialog(), nullptr) << "an empty slot is saved without a question";
    // The notice is up right after the press, before any further frame, and the save has finished
    // and hidden it three frames later.
    EXPECT_TRUE(Save()->saveMessage->ActiveSelf());
    story.Step(3);
    EXPECT_FALSE(Save()->saveMessage->ActiveSelf());
    const PlayingSaveData& slot = slots[5];
    EXPECT_FALSE(slot.IsEmpty());
    EXPECT_EQ(slot.position, 1);
    EXPECT_EQ(slot.messageText, PlayingData::CurrentState().messageText);
    EXPECT_EQ(slot.episodeText, PlayingData::CurrentState().episodeText);
    int32_t plan = 0;
    EXPECT_TRUE(slot.valueStorage.TryGetValue("harbour_plan", plan));
    EXPECT_EQ(plan, 2);
    EXPECT_TRUE(platform::File::Exists(story.saves / "ply"));
    // The picture file carries the slot's index in two digits, so slot 5 writes ss05.
    EXPECT_TRUE(platform::File::Exists(story.saves / "ss05"));
    EXPECT_TRUE(platform::File::Exists(story.saves / "glb"));
    // The thumbnail is the story picture.
    ASSERT_TRUE(slot.screenShotImage);
    // Takes the pixel in the middle, and the tolerance of 3 in each channel leaves room for small
    // rounding on the way from the render target to the stored image.
    const uint8_t* px = slot.screenShotImage->Pixel(slot.screenShotImage->width / 2,
                                                    slot.screenShotImage->height / 2);
    EXPECT_NEAR(px[0], 250, 3);
    EXPECT_NEAR(px[1], 140, 3);
    EXPECT_NEAR(px[2], 20, 3);
    // The button and the panel show it.
    const SaveDataButton* parts = Grid().slotParts[5];
    EXPECT_TRUE(parts->dataObj->ActiveSelf());
    EXPECT_EQ(parts->timeText->GetText(), SaveLoadCommonProc::ButtonTime(slot.saveTime));
    EXPECT_NE(parts->thumbnailImage->GetTexture(), nullptr);
    // The message is optional, so it needs a fallback to be compared with the text on the panel.
    EXPECT_EQ(Grid().messageText->GetText(), slot.messageText.value_or(""));
    EXPECT_EQ(Grid().timeText->GetText(), SaveLoadCommonProc::PanelTime(slot.saveTime));
    // Later changes of the story do not reach the slot.
    values.Set("harbour_plan", 5);
    EXPECT_TRUE(slot.valueStorage.TryGetValue("harbour_plan", plan));
    EXPECT_EQ(plan, 2);
}

TEST_F(SaveLoadMenuTest, AUsedSlotAsksFirstAndYesReplacesEveryField) {
    Slots& slots = PlayingData::SaveDatas();
    // With no empty slot left, the first focus falls back to slot 0. The old position 77 and the
    // date in 2023 differ from what a new save stores, so a field that was not replaced shows up.
    for (auto& slot : slots)
        Use(slot, FileTimeOf(2023, 6, 1, 8, 0), "old message", 77);
    // The new save lacks this value. It must be gone afterwards, which proves that the storage is
    // replaced and not merged.
    slots[0].valueStorage.Set("old_value", 1);
    // Holding the pointer keeps the old image alive, so a new image cannot get the same address
    // and the comparison below is reliable.
    const auto oldPicture = slots[0].screenShotImage;
    PlayingData::CurrentState().valueStorage.Set("new_value", 3);
    OpenFromTheGameMenu(GameMenuButtonKind::Save);
    ASSERT_NE(Save(), nullptr);
    EXPECT_EQ(SelectedName(), Grid().saveButtons[0]->Owner()->Name()) << "all used: slot 0";

    // No, then Cancel: the focus returns silently and nothing changes.
    for (Key answer : {Key::Return, Key::Escape}) {
        // The question opens with No selected. Return therefore confirms No, and Escape cancels;
        // both end with Cancel and the old message in place.
        Press(Key::Return);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->summaryText->GetText(), SaveLoadDialog::saveText);
        EXPECT_EQ(SelectedName(), "No");
        TakeSounds();
        Press(answer);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(SelectedName(), Grid().saveButtons[0]->Owner()->Name());
        EXPECT_EQ(TakeSounds(), Strings{"Cancel"});
        EXPECT_EQ(slots[0].messageText, "old message");
    }

    // Yes overwrites.
    Press(Key::Return);
    TakeSounds();
    // Yes lies to the left of No, so one move reaches it.
    Press(Key::Left);
    EXPECT_EQ(TakeSounds(), Strings{}) << "moving in the question is silent";
    Press(Key::Return);
    story.Step(3);
    EXPECT_NE(slots[0].screenShotImage, oldPicture);
    EXPECT_EQ(slots[0].messageText, PlayingData::CurrentState().messageText);
    EXPECT_EQ(slots[0].position, 1);
    EXPECT_EQ(slots[0].episodeText, PlayingData::CurrentState().episodeText);
    EXPECT_GT(slots[0].saveTime, FileTimeOf(2023, 6, 1, 8, 0));
    int32_t v = 0;
    // The old key is missing and the new one is there, so the slot now holds the story's current
    // values.
    EXPECT_FALSE(slots[0].valueStorage.TryGetValue("old_value", v));
    EXPECT_TRUE(slots[0].valueStorage.TryGetValue("new_value", v));

    // A second save of this visit takes the same picture.
    Focus(1);
    Press(Key::Return);
    Press(Key::Left);
    Press(Key::Return);
    story.Step(3);
    ASSERT_TRUE(slots[1].screenShotImage && slots[0].screenShotImage);
    // Compares the pixel data, not the pointers: the two slots need the same picture but may own
    // separate images.
    EXPECT_EQ(slots[1].screenShotImage->rgb, slots[0].screenShotImage->rgb);
}

TEST_F(SaveLoadMenuTest, ASaveThatCannotBeWrittenLeavesTheSlotAndSaysSo) {
    OpenFromTheGameMenu(GameMenuButtonKind::Save);
    ASSERT_NE(Save(), nullptr);
    // The save folder cannot be made: a file stands where its parent should be.
    ASSERT_TRUE(platform::File::WriteAllText(story.saves / "file", "x"));
    // A regular file cannot contain a folder, so creating the save folder fails whatever rights
    // the test runs with.
    platform::StorageFolders::SetSaveRoot(story.saves / "file/saves");
    Press(Key::Return);
    story.Step(2);
    // The slot must stay empty in memory as well. Otherwise the grid would offer a save that is
    // not on the disk.
    EXPECT_TRUE(PlayingData::SaveDatas()[0].IsEmpty());
    EXPECT_FALSE(Grid().slotParts[0]->dataObj->ActiveSelf());
    // Decide belongs to the press, and NG follows once the write has failed.
    EXPECT_EQ(TakeSounds(), (Strings{"Decide", "NG"}));
    EXPECT_FALSE(Save()->saveMessage->ActiveSelf());
    EXPECT_TRUE(Save()->saveFailedMessage->ActiveSelf());
    // The failure notice has its own duration and goes away without a key press.
    story.Step(SaveMenu::FailedNoticeFrames);
    EXPECT_FALSE(Save()->saveFailedMessage->ActiveSelf());
    // The root is static and would outlast this test, so the fixture's folder is put back.
    platform::StorageFolders::SetSaveRoot(story.saves.Path());
}

TEST_F(SaveLoadMenuTest, SaveAndLoadReturnToTheirParentWithTheirButtonFocused) {
    OpenFromTheGameMenu(GameMenuButtonKind::Save);
    Press(Key::Escape);
    ASSERT_NE(Current<GameMenu>(), nullptr);
    // The game menu comes back with the button that led here: Icon1 after saving and, further
    // down, Icon2 after loading.
    EXPECT_EQ(SelectedName(), "Icon1");
    // The game menu has to finish opening again before it can take the next selection and press.
    story.Step(OpeningFrames);
    Current<GameMenu>()->SelectButton(GameMenuButtonKind::Load);
    story.Step();
    Press(Key::Return);
    story.Step(OpeningFrames);
    ASSERT_NE(Load(), nullptr);
    Press(Key::Escape);
    ASSERT_NE(Current<GameMenu>(), nullptr);
    EXPECT_EQ(SelectedName(), "Icon2");

    // Opened from the title, the load menu returns to it with CONTINUE selected.
    MenuManager::ShowTopMenu(TopMenuButtonKind::GameStart);
    MenuManager::ShowLoadMenu();
    story.Step(OpeningFrames);
    // Showing the two menus recorded requests of their own. They are cleared so that the count and
    // the front entry below belong to the Escape.
    menus->ClearRequests();
    Press(Key::Escape);
    ASSERT_EQ(Asked("ShowTopMenu"), 1);
    EXPECT_EQ(menus->Requests().front().value, static_cast<int32_t>(TopMenuButtonKind::Continue));
}

TEST(LoadMenu, TheNewestUsedSlotIsFocusedFirst) {
    // The array holds a full set of slots, so it is kept on the heap and not on the test's stack.
    auto slots = std::make_unique<Slots>();
    EXPECT_EQ(LoadMenu::FirstFocus(*slots), 0) << "none used";
    Use((*slots)[3], 100);
    Use((*slots)[7], 200);
    EXPECT_EQ(LoadMenu::FirstFocus(*slots), 7);
    (*slots)[7].saveTime = 100;
    // Both times are now 100. A later slot has to be strictly newer to win, so slot 3 keeps its
    // place.
    EXPECT_EQ(LoadMenu::FirstFocus(*slots), 3) << "a tie keeps the lower slot";
    (*slots)[7].messageText.reset();
    (*slots)[7].saveTime = 900;
    // Slot 7 has the highest time, 900, but no message, so its time must not be considered.
    EXPECT_EQ(LoadMenu::FirstFocus(*slots), 3) << "an empty slot never wins";
}

TEST_F(SaveLoadMenuTest, AnEmptySlotCannotBeLoaded) {
    OpenFromTheGameMenu(GameMenuButtonKind::Load);
    ASSERT_NE(Load(), nullptr);
    // No slot is used, so the focus falls back to slot 0, and Return on it gives NG without
    // opening the question.
    EXPECT_EQ(SelectedName(), Grid().saveButtons[0]->Owner()->Name());
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), Strings{"NG"});
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(SaveLoadMenuTest, ASaveLoadsBackWithItsValuesItsBanAndTheBacklogKept) {
    // Save at the second message, with a value and the skip ban.
    StartStory();
    Press(Key::Return, 2);
    StepUntilMessage();
    // The limit of 120 presses keeps a story that does not advance from looping for ever; the
    // check behind the loop then reports it.
    for (int f = 0; f < 120 && PlayingData::CurrentState().position < 2; ++f)
        Press(Key::Return);
    ASSERT_EQ(PlayingData::CurrentState().position, 2);
    PlayingData::CurrentState().valueStorage.Set("harbour_plan", 4);
    // This value stands for the skip ban and has to travel through the slot, so that the ban holds
    // again after loading.
    PlayingData::CurrentState().valueStorage.Set("js_ban_2", 1);
    OpenGameMenu();
    Current<GameMenu>()->SelectButton(GameMenuButtonKind::Save);
    story.Step();
    Press(Key::Return);
    story.Step(OpeningFrames);
    Press(Key::Return);
    story.Step(3);
    ASSERT_FALSE(PlayingData::SaveDatas()[0].IsEmpty());
    // The slot is on the disk as written: read back, it is the same.
    {
        // Init makes this object the one that the static calls work on, so the slots come from the
        // files and not from memory. The story's own object is put back before the scope ends and
        // this one is destroyed.
        PlayingData fresh;
        fresh.Init();
        ASSERT_EQ(PlayingData::ReadAllSaveData(), SaveDataIO::ReadResult::Loaded);
        const PlayingSaveData& read = PlayingData::SaveDatas()[0];
        EXPECT_EQ(read.position, 2);
        int32_t v = 0;
        EXPECT_TRUE(read.valueStorage.TryGetValue("harbour_plan", v));
        EXPECT_EQ(v, 4);
        ASSERT_TRUE(read.screenShotImage);
        story.ply.Init();
    }
    // The first Escape leaves the save menu for the game menu, and the second leaves that for the
    // story.
    Press(Key::Escape);
    story.Step(OpeningFrames);
    Press(Key::Escape);  // back to the story
    story.Step(50);
    ASSERT_EQ(menus->CurrentMenu(), nullptr);
    // Read on, change the value.
    for (int f = 0; f < 200 && PlayingData::CurrentState().position < 3; ++f)
        Press(Key::Return);
    ASSERT_EQ(PlayingData::CurrentState().position, 3);
    // The story moves on to position 3 with the value 9, so both differ from the saved 2 and 4 and
    // loading has something visible to undo.
    PlayingData::CurrentState().valueStorage.Set("harbour_plan", 9);
    // Taken before loading, as the lower limit for the backlog afterwards.
    const size_t logged = story.backlog->Logs().size();

    // Load slot 0.
    OpenGameMenu();
    Current<GameMenu>()->SelectButton(GameMenuButtonKind::Load);
    story.Step();
    Press(Key::Return);
    story.Step(OpeningFrames);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(SelectedName(), Grid().saveButtons[0]->Owner()->Name());
    Press(Key::Return);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->summaryText->GetText(), SaveLoadDialog::loadText);
    Press(Key::Left);
    Press(Key::Return);
    // Confirming closes the menus at once. The story then runs fast-forward to the saved position
    // over the following frames.
    EXPECT_EQ(menus->CurrentMenu(), nullptr);
    // Waits for the end of the fast-forward, for at most 400 frames, so that a restore that never
    // arrives fails below and does not hang.
    for (int f = 0; f < 400 && !story.Traced("fastforward stop target 2"); ++f)
        story.Step();
    EXPECT_TRUE(story.Traced("fastforward start restore 2"));
    EXPECT_TRUE(story.Traced("fastforward stop target 2"));
    story.Step(80);
    EXPECT_EQ(PlayingData::CurrentState().position, 2);
    int32_t v = 0;
    EXPECT_TRUE(PlayingData::CurrentState().valueStorage.TryGetValue("harbour_plan", v));
    EXPECT_EQ(v, 4);
    EXPECT_TRUE(story.adv->JsBan()) << "the slot's skip ban is in force again";
    EXPECT_TRUE(story.adv->isAdv);
    // A lower limit and not an exact count: the log must not shrink, but it may have grown while
    // the story was restored.
    EXPECT_GE(story.backlog->Logs().size(), logged) << "the backlog is kept";
    // The slot keeps its own copy.
    PlayingData::CurrentState().valueStorage.Set("harbour_plan", 11);
    // The running story changed its value to 11. The slot must still give 4, or a second load
    // would bring back the wrong state.
    EXPECT_TRUE(PlayingData::SaveDatas()[0].valueStorage.TryGetValue("harbour_plan", v));
    EXPECT_EQ(v, 4);
}

TEST_F(SaveLoadMenuTest, ASlotAtAPositionNoLabelHoldsIsRefusedAndChangesNothing) {
    // The slot counts as used, so the load is offered and the question appears. Position 999 is
    // found to be missing when Yes is confirmed.
    Use(PlayingData::SaveDatas()[0], 100, "stale", 999);
    PlayingData::SaveDatas()[0].valueStorage.Set("harbour_plan", 4);
    OpenFromTheGameMenu(GameMenuButtonKind::Load);
    ASSERT_NE(Load(), nullptr);
    // Set to 1 after the menu has opened, while the slot holds 4. Finding 1 at the end shows that
    // the refused load copied nothing into the story.
    PlayingData::CurrentState().valueStorage.Set("harbour_plan", 1);
    Press(Key::Return);
    Press(Key::Left);
    // Drops the sounds of opening the question, so that the NG below can come from the confirmed
    // load alone.
    TakeSounds();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), Strings{"NG"});
    EXPECT_NE(Load(), nullptr) << "the screen stays";
    int32_t v = 0;
    EXPECT_TRUE(PlayingData::CurrentState().valueStorage.TryGetValue("harbour_plan", v));
    EXPECT_EQ(v, 1);
    // The story is still waiting behind the menu, and no fast-forward was started, so the position
    // is checked before anything in the story is touched.
    EXPECT_TRUE(story.adv->menuWait) << "the story was not reset";
    EXPECT_FALSE(story.Traced("fastforward start"));
}
