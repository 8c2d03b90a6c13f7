// The music room from its real template and the shipped catalogue, shown through the menu host
// over the story scene (whose sound player it drives) and driven by keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CollectionFixture.h"
#include "content/Global.h"
#include "engine/GameComponents.h"
#include "menus/collection/MusicMenu.h"
#include "menus/collection/MusicMenuButton.h"
#include "menus/collection/MusicSoundSpectrum.h"
#include "motion/FlickerRotation.h"
#include "motion/ScrollTextMotion.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Sound2.h"
#include "support/LogCapture.h"

namespace {

using platform::Key;
using S = MenuSe;

// Opens the room with its real template and reads what it shows. A row, the play button and the
// turning thumbnail each show the playing state separately, so the helpers below ask for them one
// by one.
class MusicMenuTest : public testsupport::CollectionFixture {
protected:
    // The room is open with tracks 2 and 4 (shown as 003 and 005) unlocked.
    void SetUp() override {
        // The base set-up comes first, since the template slot written next belongs to the host of
        // its story.
        CollectionFixture::SetUp();
        story.menus->templates[static_cast<size_t>(MenuManager::Slot::Music)] =
            platform::Template::Load("MusicMenu");
        // The room has a lock of its own, apart from the flags of the single tracks; the
        // locked-room test clears just this one.
        glb.unlockMusic.isOpen = true;
        glb.music[2].isOpen = true;
        glb.music[4].isOpen = true;
    }
    MusicMenu* Open() {
        menu = Show<MusicMenu>(&MenuManager::ShowMusicMenu);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    platform::Selectable* Entry(int i) const {
        return menu->MusicButtons()[static_cast<size_t>(i)];
    }
    MusicMenuButton* Row(int i) const { return menu->Row(static_cast<size_t>(i)); }
    // The icon has no state to ask for, so the sprite it currently shows is compared with the stop
    // picture.
    bool RowShowsStop(int i) const { return Row(i)->playIcon->GetSprite() == Row(i)->stopImage; }
    bool ButtonShowsStop() const {
        return menu->playButton->Owner()->GetComponent<platform::Image>()->GetSprite() ==
               menu->stopImage;
    }
    std::string TitleLine() const {
        return menu->musicTitle->Owner()->GetComponent<platform::Text>()->GetText();
    }
    bool Turning() const { return menu->musicThumbnail->act; }
    // Selects the button directly, so it works from any focus. The track it acts on is the one
    // focused last in the list.
    void PressPlayButton() {
        menu->playButton->Select();
        Press(Key::Return);
    }

    MusicMenu* menu = nullptr;
};

}  // namespace

// Length is counted in UTF-16 units, and a cut title gets three dots on top. After 59 letters the
// emoji would end at unit 61, so it is dropped whole; after 58 it ends at exactly 60 and stays. A
// title of exactly 60 is left alone.
TEST(MusicMenuTitle, ListTitlesAreCutAt60UnitsWithoutSplittingACharacter) {
    const std::string sixty(60, 'a');
    const std::string emoji = "\xF0\x9F\x8E\xB5";  // two UTF-16 units
    const struct {
        std::string title, shown;
    } cases[] = {
        {sixty, sixty},
        {sixty + "b", sixty + "..."},
        {std::string(59, 'a') + emoji + "b", std::string(59, 'a') + "..."},
        {std::string(58, 'a') + emoji + "b", std::string(58, 'a') + emoji + "..."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MusicMenu::ListTitle(c.title), c.shown) << c.title;
}

TEST_F(MusicMenuTest, OpeningSilencesTheThemeAndFocusesTheFirstTrack) {
    Sound2* sound = Global::Sound();
    ASSERT_NE(sound, nullptr);
    // The theme plays first: leaving a visit brings it back.
    ASSERT_NE(Open(), nullptr);
    Press(Key::Escape);
    story.Step();
    ASSERT_GE(sound->currentMusicIndex, 0) << "the theme plays before the room opens";
    // Drops the sounds of the first visit, so that the check below covers only the second opening.
    TakeSounds();
    ASSERT_NE(Open(), nullptr);
    // The theme is silenced by its volume, while the current index still points to it.
    EXPECT_EQ(sound->musicVolumes[static_cast<size_t>(sound->currentMusicIndex)], 0);
    EXPECT_TRUE(menu->thumbnail->ActiveSelf());
    EXPECT_FALSE(menu->unOpenImage->ActiveSelf());
    EXPECT_FALSE(menu->attention->ActiveSelf());
    EXPECT_EQ(Selected(), Entry(0)->Owner());
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{});
    // Track 0 is locked: its placeholder, no play icon, no play button.
    const auto& catalogue = ContentsDatabase::MusicDatas();
    // One row is made for each track of the catalogue, locked or not.
    ASSERT_EQ(menu->MusicButtons().size(), catalogue.size());
    EXPECT_EQ(Row(0)->numberText->GetText(), "001");
    EXPECT_EQ(Row(0)->titleText->GetText(), menu->unOpenText);
    EXPECT_FALSE(Row(0)->playIcon->Owner()->ActiveSelf());
    EXPECT_EQ(Row(2)->titleText->GetText(), catalogue[2].title);
    EXPECT_TRUE(Row(2)->playIcon->Owner()->ActiveSelf());
    EXPECT_EQ(menu->musicNumber->GetText(), "001");
    EXPECT_EQ(TitleLine(), menu->unOpenText);
    EXPECT_FALSE(menu->playButton->Owner()->ActiveSelf());

    // Two steps down reach index 2, the first unlocked track, shown as 003; passing over the
    // locked track 1 sounds the same.
    Press(Key::Down, 2);
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Input, S::Input}));
    EXPECT_EQ(menu->musicNumber->GetText(), "003");
    EXPECT_EQ(TitleLine(), catalogue[2].title);
    EXPECT_TRUE(menu->playButton->Owner()->ActiveSelf());
    EXPECT_FALSE(ButtonShowsStop());
    // True while the focused track is not playing; the next test sees it turn false once the track
    // plays.
    EXPECT_TRUE(menu->IsPlayChangeIcon());
    EXPECT_FLOAT_EQ(Alpha(Entry(2)), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(Entry(0)), 0.2f);
    // Three steps lead from index 2 over 1 and 0 to the return button above the list.
    Press(Key::Up, 3);
    EXPECT_EQ(Selected(), menu->returnButton->Owner());
    EXPECT_FLOAT_EQ(Alpha(Entry(0)), 0.2f);
}

TEST_F(MusicMenuTest, ATrackPlaysAndThePlayButtonStopsIt) {
    testsupport::LogCapture log;
    ASSERT_NE(Open(), nullptr);
    const auto& catalogue = ContentsDatabase::MusicDatas();
    Press(Key::Down, 2);
    // Return on a row plays it at once; the row, the play button and the thumbnail must then all
    // change together.
    Press(Key::Return);
    EXPECT_EQ(menu->IsPlayID(), 2);
    EXPECT_EQ(Traced("music play 2 " + catalogue[2].fileName), 1);
    // The log line names the track by its zero-based index 2, not by the 003 on screen.
    EXPECT_EQ(log.Count("2番の " + catalogue[2].title + " 音楽再生"), 1);
    EXPECT_TRUE(RowShowsStop(2));
    EXPECT_TRUE(ButtonShowsStop());
    EXPECT_TRUE(Turning());
    EXPECT_FALSE(menu->IsPlayChangeIcon());

    // While the focused track plays, the same button stops it.
    PressPlayButton();
    // -1 stands for no track playing; 0 could not, being the first track.
    EXPECT_EQ(menu->IsPlayID(), -1);
    EXPECT_EQ(log.Count("2番の " + catalogue[2].title + " 音楽停止"), 1);
    EXPECT_FALSE(RowShowsStop(2));
    EXPECT_FALSE(ButtonShowsStop());
    EXPECT_FALSE(Turning());
    // Stopping also turns the thumbnail back upright instead of leaving it at the angle it had
    // reached.
    EXPECT_EQ(menu->musicThumbnail->Owner()->LocalEulerAngles().z, 0.0f);

    // The play button starts the track last focused again.
    PressPlayButton();
    EXPECT_EQ(menu->IsPlayID(), 2);
    // The trace keeps the line of the first start, so the second one makes it two.
    EXPECT_EQ(Traced("music play 2 " + catalogue[2].fileName), 2);
}

TEST_F(MusicMenuTest, AnotherTrackReplacesThePlayingOneAndLockedOnesAnswerNG) {
    ASSERT_NE(Open(), nullptr);
    Press(Key::Down, 2);
    Press(Key::Return);
    // Moves the focus to track 4 while track 2 plays on.
    Press(Key::Down, 2);
    EXPECT_FALSE(ButtonShowsStop()) << "the focused track is not the one playing";
    EXPECT_FALSE(Turning());
    Press(Key::Return);
    // Only one track plays at a time: starting 4 gives row 2 its play icon back.
    EXPECT_EQ(menu->IsPlayID(), 4);
    EXPECT_FALSE(RowShowsStop(2));
    EXPECT_TRUE(RowShowsStop(4));
    Press(Key::Up, 2);
    EXPECT_FALSE(Turning()) << "the thumbnail turns only for the playing track";
    TakeSounds();
    // From track 2 this reaches track 3, which is locked. The move sounds Input, the refused press
    // NG, and track 4 plays on.
    Press(Key::Down);
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), (std::vector<MenuSe>{S::Input, S::NG}));
    EXPECT_EQ(menu->IsPlayID(), 4);
}

TEST_F(MusicMenuTest, LongTitlesScrollInTheDetailLine) {
    auto& catalogue = ContentsDatabase::MusicDatas();
    // The limit lies between the two lengths: 31 characters scroll, 30 still stand still and are
    // shown in full.
    catalogue[2].title = std::string(31, 'x');
    catalogue[4].title = std::string(30, 'y');
    ASSERT_NE(Open(), nullptr);
    Press(Key::Down, 2);
    EXPECT_TRUE(menu->musicTitle->Scrolling());
    Press(Key::Down, 2);
    EXPECT_FALSE(menu->musicTitle->Scrolling());
    EXPECT_EQ(TitleLine(), catalogue[4].title);
}

TEST_F(MusicMenuTest, LeavingAfterPlayingAwardsMemorabilia059OnceAndBringsTheThemeBack) {
    Sound2* sound = Global::Sound();
    ASSERT_NE(Open(), nullptr);
    // Leaves without having played anything, so the theme returns but no award is given.
    Press(Key::Escape);
    EXPECT_FALSE(glb.memorabilia[58].isOpen) << "nothing was played";
    EXPECT_EQ(Traced("music theme bgm_01-メインテーマ"), 1);
    // 8 is the title menu's button for the music room, which gets the focus back.
    EXPECT_EQ(Shown("ShowTopMenu"), std::vector<int32_t>{8});
    story.Step();
    const size_t index = static_cast<size_t>(sound->currentMusicIndex);
    EXPECT_EQ(sound->musicVolumes[index], 100) << "the theme is back at full volume";

    // Both visits play a track and so meet the condition; the second finds the entry already open,
    // and the trace stays at one.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_NE(Open(), nullptr);
        Press(Key::Down, 2);
        Press(Key::Return);
        // Drops the sounds of moving and playing, which leaves only the one made on the way out.
        TakeSounds();
        Press(Key::Escape);
        EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cancel});
    }
    EXPECT_TRUE(glb.memorabilia[58].isOpen);
    EXPECT_EQ(Traced("music award 059 glb"), 1);
    // The award is also written out, not just set in memory.
    EXPECT_NE(Glb(), "");
}

TEST_F(MusicMenuTest, ALockedRoomFocusesItsNoticeAndLeavesThroughItWithoutTheAward) {
    // Tracks 2 and 4 keep their own unlock flags, which is what the checks on the rows and on
    // playing rely on.
    glb.unlockMusic.isOpen = false;
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(menu->thumbnail->ActiveSelf());
    EXPECT_TRUE(menu->unOpenImage->ActiveSelf());
    EXPECT_TRUE(menu->attention->ActiveSelf());
    EXPECT_EQ(Selected(), menu->attentionButton->Owner());
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Confirm}) << "even when the screen selects it";
    EXPECT_EQ(menu->musicNumber->GetText(), "???");
    // The first five rows include the unlocked tracks 2 and 4; while the room is locked they show
    // the placeholder like the others.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Row(i)->titleText->GetText(), menu->unOpenText) << i;
        EXPECT_FALSE(Row(i)->playIcon->Owner()->ActiveSelf()) << i;
    }
    // Moving over the list leaves the detail line alone, but an unlocked track still plays.
    Entry(2)->Select();
    story.Step();
    EXPECT_EQ(menu->musicNumber->GetText(), "???");
    Press(Key::Return);
    // A track has now been played, so the missing award at the end is due to the way out and not
    // to silence.
    EXPECT_EQ(menu->IsPlayID(), 2);

    menu->attentionButton->Select();
    TakeSounds();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<MenuSe>{S::Cancel});
    EXPECT_EQ(Shown("ShowTopMenu"), std::vector<int32_t>{8});
    EXPECT_EQ(Traced("music theme bgm_01-メインテーマ"), 1);
    EXPECT_FALSE(glb.memorabilia[58].isOpen) << "the notice's way out skips the award";
}

TEST(MusicSpectrum, BarsStayWithin1And720AndBand0FeedsNone) {
    // This test has no fixture, so the components are registered here before any are added.
    GameComponents::Register();
    platform::World world;
    platform::SceneObject* bars = platform::SceneObject::Create("Bars");
    // The spectrum has eight bands, but only seven of these children are driven. The starting
    // height of 50 is neither limit, so a child left untouched can be told from one that was set.
    for (int j = 0; j < 8; ++j) {
        platform::SceneObject* bar = platform::SceneObject::Create("Bar", bars);
        bar->AddComponent<platform::RectTransform>()->SetSizeDelta({10, 50});
    }
    auto* spectrum = platform::SceneObject::Create("Spectrum")->AddComponent<MusicSoundSpectrum>();
    spectrum->parent = bars;
    auto height = [&](int j) {
        return platform::RectTransform::Of(bars->GetChild(j))->GetRect().height;
    };
    // A silent source: every bar 1 high; the eighth child is no bar.
    for (int frame = 0; frame < 3; ++frame) {
        spectrum->samples.fill(0.0f);
        spectrum->Apply();
    }
    for (int j = 0; j < 7; ++j)
        EXPECT_FLOAT_EQ(height(j), 1.0f) << j;
    EXPECT_FLOAT_EQ(height(7), 50.0f);
    // Loud, infinite and NaN bands: never above 720, never NaN.
    for (int frame = 0; frame < 20; ++frame) {
        // Each value tries one hazard: overflow, infinity, NaN, a negative number and one close to
        // zero.
        spectrum->samples = {1.0f,
                             1e30f,
                             std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN(),
                             1.0f,
                             0.5f,
                             -1.0f,
                             1e-30f};
        spectrum->Apply();
    }
    // Bar j shows band j + 1: 1e30, infinity, NaN, 1, 0.5, -1, 1e-30.
    const float expected[7] = {720, 720, 1, 720, 720, 1, 1};
    for (int j = 0; j < 7; ++j)
        EXPECT_FLOAT_EQ(height(j), expected[j]) << j;
    // A NaN kept in an average would spread to every later value computed from it, so it must not
    // get in even though the bar itself looks right.
    for (float a : spectrum->average)
        EXPECT_FALSE(std::isnan(a));
}
