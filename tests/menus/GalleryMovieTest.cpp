// The gallery's MOVIE page and the host's stop of a playing movie, from the real template over
// the story scene, with a one-second fixture movie on the story screen's movie player.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GalleryFixture.h"
#include "content/AssetLoader.h"
#include "menus/dialogs/CommonDialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/Video3.h"
#include "support/TempFolder.h"

namespace {

using platform::Key;
using S = MenuSe;
using Tab = GalleryMenuTabButtonKind;

// Plays a real clip through the gallery: one file encoded for the suite serves movie 2 and the
// title loop, movie 3 has no clip and movie 5 is locked. The tests follow isPlayMovie, the input
// context and the story trace from the decision until the cursor is back on the movie. The
// resource list and the lockstep setting are static, so TearDown puts them back or the next test
// would inherit them.
class GalleryMovieTest : public testsupport::GalleryFixture {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<testsupport::TempFolder>();
        // Run once for the suite; it needs ffmpeg with the libx264 encoder on the PATH. -nostdin
        // keeps ffmpeg off the terminal of the test run, and the quotes keep a path with spaces in
        // one piece.
        const std::string cmd =
            "ffmpeg -nostdin -loglevel error -y -f lavfi -i color=c=blue:s=64x36:r=30:d=1 "
            "-c:v libx264 -preset ultrafast -pix_fmt yuv420p '" +
            Clip() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void TearDownTestSuite() { folder_.reset(); }
    static std::string Clip() { return *folder_ / "one.mp4"; }

    void SetUp() override {
        // The base comes first because it builds the catalogue and opens all movies; a lock set on
        // movie 5 before it would be lost.
        GalleryFixture::SetUp();
        platform::VideoPlayer::SetLockstep(true);
        saved = AssetLoader::preinResources;
        // Movie 2 and the title loop both play the fixture; movie 3 has no clip at all.
        auto clip = platform::VideoClip::FromFile(Clip());
        // Entries are found by the movie's file name, and the catalogue calls number 2 "movie 2",
        // so the name in emplace_back must match that and not the clip's own name.
        Prein movie("one");
        movie.movie = clip;
        AssetLoader::preinResources.emplace_back("movie 2", movie);
        for (auto& [name, prein] : AssetLoader::preinResources)
            if (name == GalleryMovieMenu::titleLoopMovie) prein.movie = clip;
        story.glb.movie[5].isOpen = false;
    }
    void TearDown() override {
        AssetLoader::preinResources = saved;
        platform::VideoPlayer::SetLockstep(false);
        GalleryFixture::TearDown();
    }

    Video3* Video() const { return story.adv->video.Get(); }
    float MaskAlpha() const { return Movies()->blackMask->GetColor().a; }
    platform::SceneObject* MovieButton(int n) const {
        return Movies()->imageButtons[static_cast<size_t>(n)]->Owner();
    }
    // Puts the cursor on movie n, decides it and waits until it plays.
    void PlayMovie(int n) {
        Movies()->imageButtons[static_cast<size_t>(n)]->Select();
        story.Step();
        Press(Key::Return);
        // Press has already taken one step, so these make 33, past the 30 frames of the cover and
        // its last step.
        story.Step(32);
        // A failed ASSERT in a helper returns from the helper alone; the calling test runs on.
        ASSERT_TRUE(GalleryMenu::isPlayMovie);
    }
    // Null both without a dialog and when its object carries no CommonDialog, so the tests assert
    // the result before reading its buttons.
    CommonDialog* Dialog() const {
        platform::SceneObject* d = gallery->DialogObj();
        return d ? d->GetComponent<CommonDialog>() : nullptr;
    }

    std::vector<std::pair<std::string, Prein>> saved;
    static inline std::unique_ptr<testsupport::TempFolder> folder_;
};

}  // namespace

TEST_F(GalleryMovieTest, LockedMoviesShowThePlaceholderAndTheirSummaryIsHidden) {
    ASSERT_NE(Open(Tab::Movie), nullptr);
    EXPECT_EQ(gallery->subFolderTitle->GetText(), "MOVIE");
    EXPECT_EQ(Selected(), MovieButton(0));
    EXPECT_EQ(Movies()->summaryText->GetText(), "summary 0");
    auto* locked = MovieButton(5)->GetComponent<GalleryPhotoImageButton>();
    EXPECT_EQ(locked->image->GetSprite(), Movies()->soonSprite);
    EXPECT_NE(Movies()->soonSprite, nullptr);
    // The cursor may rest on a locked movie and lights it like an open one; the lock shows in the
    // summary and in the answer to Ok.
    Movies()->imageButtons[5]->Select();
    story.Step();
    EXPECT_EQ(Movies()->summaryText->GetText(), GalleryMovieMenu::unOpenText);
    EXPECT_FLOAT_EQ(locked->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(MovieButton(0)->GetComponent<GalleryPhotoImageButton>()->Alpha(),
                    GalleryMovieMenu::defaultAlpha);
    // Drops the sounds of moving the cursor, so that the list below holds the refusal alone.
    TakeSounds();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::NG});
    EXPECT_FALSE(Movies()->Busy());
}

TEST_F(GalleryMovieTest, TheFirstRowLeadsUpToReturnAndBackSilently) {
    ASSERT_NE(Open(Tab::Movie), nullptr);
    Movies()->imageButtons[3]->Select();
    story.Step();
    Press(Key::Up);
    EXPECT_EQ(Selected(), gallery->returnButton->Owner());
    for (const auto& b : Movies()->imageButtons)
        EXPECT_FLOAT_EQ(b->Owner()->GetComponent<GalleryPhotoImageButton>()->Alpha(),
                        GalleryMovieMenu::defaultAlpha);
    TakeSounds();
    // Down from the return button goes to movie 0, not back to movie 3 where the cursor had been.
    Press(Key::Down);
    EXPECT_EQ(Selected(), MovieButton(0));
    EXPECT_TRUE(TakeSounds().empty());
    Press(Key::Escape);
    EXPECT_TRUE(Requested("ShowTopMenu", static_cast<int32_t>(TopMenuButtonKind::Movie)));
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(GalleryMovieTest, DecidingCoversTheWindowThenPlaysAndCancelBringsTheTitleLoopBack) {
    ASSERT_NE(Open(Tab::Movie), nullptr);
    Movies()->imageButtons[2]->Select();
    story.Step();
    TakeSounds();
    Press(Key::Return);
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::Decide});
    EXPECT_TRUE(Movies()->blackMask->Owner()->ActiveSelf());
    // Input stays off while the cover goes black: 30 frames and its last step.
    for (int f = 0; f < 28; ++f) {
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::AllDisabled) << f;
        EXPECT_FALSE(GalleryMenu::isPlayMovie) << f;
        story.Step();
    }
    EXPECT_GT(MaskAlpha(), 0.9f);
    // With the step in Press and the 28 above, this makes 32 steps since the decision, past the 31
    // of the cover.
    story.Step(3);
    ASSERT_TRUE(GalleryMenu::isPlayMovie);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_FALSE(gallery->windowObj->ActiveSelf());
    EXPECT_TRUE(Video()->IsPlaying());
    EXPECT_TRUE(story.Traced("gallery movie 2 movie 2"));
    story.Step();
    EXPECT_TRUE(gallery->smpTapSpace->ActiveSelf());
    // Prev and Next switch nothing while it plays.
    Press(Key::PageUp);
    Press(Key::PageDown);
    EXPECT_EQ(gallery->SelectTabID(), 1);
    EXPECT_TRUE(GalleryMenu::isPlayMovie);
    // Cancel stops it at once: the window back, the cover lifts in 15 frames, then the movie
    // is selected again without a sound and the menu input is back.
    story.menus->ClearRequests();
    // A bare Tap, without the Step that Press adds, so the checks see the stop itself and the 14
    // frames below count from it.
    story.Tap(Key::Escape);
    EXPECT_FALSE(GalleryMenu::isPlayMovie);
    EXPECT_TRUE(gallery->windowObj->ActiveSelf());
    EXPECT_TRUE(story.Traced("gallery movie stop"));
    EXPECT_FALSE(Current() == nullptr);
    // The gallery's movie and the title loop share one player, so it is playing again right after
    // the stop.
    EXPECT_TRUE(Video()->IsPlaying()) << "the title loop";
    for (int f = 0; f < 14; ++f) {
        EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::AllDisabled) << f;
        story.Step();
    }
    story.Step(3);
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_FALSE(Movies()->blackMask->Owner()->ActiveSelf());
    EXPECT_EQ(Selected(), MovieButton(2));
    // The requests were cleared just before the tap, so this covers the stop as well as the
    // reselection.
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(story.Traced("gallery movie back 2"));
    EXPECT_FALSE(gallery->smpTapSpace->ActiveSelf());
}

TEST_F(GalleryMovieTest, AMovieThatEndsOrCannotBeFoundStopsAlike) {
    ASSERT_NE(Open(Tab::Movie), nullptr);
    PlayMovie(2);
    // The fixture lasts a second.
    for (int f = 0; f < 120 && GalleryMenu::isPlayMovie; ++f)
        story.Step();
    // If the movie does not finish, the 120-step bound ends the loop and this check fails instead
    // of the test hanging.
    EXPECT_FALSE(GalleryMenu::isPlayMovie);
    EXPECT_TRUE(story.Traced("gallery movie stop"));
    story.Step(20);
    EXPECT_EQ(Selected(), MovieButton(2));
    // A movie the archives do not have: logged, and the playing state ends by itself.
    Movies()->imageButtons[3]->Select();
    story.Step();
    Press(Key::Return);
    // PlayMovie does not fit here: it asserts that the movie is playing, and without a clip the
    // flag may already be down again.
    story.Step(34);
    EXPECT_TRUE(story.Traced("gallery movie 3 movie 3"));
    EXPECT_FALSE(GalleryMenu::isPlayMovie);
    int stops = 0;
    // Traced would be satisfied by the stop of movie 2 alone, so the stops are counted: one for
    // movie 2 and one for movie 3.
    for (const std::string& e : story.Events())
        stops += e == "gallery movie stop";
    EXPECT_EQ(stops, 2);
    story.Step(20);
    EXPECT_EQ(Selected(), MovieButton(3));
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
}

TEST_F(GalleryMovieTest, TheTapAreaAsksFirstAndASecondTapClosesTheQuestion) {
    ASSERT_NE(Open(Tab::Movie), nullptr);
    PlayMovie(2);
    // No: the question goes, the movie goes on, and the menu keys are off until it ends.
    gallery->OnSmpTapSpace();
    story.Step();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->summaryText->GetText(), GalleryMenu::stopMovieText);
    // The question opens on No, so Return without moving keeps the movie running.
    EXPECT_EQ(Selected(), Dialog()->noButton->Owner());
    Press(Key::Return);
    EXPECT_EQ(gallery->DialogObj(), nullptr);
    EXPECT_TRUE(GalleryMenu::isPlayMovie);
    EXPECT_FALSE(MyInput::Menu().Enabled());
    Press(Key::Escape);
    Press(Key::PageUp);
    EXPECT_TRUE(GalleryMenu::isPlayMovie);
    EXPECT_EQ(gallery->SelectTabID(), 1);
    // A second tap on the area while the question is up closes it with the cancel sound.
    gallery->OnSmpTapSpace();
    story.Step();
    ASSERT_NE(Dialog(), nullptr);
    story.menus->ClearRequests();
    gallery->OnSmpTapSpace();
    story.Step();
    EXPECT_EQ(gallery->DialogObj(), nullptr);
    EXPECT_EQ(TakeSounds(), std::vector<S>{S::Cancel});
    EXPECT_TRUE(GalleryMenu::isPlayMovie);
    // Yes stops the movie.
    gallery->OnSmpTapSpace();
    story.Step();
    ASSERT_NE(Dialog(), nullptr);
    Press(Key::Left);
    Press(Key::Return);
    EXPECT_FALSE(GalleryMenu::isPlayMovie);
    EXPECT_TRUE(story.Traced("gallery dialog yes"));
    story.Step(20);
    // Yes also has to bring back the menu input, which the earlier No had left off.
    EXPECT_EQ(MyInput::CurrentContext(), MyInput::Context::Menu);
    EXPECT_EQ(Selected(), MovieButton(2));
}

TEST_F(GalleryMovieTest, CancelStopsTheMovieAndClosesAnOpenQuestion) {
    ASSERT_NE(Open(Tab::Movie), nullptr);
    PlayMovie(2);
    gallery->OnSmpTapSpace();
    story.Step();
    ASSERT_NE(Dialog(), nullptr);
    // Here the question is still unanswered, so unlike after a No the key works: one press stops
    // the movie and takes the question away.
    story.Tap(Key::Escape);
    story.Step();
    EXPECT_FALSE(GalleryMenu::isPlayMovie);
    EXPECT_EQ(gallery->DialogObj(), nullptr);
    story.Step(20);
    EXPECT_EQ(Selected(), MovieButton(2));
}
