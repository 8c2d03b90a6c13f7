/*
 * Checks that the shipped catalogue loads with fixed list sizes, comes out the same from both JSON
 * readers, and is refused when a count or value is wrong. The refusal cases parse the shipped file
 * into a tree, damage one spot, write the tree to a temporary folder and load it from there. Since
 * the rest of the file stays good, the error has to come from that spot.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentsDatabase.h"
#include "content/GlobalData.h"
#include "platform/io/File.h"
#include "platform/io/Json.h"
#include "platform/io/JsonFields.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

const std::string kShipped = std::string(ADV_SOURCE_DIR) + "/data/contents.json";

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value;
// after a failed read or parse the test still goes on with whatever `json` holds.
platform::JsonValue ShippedJson() {
    std::string text;
    EXPECT_TRUE(platform::File::ReadAllText(kShipped, text));
    platform::JsonValue json;
    std::string error;
    EXPECT_TRUE(platform::Json::Parse(text, json, error)) << error;
    return json;
}

}  // namespace

TEST(ContentsDatabase, ShippedCatalogueLoadsWithTheProgressCounts) {
    ContentsDatabase db;
    db.Init();
    testsupport::LogCapture log;
    // The empty check keeps a load that failed without logging from indexing an empty list.
    ASSERT_TRUE(db.Load(kShipped)) << (log.Errors().empty() ? "" : log.Errors()[0]);
    EXPECT_EQ(ContentsDatabase::EpisodesBasicDatas().size(), 29u);
    EXPECT_EQ(ContentsDatabase::ArchiveDatas().size(), 71u);
    EXPECT_EQ(ContentsDatabase::MusicDatas().size(), 25u);
    EXPECT_EQ(ContentsDatabase::MemorabiliaDatas().size(), 60u);
    EXPECT_EQ(ContentsDatabase::PhotoDatas().size(), 144u);
    EXPECT_EQ(ContentsDatabase::MovieDatas().size(), 33u);
    EXPECT_EQ(ContentsDatabase::MovieLists().size(), 33u);
    // The title theme and title movies are played by these names.
    EXPECT_EQ(ContentsDatabase::MusicDatas()[0].fileName, "bgm_01-メインテーマ");
    // Names count from 01 and the list from 0, so mv_03 sits at index 2.
    EXPECT_EQ(ContentsDatabase::MovieLists()[2], "mv_03-タイトルムービー");
    for (const GalleryPhotoDatabase& photo : ContentsDatabase::PhotoDatas()) {
        ASSERT_FALSE(photo.fileNames.empty());
    }
}

// Start-up reads the catalogue with the scan, so it must take the shipped file, and give what the
// tree gives.
TEST(ContentsDatabase, ShippedCatalogueIsScannedWithoutATreeToTheSameLists) {
    std::string text;
    ASSERT_TRUE(platform::File::ReadAllText(kShipped, text));
    ContentsDatabase scanned, tree;
    ASSERT_TRUE(platform::JsonFields::ScanText(text, scanned));
    std::string error;
    ASSERT_TRUE(platform::JsonFields::FromJson(ShippedJson(), tree, error)) << error;
    // Comparing the written text covers each field JsonFields writes and needs no equality
    // operator on the lists.
    EXPECT_EQ(platform::JsonFields::ToText(scanned), platform::JsonFields::ToText(tree));
}

TEST(ContentsDatabase, WrongCountsOrValuesAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(platform::JsonValue&);
        const char* error;
    };
    const Case cases[] = {
        {"a glossary entry short", [](platform::JsonValue& j) { j["archiveDatas"].erase(0); },
         "archiveDatas has 70 entries, expected 71"},
        {"an extra still",
         [](platform::JsonValue& j) { j["photoDatas"].push_back(j["photoDatas"][0]); },
         "photoDatas has 145 entries"},
        {"an unknown archive type",
         [](platform::JsonValue& j) { j["archiveDatas"][3]["archiveType"] = 7; },
         "archiveDatas[3] has archiveType 7"},
        {"an unknown gallery tab",
         [](platform::JsonValue& j) {
             // 0 is accepted and 8 is not, so the error must name the second element.
             j["photoDatas"][5]["sortKinds"] = {0, 8};
         },
         "photoDatas[5] has sort kind 8"},
        {"a title of the wrong type",
         [](platform::JsonValue& j) { j["musicDatas"][1]["title"] = 3; },
         "musicDatas[1].title: expected a string"},
    };
    ContentsDatabase db;
    // This good load supplies the 71 and 144 entries that must survive each refusal below.
    ASSERT_TRUE(db.Load(kShipped));
    testsupport::TempFolder dir;
    for (const Case& c : cases) {
        // A fresh tree per case keeps one damage from carrying over into the next.
        platform::JsonValue json = ShippedJson();
        c.damage(json);
        ASSERT_TRUE(
            platform::File::WriteAllText(dir / "contents.json", platform::Json::Dump(json)));
        // Starts after the file is written, so the single expected error belongs to this Load.
        testsupport::LogCapture log;
        EXPECT_FALSE(db.Load(dir / "contents.json")) << c.what;
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        EXPECT_NE(log.Errors()[0].find(c.error), std::string::npos) << log.Errors()[0];
        EXPECT_EQ(db.archiveDatas.size(), 71u) << "a refused file leaves the lists as they were";
        EXPECT_EQ(db.photoDatas.size(), 144u);
    }
    testsupport::LogCapture log;
    EXPECT_FALSE(db.Load(dir / "missing.json"));
    EXPECT_EQ(log.Errors().size(), 1u);
}
