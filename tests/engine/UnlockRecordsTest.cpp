/*
 * Checks the functions that open collected extras: memorabilia, glossary entries, variant stills,
 * music tracks and movies. Each test calls an UnlockRecords function, then looks at the isOpen
 * flags in GlobalData and at Written(), which reports a write once and then clears itself. Opening
 * something already open must neither change nor write anything. Music and movies are found by
 * file name in `contents`, so those tests fill its catalogues first.
 */
#include "engine/UnlockRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgressFixture.h"

namespace {

using UnlockRecordsTest = ProgressTest;

}  // namespace

TEST_F(UnlockRecordsTest, MemorabiliaAndGlossaryOpenTheirRecordOnceByTheScriptsOneBasedId) {
    struct Case {
        // Plain function pointers let both kinds of record go through the same steps.
        bool (*open)(int32_t);
        std::vector<Collectible>& (*records)();
        // The highest id that is accepted. Ids run from 1 to last and map to records 0 to last -
        // 1, so glossary id 71 opens record 70.
        int32_t last;
    };
    for (const Case& c : {Case{UnlockRecords::OpenMemorabilia, GlobalData::Memorabilia, 60},
                          Case{UnlockRecords::OpenGlossary, GlobalData::Archive, 71}}) {
        SCOPED_TRACE(c.last);
        EXPECT_TRUE(c.open(1));
        EXPECT_TRUE(c.records()[0].isOpen);
        EXPECT_TRUE(Written());
        // The second call for the same id reports no change, and the next check makes sure it
        // wrote nothing either.
        EXPECT_FALSE(c.open(1));
        EXPECT_FALSE(Written());
        EXPECT_TRUE(c.open(c.last));
        EXPECT_TRUE(c.records()[static_cast<size_t>(c.last - 1)].isOpen);
        for (const int32_t outside : {0, -1, c.last + 1}) {
            EXPECT_THROW(c.open(outside), std::out_of_range) << outside;
        }
    }
}

// Only five exact picture names count. A neighbouring number, a cut-off name and the empty name
// open nothing and cause no write.
TEST_F(UnlockRecordsTest, TheSwimsuitScenesVariantStillsAreRecordedByName) {
    struct Case {
        const char* picture;
        int record;  // -1: none
    };
    for (const Case& c : std::vector<Case>{{"cg_04-03_03", 0},
                                           {"cg_04-03_07", 1},
                                           {"cg_04-03_13", 2},
                                           {"cg_04-03_19", 3},
                                           {"cg_04-03_23", 4},
                                           {"cg_04-03_04", -1},
                                           {"cg_04-03_0", -1},
                                           {"", -1}}) {
        SCOPED_TRACE(c.picture);
        // Closes the records again, so the loop below can demand that exactly the expected one is
        // open.
        glb = GlobalData();
        EXPECT_EQ(UnlockRecords::OpenSwimsuit(c.picture), c.record >= 0);
        EXPECT_EQ(Written(), c.record >= 0);
        for (int i = 0; i < GlobalData::SwimsuitNum; ++i) {
            EXPECT_EQ(GlobalData::Swimsuit()[static_cast<size_t>(i)].isOpen, i == c.record) << i;
        }
        // False for every row: the picture either was opened just above or has no record at all.
        EXPECT_FALSE(UnlockRecords::OpenSwimsuit(c.picture));
    }
}

TEST_F(UnlockRecordsTest, ATrackOpensTheFirstClosedCatalogueEntryWithItsFileName) {
    // The position in the catalogue is also the index of the record, so the catalogue gets as many
    // entries as there are records.
    contents.musicDatas.resize(GlobalData::MusicNum);
    contents.musicDatas[2].fileName = "bgm_sea";
    contents.musicDatas[5].fileName = "bgm_sea";
    EXPECT_TRUE(UnlockRecords::OpenMusic("bgm_sea"));
    EXPECT_TRUE(GlobalData::Music()[2].isOpen);
    EXPECT_FALSE(GlobalData::Music()[5].isOpen);
    EXPECT_TRUE(Written());
    // The same name moves on to the next closed entry: the first call opened 2, this one opens 5,
    // and the third finds none left.
    EXPECT_TRUE(UnlockRecords::OpenMusic("bgm_sea"));
    EXPECT_TRUE(GlobalData::Music()[5].isOpen);
    EXPECT_TRUE(Written());
    EXPECT_FALSE(UnlockRecords::OpenMusic("bgm_sea"));
    EXPECT_FALSE(UnlockRecords::OpenMusic("bgm_land"));
    // Covers both calls above, the track whose entries are all open and the unknown one.
    EXPECT_FALSE(Written());
}

// SeeMovie has three answers: false for a first viewing, true for a repeated one, and nullopt when
// the movie is in no list. Unlike a track, a movie opens all its gallery entries in one call, here
// 0 and 3.
TEST_F(UnlockRecordsTest, AMovieOpensItsGalleryEntriesAndTellsWhetherItWasSeenBefore) {
    contents.movieDatas.resize(GlobalData::MovieNum);
    contents.movieDatas[0].fileName = "mv_op";
    contents.movieDatas[3].fileName = "mv_op";
    // Starts with empty names, so only the places filled in below can match a movie.
    contents.movieLists.assign(GlobalData::MovieListNum, "");
    contents.movieLists[21] = "mv_op";
    contents.movieLists[25] = "mv_ed";
    contents.movieLists[1] = "mv_twice";
    contents.movieLists[2] = "mv_twice";
    contents.movieDatas[7].fileName = "mv_gallery_only";

    // First viewing: not seen before; places 20 to 24 also open track 19.
    EXPECT_EQ(UnlockRecords::SeeMovie("mv_op"), std::optional<bool>(false));
    EXPECT_TRUE(GlobalData::Movie()[0].isOpen);
    EXPECT_TRUE(GlobalData::Movie()[3].isOpen);
    EXPECT_TRUE(GlobalData::MovieList()[21]);
    EXPECT_TRUE(GlobalData::Music()[19].isOpen);
    EXPECT_TRUE(Written());
    EXPECT_EQ(UnlockRecords::SeeMovie("mv_op"), std::optional<bool>(true));
    EXPECT_FALSE(Written());

    // Place 25 opens track 17.
    EXPECT_EQ(UnlockRecords::SeeMovie("mv_ed"), std::optional<bool>(false));
    EXPECT_TRUE(GlobalData::Music()[17].isOpen);

    // Of two places the last one tells.
    GlobalData::MovieList()[1] = true;
    // Place 1 is already seen and place 2 is not, so the answer is false and place 2 is opened.
    EXPECT_EQ(UnlockRecords::SeeMovie("mv_twice"), std::optional<bool>(false));
    EXPECT_TRUE(GlobalData::MovieList()[2]);

    // In no list: the gallery entry opens, and nothing is said about having seen it.
    Written();
    // The earlier write was dropped just before, so the write seen below comes from this call.
    EXPECT_EQ(UnlockRecords::SeeMovie("mv_gallery_only"), std::nullopt);
    EXPECT_TRUE(GlobalData::Movie()[7].isOpen);
    EXPECT_TRUE(Written());
    EXPECT_EQ(UnlockRecords::SeeMovie("mv_none"), std::nullopt);
    EXPECT_FALSE(Written());
}
