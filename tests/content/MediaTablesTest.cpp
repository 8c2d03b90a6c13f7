/*
 * Checks the filter colour and movie tables, both against small inputs and against the data files
 * in the source tree. A failed load must return false and leave a table usable, and a lookup by an
 * unknown movie name must answer false.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/FilterColorDatabase.h"
#include "content/MovieDatabase.h"
#include "platform/math/Color.h"
#include "support/LogCapture.h"

using platform::Color;

namespace {

TEST(FilterTable, BadFilesAreRefusedAndKeepTheRows) {
    FilterColorDatabase table;
    ASSERT_TRUE(table.LoadText(R"({"filterColorDatas": [{"bgNames": ["a"]}]})", "ok"));
    EXPECT_EQ(table.filterColorDatas.size(), 1u);
    EXPECT_EQ(table.filterColorDatas[0].castColor, Color::White());
    testsupport::LogCapture log;
    // Each text fails differently: a root that is not an object, a string in place of a list, a
    // colour that is too short, and JSON that breaks off. One log entry is expected for each,
    // hence the count of 4.
    for (const char* bad : {"[]", R"({"filterColorDatas": [{"bgNames": "a"}]})",
                            R"({"filterColorDatas": [{"castColor": "#12"}]})", "{"}) {
        EXPECT_FALSE(table.LoadText(bad, "bad")) << bad;
    }
    EXPECT_EQ(table.filterColorDatas.size(), 1u);
    EXPECT_EQ(log.Count("FilterColorDatabase: bad"), 4);
    // The shipped table is a table.
    FilterColorDatabase shipped;
    EXPECT_TRUE(
        shipped.Load(std::string(ADV_SOURCE_DIR) + "/data/" + FilterColorDatabase::FileName));
    EXPECT_FALSE(shipped.filterColorDatas.empty());
}

TEST(MovieDatabase, FlagsByNameFromTheAuthoredTable) {
    MovieDatabase db;
    db.Init();
    ASSERT_TRUE(db.Load(std::string(ADV_SOURCE_DIR) + "/data/" + MovieDatabase::FileName));
    EXPECT_TRUE(db.IsWide("mv_06-パノラマ"));
    EXPECT_FALSE(db.IsTall("mv_06-パノラマ"));
    EXPECT_TRUE(db.IsTall("mv_07-見上げる空"));
    EXPECT_TRUE(db.IsLoop("mv_04-タイトル画面ループ"));
    EXPECT_FALSE(db.IsLoop("mv_03-タイトルムービー"));
    EXPECT_FALSE(db.IsWide("no such movie"));
    EXPECT_FALSE(db.IsLoop("no such movie"));

    testsupport::LogCapture log;
    MovieDatabase second;
    second.Init();
    // The first database is still alive here, so a second Init finds the shared instance already
    // taken and reports it.
    EXPECT_TRUE(log.Contains("MovieDatabase.MovieDatabase (MovieDatabase) is not null."));
    EXPECT_FALSE(second.Load("/no/such/movies.json"));
    EXPECT_TRUE(second.movieDatas.empty());
}

}  // namespace
