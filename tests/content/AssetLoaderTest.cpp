/*
 * Runs the loader of scenario tables, texts and script commands against small content folders,
 * compiled from a few lines of script or written by hand. The loader's state is static and
 * outlives a test, so the fixture points it at a folder of its own and clears it afterwards. Files
 * have to be in place before SetupNow, and a test that changes one calls it again. Where a
 * compiled table is to be replaced, Put comes after Compile.
 */
#include "content/AssetLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GlobalData.h"
#include "engine/script/ScriptCommandBuffer.h"
#include "platform/io/File.h"
#include "platform/io/StorageFolders.h"
#include "support/LogCapture.h"
#include "support/ScenarioContent.h"
#include "support/TempFolder.h"

namespace {

class AssetTables : public ::testing::Test {
protected:
    void SetUp() override { platform::StorageFolders::SetContentPath(dir.Path()); }
    void TearDown() override {
        AssetLoader::Clear();
        platform::StorageFolders::SetContentPath("");
    }

    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(platform::File::WriteAllText(dir / name, text));
    }
    void Compile(std::string_view source) {
        testsupport::ScenarioContent::Compile(dir.Path(), source, "t.sks");
    }

    testsupport::TempFolder dir;
};

}  // namespace

TEST_F(AssetTables, ListsAreCutAtLineFeedsAndTrimmedWithTheirIdsAsLineNumbers) {
    Compile("*scene_00-01\n\"x\"\n");
    Put("sk_ep0_label_2.txt", "scene_00-01\r\nscene_00-02\r\n  scene_00-01  \r\n");
    Put("sk_ep0_name_2.txt", "Vardek\nRenno");
    AssetLoader::SetupNow();
    // A final line feed makes one more, empty, entry, which has an id like any other.
    EXPECT_EQ(AssetLoader::labelIDs,
              (std::vector<std::string>{"scene_00-01", "scene_00-02", "scene_00-01", ""}));
    EXPECT_EQ(AssetLoader::GetLabelID("scene_00-01"), 1);
    EXPECT_EQ(AssetLoader::GetLabelID("scene_00-02"), 2);
    EXPECT_EQ(AssetLoader::GetLabelID(""), 4);
    EXPECT_EQ(AssetLoader::GetLabelID("Scene_00-01"), 0);
    EXPECT_EQ(*AssetLoader::GetName(2), "Renno");
    // An id of 0 or below gives null, but one past the end throws: with two names, that begins at
    // 3.
    EXPECT_EQ(AssetLoader::GetName(-3), nullptr);
    EXPECT_EQ(AssetLoader::GetPictureName(0), nullptr);
    EXPECT_THROW(AssetLoader::GetName(3), std::out_of_range);
}

TEST_F(AssetTables, TheLabelRangesTellWhichLabelHoldsATextId) {
    struct Case {
        const char* ranges;
        int32_t textId;
        const char* label;  // null: none
    };
    // The number after the slash is the label's last text id, and the next label starts one above
    // it: with a/10 and b/25, ids 11 to 25 belong to b. Blank lines are passed over, but a line of
    // equals signs keeps b from being found.
    const std::vector<Case> cases{
        {"a/10\nb/25", 1, "a"},        {"a/10\nb/25", 10, "a"},
        {"a/10\nb/25", 11, "b"},       {"a/10\nb/25", 25, "b"},
        {"a/10\nb/25", 0, nullptr},    {"a/10\nb/25", 26, nullptr},
        {"a/10\n\n  \nb/25", 11, "b"}, {"a/10\n====\nb/25", 11, nullptr},
    };
    Compile("*scene_00-01\n\"x\"\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ranges) + " @" + std::to_string(c.textId));
        Put("sk_ep0_label_range_2.txt", c.ranges);
        // Setup runs again with no Clear between, so the new ranges must replace those of the case
        // before.
        AssetLoader::SetupNow();
        const auto label = AssetLoader::GetLabelNameFromTestId(c.textId);
        if (c.label) {
            EXPECT_EQ(label.value_or("(none)"), c.label);
        } else {
            EXPECT_FALSE(label.has_value());
        }
    }
}

TEST_F(AssetTables, ChapterTwoBeginsAtItsFirstLabel) {
    Compile(R"(
*scene_01-01
"one"
*scene_02-01
"two"
*scene_02-02
"three"
========
*end
)");
    AssetLoader::SetupNow();
    // The labels count from 1 and scene_02-01 is the second, so 2 is where chapter 2 begins. Text
    // 4 further down is false because no label holds it: there are three texts.
    EXPECT_FALSE(AssetLoader::IsCh2OrLater(1));
    EXPECT_TRUE(AssetLoader::IsCh2OrLater(2));
    EXPECT_TRUE(AssetLoader::IsCh2OrLater(4));
    EXPECT_FALSE(AssetLoader::IsCh2OrLaterFromTextID(1));
    EXPECT_TRUE(AssetLoader::IsCh2OrLaterFromTextID(3));
    EXPECT_FALSE(AssetLoader::IsCh2OrLaterFromTextID(4));

    // Only the label list changes. The compiled ranges still put text 3 under scene_02-02, which
    // this list lacks.
    Put("sk_ep0_label_2.txt", "scene_01-01\nscene_01-02\nscene_01-03\n========\nend");
    AssetLoader::SetupNow();
    for (int32_t id = 0; id <= 5; ++id)
        EXPECT_FALSE(AssetLoader::IsCh2OrLater(id));
    EXPECT_FALSE(AssetLoader::IsCh2OrLaterFromTextID(3));
}

TEST_F(AssetTables, TheCharacterTableIsReadAsItIs) {
    // The space is the table's first character: trimming the file would shift every index.
    Compile("*scene_00-01\n\"x y\\nz \"\n");
    std::string table;
    ASSERT_TRUE(platform::File::ReadAllText(dir / "sk_ep0_chartable_2.txt", table));
    ASSERT_EQ(table.front(), ' ');
    AssetLoader::SetupNow();
    EXPECT_EQ(AssetLoader::charTable, table);
    EXPECT_EQ(AssetLoader::GetText(1).value_or("(none)"), "x y\nz ");
    EXPECT_FALSE(AssetLoader::GetText(0).has_value());
    EXPECT_THROW(AssetLoader::GetText(2), std::out_of_range);
}

TEST_F(AssetTables, SetupSizesTheReadBitsToTheTextTableAndKeepsThoseAlreadySet) {
    auto glb = std::make_unique<GlobalData>();
    glb->Init();
    // Ten flags are too many for three texts: setup keeps ids 0 to 3, so flag 2 stays and flag 9
    // goes.
    GlobalData::AlreadyRead().assign(10, false);
    GlobalData::AlreadyRead()[2] = true;
    GlobalData::AlreadyRead()[9] = true;
    Compile("*scene_00-01\n\"a\"\n\"b\"\n\"c\"\n");
    AssetLoader::SetupNow();
    ASSERT_EQ(GlobalData::AlreadyRead().size(), 4u);
    EXPECT_TRUE(GlobalData::AlreadyRead()[2]);
    EXPECT_FALSE(GlobalData::AlreadyRead()[3]);
}

TEST_F(AssetTables, TheScriptReaderMovesByLabelAndRewinds) {
    Compile("*first\n\"a\"\n*second\nwait 7\n");
    AssetLoader::SetupNow();
    ScriptCommandBuffer buffer([] { return AssetLoader::Next(); });
    AssetLoader::SetReceiver(&buffer);
    // Jump counts labels from 0, unlike GetLabelID: 1 is the second label, with the wait behind
    // it, and 2 is past the end.
    AssetLoader::Jump(1);
    const auto* wait = ScriptCommandBuffer::As<ScriptCommandBuffer::Wait>(buffer.Fetch().get());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->frame, 7);
    buffer.Clear();
    AssetLoader::ResetPosition();
    EXPECT_EQ(buffer.Fetch()->Type(), ScriptCommandBuffer::CommandType::Message);
    EXPECT_THROW(AssetLoader::Jump(2), std::out_of_range);
    // The buffer is a local, so the loader must let go of its address before the test returns.
    AssetLoader::SetReceiver(nullptr);
}

TEST_F(AssetTables, AMissingFileIsLoggedAndGivesAnEmptyTable) {
    testsupport::LogCapture log;
    AssetLoader::SetupNow();
    EXPECT_TRUE(AssetLoader::labelIDs.empty());
    EXPECT_EQ(AssetLoader::GetLabelID("scene_00-01"), 0);
    EXPECT_EQ(AssetLoader::binReader.Length(), 0);
    EXPECT_FALSE(AssetLoader::Next());
    EXPECT_TRUE(log.Contains("sk_ep0_script_2.bytes"));
    EXPECT_TRUE(log.Contains("sk_ep0_label_2.txt"));
}
