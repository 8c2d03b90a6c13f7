// The title: what it shows when it is created, its two lists and their switches, the first GAME
// START with its help picture, the later ones, and the cancel rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "LocalClock.h"
#include "TopMenuFixture.h"
#include "content/GlobalData.h"
#include "engine/AdvMain2.h"
#include "menus/title/TopMenu.h"
#include "motion/RepeatTrim.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/File.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "presentation/TextWindow2.h"

using platform::Key;
using testsupport::LocalMillis;
using Kind = TopMenuButtonKind;

namespace {

// Adds read-only helpers to the shared title fixture, so that a test can compare what the player
// would see. The tests fill the story state first and call Show afterwards, because the title
// reads that state when it is created.
class TopMenuTest : public testsupport::TopMenuFixture {
protected:
    // An unset text gives "(none)", which matches none of the expected captions, so a missing text
    // fails its comparison instead of dereferencing null.
    std::string Text(const platform::Ref<platform::Text>& text) const {
        return text ? text->GetText() : "(none)";
    }
    // A missing list counts as not shown, so only a true result proves that the list exists.
    // ActiveSelf asks for the object's own switch.
    bool Shown(const platform::Ref<platform::SceneObject>& list) const {
        return list && list->ActiveSelf();
    }
    // Dereferences the help picture without a check, so it may be used only once Show has built
    // the title.
    platform::Color HelpColor() const { return title->help->GetColor(); }
};

TEST(TopMenuPercentage, IsTheTruncatedShareInWholePercent) {
    struct Case {
        int open, count, percent;
    };
    // Fractions are cut, not rounded: 59 of 60 is 98.33 and gives 98. A count of zero gives 0
    // instead of dividing, and 70 of 60 is held at 100.
    for (const Case c : {Case{0, 60, 0}, Case{1, 60, 1}, Case{30, 60, 50}, Case{59, 60, 98},
                         Case{60, 60, 100}, Case{0, 0, 0}, Case{70, 60, 100}}) {
        EXPECT_EQ(TopMenu::Percentage(c.open, c.count), c.percent) << c.open << "/" << c.count;
    }
    // Single precision agrees with whole-number arithmetic over the whole range of 60.
    for (int k = 0; k <= 60; ++k)
        EXPECT_EQ(TopMenu::Percentage(k, 60), k * 100 / 60) << k;
}

// The title itself opens the sixtieth item once the other 59 are open. The share must be taken
// after that step, or the texts would read 98 instead of 100.
TEST_F(TopMenuTest, FiftyNineOfSixtyMemorabiliaOpenTheLastAndFillTheGauge) {
    OpenMemorabilia(59);
    Show();
    EXPECT_TRUE(story.glb.memorabilia.back().isOpen);
    // The opened item has to reach the saved file as well, not only the data in memory.
    const std::string glb = story.SavedFile("glb");
    EXPECT_NE(glb.find("\"memorabilia\""), std::string::npos) << "glb was written";
    for (const auto& text : title->percentageText)
        EXPECT_EQ(Text(text), "100");
    ASSERT_TRUE(title->horizontalGauge);
    EXPECT_TRUE(title->horizontalGauge->Owner()->ActiveSelf());
    // Full: the bar's right edge is where the template put it.
    EXPECT_FLOAT_EQ(title->horizontalGauge->OffsetMax().x, title->OffsetMax().x);
}

TEST_F(TopMenuTest, NoMemorabiliaHideTheBarAndShowZero) {
    Show();
    for (const auto& text : title->percentageText)
        EXPECT_EQ(Text(text), "0");
    // At zero the bar's object is switched off, not drawn at its smallest width.
    EXPECT_FALSE(title->horizontalGauge->Owner()->ActiveSelf());
    EXPECT_EQ(story.SavedFile("glb"), "") << "nothing to write";
}

TEST_F(TopMenuTest, HalfTheMemorabiliaSetTheBarHalfWayFromItsEmptyInset) {
    OpenMemorabilia(30);
    Show();
    EXPECT_EQ(Text(title->percentageText.front()), "50");
    const float full = title->OffsetMax().x;
    // The right edge runs from -239 when empty to the template's offset when full. At one half
    // that is 0.5 * full + 0.5 * -239.
    EXPECT_FLOAT_EQ(title->horizontalGauge->OffsetMax().x, 0.5f * full - 0.5f * 239.0f);
    // The round gauge takes a fraction from 0 to 1, while the texts take whole percent.
    EXPECT_FLOAT_EQ(title->radianGauge->maxPercentage, 0.5f);
}

TEST_F(TopMenuTest, ShowsTheClockAndTheTemperatureTheHostDrew) {
    // The host last read the clock an hour ago at the same minute: the title reads it afresh.
    platform::Time::SetClock([] { return LocalMillis(10, 15); });
    MenuManager::NeedUpdateTimeText();
    // Both times have minute 15, so a title that waited for the minute to change would not show
    // the new hour.
    platform::Time::SetClock([] { return LocalMillis(11, 15); });
    Show();
    EXPECT_EQ(Text(title->timeText), "11:15");
    platform::Time::SetClock([] { return LocalMillis(11, 16); });
    // One frame is enough for a new minute to appear.
    story.Step();
    EXPECT_EQ(Text(title->timeText), "11:16");
    // The clock is set through a static call and not on the title, so the fixed time is dropped as
    // soon as it is no longer needed.
    platform::Time::SetClock({});
    // The host draws the value, so the text is compared with what the host holds and not with a
    // constant.
    EXPECT_EQ(Text(title->temperatureText), std::to_string(host->Temperature()) + "℃");
    title->SetTemperature(25);
    EXPECT_EQ(Text(title->temperatureText), "25℃");
}

TEST_F(TopMenuTest, TheListsMoveUpAndDownWithoutWrapping) {
    Show();
    EXPECT_EQ(SelectedName(), "GameStart");
    EXPECT_TRUE(Shown(title->selectMenu));
    EXPECT_FALSE(Shown(title->galleryMenu));
    // Up on the first button leaves the cursor there; a wrapping list would jump to the other end.
    Press(Key::Up);
    EXPECT_EQ(SelectedName(), "GameStart");
    Press(Key::Down, 5);
    EXPECT_EQ(SelectedName(), "Option");
    // Moving plays nothing.
    EXPECT_TRUE(Requests().empty());
}

// Showing the title on a kind also picks the list that holds it, so Music brings up the gallery
// list at once.
TEST_F(TopMenuTest, SelectButtonShowsTheListOfTheKindAndRefusesOthers) {
    Show(Kind::Music);
    EXPECT_TRUE(Shown(title->galleryMenu));
    EXPECT_FALSE(Shown(title->selectMenu));
    EXPECT_EQ(SelectedName(), "Music");
    // Values on both sides of the valid kinds, -1 and 10, are refused with an exception, and the
    // cursor must still be on Music afterwards.
    EXPECT_THROW(title->SelectButton(static_cast<Kind>(10)), std::invalid_argument);
    EXPECT_THROW(title->OnDecide(-1), std::invalid_argument);
    EXPECT_THROW(title->OnCancel(10), std::invalid_argument);
    EXPECT_EQ(SelectedName(), "Music");
}

TEST_F(TopMenuTest, GallerySwitchesListsAndButtonsDuringTheSwitchDoNothing) {
    Show(Kind::Gallery);
    Press(Key::Return);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"se Decide"}));
    EXPECT_TRUE(title->Decided());
    // Within the half second, once the hide motion has given input back: silent, ignored.
    story.Step(14);
    Press(Key::Return);
    EXPECT_EQ(Requests(), std::vector<std::string>{});
    EXPECT_TRUE(title->PrevDecided());
    EXPECT_TRUE(Shown(title->selectMenu));
    // At 60 frames a second the half second is 30 frames. The second press after 14 frames falls
    // inside it, and these 20 more carry the title past its end.
    story.Step(20);
    EXPECT_TRUE(Shown(title->galleryMenu));
    EXPECT_FALSE(Shown(title->selectMenu));
    EXPECT_EQ(SelectedName(), "Photo");
    EXPECT_FALSE(title->Decided());
}

TEST_F(TopMenuTest, TheCancelRules) {
    Show(Kind::Photo);
    // A gallery button: the cursor jumps to the return button.
    Press(Key::Escape);
    EXPECT_EQ(SelectedName(), "ReturnHome");
    EXPECT_EQ(Requests(), (std::vector<std::string>{"se Input"}));
    // The return button: back to the main list, on GALLERY, 0.4 s later.
    Press(Key::Escape);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"se Cancel"}));
    // The 0.4 s are 24 frames, so 30 steps leave a small margin.
    story.Step(30);
    EXPECT_TRUE(Shown(title->selectMenu));
    EXPECT_EQ(SelectedName(), "Gallery");
    // The main list: nothing.
    Press(Key::Escape);
    EXPECT_EQ(Requests(), std::vector<std::string>{});
    EXPECT_EQ(SelectedName(), "Gallery");
}

TEST_F(TopMenuTest, ReturnHomeDecidedPlaysCancelAndSwitchesBack) {
    Show(Kind::ReturnHome);
    // Deciding on the return button counts as a cancel: it gives the cancel sound and not the
    // decide sound.
    Press(Key::Return);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"se Cancel"}));
    story.Step(30);
    EXPECT_EQ(SelectedName(), "Gallery");
}

TEST_F(TopMenuTest, TheButtonsOpenTheirMenus) {
    struct Case {
        Kind kind;
        const char* show;
    };
    for (const Case c :
         {Case{Kind::Continue, "ShowLoadMenu 6"}, Case{Kind::Option, "ShowOptionMenu 11"},
          Case{Kind::Photo, "ShowGalleryMenu 0"}, Case{Kind::Movie, "ShowGalleryMenu 1"},
          Case{Kind::Archives, "ShowArchiveMenu 8"}, Case{Kind::Music, "ShowMusicMenu 7"},
          Case{Kind::Memorabilia, "ShowMemorabilia 4"}}) {
        Show(c.kind);
        // The handler is called directly, and it returns the sound to play.
        EXPECT_EQ(title->OnDecide(static_cast<int32_t>(c.kind)), MenuSe::Decide);
        const std::vector<std::string> got = Requests();
        // Has to stop the test here, because front() on an empty vector is undefined.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), c.show);
    }
}

TEST_F(TopMenuTest, AGameStartAfterTheFirstOpensTheEpisodeSelection) {
    story.glb.firstStart.isOpen = true;
    Show();
    Press(Key::Return);
    // The order matters: the menu is requested before the sound of the decision.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"ShowGameStartMenu 1", "se Decide"}));
}

TEST_F(TopMenuTest, TheFirstGameStartShowsTheHelpPictureAndTapsCountOnlyAfterASecond) {
    Show();
    story.Tap(Key::Return);
    // The first fade step is in the frame of the decision.
    ASSERT_TRUE(title->help->Owner()->ActiveSelf());
    // The fade has 15 steps and step 0 writes zero, so after n further frames the alpha is n / 15.
    // Red follows the same values, so the picture comes up from black.
    EXPECT_FLOAT_EQ(HelpColor().a, 0.0f);
    EXPECT_EQ(SelectedName(), "Help");
    story.Step();
    EXPECT_FLOAT_EQ(HelpColor().a, 1.0f / 15);
    EXPECT_FLOAT_EQ(HelpColor().r, 1.0f / 15);
    story.Step(13);
    EXPECT_FLOAT_EQ(HelpColor().a, 14.0f / 15);
    story.Step();
    EXPECT_FLOAT_EQ(HelpColor().a, 1.0f);
    // Taps in the second after the fade do not count, up to the frame that second ends in.
    Press(Key::Return);
    // These frames stay inside the 60-frame second that follows the fade, so the tap after them
    // must leave HelpTap false and the colour full.
    story.Step(57);
    story.Tap(Key::Return);
    EXPECT_FALSE(title->HelpTap());
    EXPECT_FLOAT_EQ(HelpColor().r, 1.0f);
    // A tap one frame later (as the picture's button reports it) starts the darkening at once.
    title->OnHelptap();
    story.Step();
    // The first darkening step writes the full colour. The next one gives 59/60 and the alpha
    // stays at 1, so the picture turns black without becoming transparent.
    EXPECT_FLOAT_EQ(HelpColor().r, 1.0f);
    EXPECT_FLOAT_EQ(HelpColor().a, 1.0f);
    story.Step();
    EXPECT_FLOAT_EQ(HelpColor().r, 59.0f / 60);
    // The flag may change only when the darkening has ended, so it is still closed here and open
    // 60 frames later.
    EXPECT_FALSE(story.glb.firstStart.isOpen);
    story.Step(60);
    EXPECT_TRUE(story.glb.firstStart.isOpen);
    EXPECT_NE(story.SavedFile("glb").find("\"firstStart\":{\"isOpen\":true"), std::string::npos);
    EXPECT_TRUE(story.Traced("startup gamestart scene_00-01"));
    EXPECT_TRUE(story.Traced("start scene_00-01"));
    // Once the scene starts, no menu may be current and input must belong to the story, or keys
    // would still go to the title.
    EXPECT_EQ(host->CurrentMenu(), nullptr);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Adv);
    story.Step(5);
    EXPECT_TRUE(story.Traced("message 1 "));
}

TEST_F(TopMenuTest, APointerTapOnTheHelpPictureCounts) {
    Show();
    title->OnDecide(static_cast<int32_t>(Kind::GameStart));
    // 15 frames of fade and 62 more pass the 60-frame second in which taps are ignored. The 62
    // frames after the tap cover the 60 darkening steps.
    story.Step(15 + 62);
    title->OnHelptap();
    story.Step(62);
    EXPECT_TRUE(story.glb.firstStart.isOpen);
    EXPECT_TRUE(story.Traced("start scene_00-01"));
}

}  // namespace
