/*
 * Checks the portrait name records by themselves, then the enumerator that files the sprites and
 * voice clips of four archives under those records. The record tests need no world: they parse a
 * name and compare the fields and the text formatted back. The enumerator tests share one order of
 * work: fill the fixture, write the archives, create the component, point it at the folder, then
 * step the world until it is ready or has failed. The failing cases spoil an archive before it is
 * written, or a path before the first step, and expect both the failed state and a logged reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "PortraitFixture.h"
#include "devtools/portrait/AppendixInfo.h"
#include "devtools/portrait/BodyInfo.h"
#include "devtools/portrait/EmotionInfo.h"
#include "devtools/portrait/EnumerateAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "support/LogCapture.h"

using Dir = PortraitBodyDirection;
using Size = PortraitSize;

namespace {

// The leading letter gives the size (c large, b medium, none small) and the letter after the
// costume gives the direction (a front, b side, c back). So "b43_10c9" reads as medium, slot 43,
// costume 10, back, hand pose 9. The canonical text differs from the input only where something
// surrounds the pattern, as with the folder and extension in the second case.
TEST(PortraitRecords, BodyNamesParseAnywhereInTheNameAndFormatBack) {
    struct Case {
        const char* name;
        Size size;
        int slot, costume;
        Dir dir;
        int hand;
        const char* canonical;
    } cases[] = {
        {"c01_02a1", Size::Large, 1, 2, Dir::Front, 1, "c01_02a1"},
        {"portraits/c01_02a1.png", Size::Large, 1, 2, Dir::Front, 1, "c01_02a1"},
        {"01_02b3", Size::Small, 1, 2, Dir::Side, 3, "01_02b3"},
        {"b43_10c9", Size::Medium, 43, 10, Dir::Back, 9, "b43_10c9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BodyInfo info(c.name);
        EXPECT_EQ(info.size, c.size);
        EXPECT_EQ(info.Slot(), c.slot);
        EXPECT_EQ(info.costume, c.costume);
        EXPECT_EQ(info.bodyDirection, c.dir);
        EXPECT_EQ(info.handPose, c.hand);
        EXPECT_EQ(info.ToString(), c.canonical);
    }
    // Upper case is a face name, not a body name.
    EXPECT_FALSE(BodyInfo::TryParse("C01_02A1"));
    // TryParse reports a mismatch through its result, while the constructor throws, so code that
    // reads names it does not control needs the first form.
    EXPECT_THROW(BodyInfo("body"), std::invalid_argument);
}

TEST(PortraitRecords, FaceAndAppendixNamesLoseTheCloneSuffix) {
    const EmotionInfo face("C05_01B_03_M02(Clone)");
    EXPECT_EQ(face.size, Size::Large);
    EXPECT_EQ(face.Slot(), 5);
    EXPECT_EQ(face.costume, 1);
    EXPECT_EQ(face.bodyDirection, Dir::Side);
    EXPECT_EQ(face.emotion, 3);
    EXPECT_EQ(face.partsKind, PortraitPartsKind::Mouth);
    EXPECT_EQ(face.number, 2);
    EXPECT_EQ(face.ToString(), "C05_01B_03_M02");
    EXPECT_EQ(EmotionInfo("B00_01A_12_E01").ToString(), "B00_01A_12_E01");
    // Frames run from 01 to 03 only.
    EXPECT_FALSE(EmotionInfo::TryParse("C05_01B_03_M04"));
    // Bodies accept the direction letter c, but a face name has only A and B, so the same letter
    // in upper case is refused here.
    EXPECT_FALSE(EmotionInfo::TryParse("C05_01C_03_M01"));

    // The part's own name is free text after the second underscore. It has to come through with
    // its Japanese characters unchanged and lose only the "(Clone)" ending.
    const AppendixInfo part("B02_01A-parts03_大きな眼鏡(Clone)");
    EXPECT_EQ(part.size, Size::Medium);
    EXPECT_EQ(part.Slot(), 2);
    EXPECT_EQ(part.bodyDirection, Dir::Front);
    EXPECT_EQ(part.appendixNo, 3);
    EXPECT_EQ(part.name, "大きな眼鏡");
    EXPECT_EQ(part.ToString(), "B02_01A-parts03_大きな眼鏡");
    // The digits between "parts" and the underscore are required; without them the name does not
    // match.
    EXPECT_THROW(AppendixInfo("02_01A-parts_x"), std::invalid_argument);
}

TEST(PortraitRecords, VoiceNamesAndRanges) {
    // The slot is padded to two digits and the number to four, which is the form the voice entries
    // have in the archive.
    EXPECT_EQ(EnumerateAssets::VoiceName(3, 12), "03_0012");
    // An empty list gives -1 at both ends, so it can't be confused with a list whose lowest number
    // is 0.
    const VoiceListInfo none;
    EXPECT_EQ(none.minNum, -1);
    EXPECT_EQ(none.maxNum, -1);
    // The numbers come unsorted: the range must be found by value (3 and 12), not taken from the
    // first and last element (7 and 5).
    const VoiceListInfo some({7, 3, 12, 5});
    EXPECT_EQ(some.minNum, 3);
    EXPECT_EQ(some.maxNum, 12);
}

// GoogleTest builds a new object of this class for each test, so changes to the fixture's entries
// or to the world do not carry over.
class EnumeratorTest : public ::testing::Test {
protected:
    platform::World world;
    devtest::PortraitFixture fixture;

    // Creates the component and sets its paths, nothing more. Loading must not begin before the
    // world is stepped, because the test of the missing archive replaces a path after this call
    // and expects the new one to be used.
    EnumerateAssets* Make() {
        auto* e = platform::SceneObject::Create("enumerator")->AddComponent<EnumerateAssets>();
        fixture.Point(*e);
        return e;
    }
};

TEST_F(EnumeratorTest, FilesEverySpriteByTheSlotInItsNameAndSkipsBadNames) {
    fixture.Write();
    testsupport::LogCapture log;
    EnumerateAssets* e = Make();
    ASSERT_TRUE(devtest::PortraitFixture::Load(world, *e));

    // The list sizes are asserted rather than expected wherever an element is indexed further
    // down, so a short list ends the test instead of reading past its end.
    ASSERT_EQ(e->bgInfos().size(), 2u);
    // Bodies stay in one flat list with the fixture's eight names, while faces, parts and voices
    // are kept in 44 lists, one for each slot from 0 to 43.
    EXPECT_EQ(e->bodyInfos().size(), 8u);
    ASSERT_EQ(e->emotionInfos().size(), 44u);
    ASSERT_EQ(e->appendixInfos().size(), 44u);
    EXPECT_EQ(e->emotionInfos()[0].size(), 16u);
    EXPECT_EQ(e->emotionInfos()[5].size(), 4u);
    // Slot 7's faces come from "sub"; the frame 04, slot 44 and "junk" are logged and skipped.
    EXPECT_EQ(e->emotionInfos()[7].size(), 2u);
    // The message carries the sprite's name as loaded, with "(Clone)" still on it, not the
    // stripped form that ToString gives.
    EXPECT_TRUE(
        log.Contains(std::string(EnumerateAssets::BadEmotionMessage) + "C00_01A_01_E04(Clone)"));
    EXPECT_TRUE(
        log.Contains(std::string(EnumerateAssets::BadEmotionMessage) + "44_01A_01_E01(Clone)"));
    EXPECT_TRUE(log.Contains(std::string(EnumerateAssets::BadEmotionMessage) + "junk(Clone)"));
    // The "append" atlas has six sprites; the two with unusable names drop out and the other four
    // belong to slot 0.
    EXPECT_EQ(e->appendixInfos()[0].size(), 4u);
    EXPECT_EQ(e->appendixInfos()[0][0].name, "照れ");
    EXPECT_TRUE(
        log.Contains(std::string(EnumerateAssets::BadAppendixMessage) + "bad-parts(Clone)"));
    EXPECT_TRUE(
        log.Contains(std::string(EnumerateAssets::BadAppendixMessage) + "44_01A-parts01_x(Clone)"));
    // The lists keep the archive's order: nothing sorted, nothing dropped but the bad names.
    EXPECT_EQ(e->emotionInfos()[0][0].ToString(), "C00_01A_01_E01");
    EXPECT_EQ(e->emotionInfos()[0][15].ToString(), "00_01B_01_E01");

    ASSERT_EQ(e->voiceLists().size(), 44u);
    EXPECT_EQ(e->voiceLists()[0].list.size(), 3u);
    EXPECT_EQ(e->voiceLists()[0].minNum, 1);
    EXPECT_EQ(e->voiceLists()[0].maxNum, 3);
    // Slot 3 has the single clip 03_0012, so its range starts at 12, and slot 1 has no clip and
    // keeps -1.
    EXPECT_EQ(e->voiceLists()[3].minNum, 12);
    EXPECT_EQ(e->voiceLists()[1].minNum, -1);
    EXPECT_EQ(e->voiceLists()[1].maxNum, -1);
    // A bad face or part name costs only that sprite. A bad body or voice name stops the whole
    // load, as a later test expects.
    EXPECT_FALSE(e->Failed());
}

TEST_F(EnumeratorTest, LookupsGoToTheSlotsAtlasAndLogWhatTheyMiss) {
    fixture.Write();
    EnumerateAssets* e = Make();
    ASSERT_TRUE(devtest::PortraitFixture::Load(world, *e));
    // The capture begins after loading, so the skipped names of the "sub" and "append" atlases are
    // not what the searches below find.
    testsupport::LogCapture log;

    const auto face = e->GetEmotion(EmotionInfo("C05_01B_03_M02(Clone)"));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->Name(), "C05_01B_03_M02");
    // Slot 5 has an atlas of its own, while slots 7 and 30 have none and share one.
    EXPECT_NE(e->EmotionAtlasOf(5), e->EmotionAtlasOf(7));
    EXPECT_EQ(e->EmotionAtlasOf(7), e->EmotionAtlasOf(30));
    EXPECT_NE(e->GetEmotion(EmotionInfo("C07_01A_01_E01")), nullptr);
    // A face of slot 5 is never looked for in another slot's atlas.
    EXPECT_EQ(e->GetEmotion(EmotionInfo("C05_01A_01_E02")), nullptr);
    EXPECT_TRUE(log.Contains("NOT FOUND: C05_01A_01_E02"));

    EXPECT_NE(e->GetBody(BodyInfo("c00_01a1")), nullptr);
    // The name is well formed, so parsing succeeds and it is the lookup that returns null and logs
    // the formatted name.
    EXPECT_EQ(e->GetBody(BodyInfo("c09_01a1")), nullptr);
    EXPECT_TRUE(log.Contains("NOT FOUND: c09_01a1"));
    EXPECT_NE(e->GetAppendix(AppendixInfo("C00_01A-parts02_汗(Clone)")), nullptr);
    EXPECT_NE(e->GetBG(BGInfo("bg_01a-自宅_リビング（昼間）")), nullptr);
    EXPECT_EQ(e->GetBG(BGInfo("bg_99")), nullptr);
    EXPECT_TRUE(log.Contains("NOT FOUND: bg_99"));

    // The slot number is cast straight to the character type, and slot 3 with number 12 leads to
    // the clip 03_0012. Number 13 gives a valid name with no clip behind it.
    const auto clip = e->GetVoice(static_cast<PortraitCharacter>(3), 12);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(e->GetVoice(static_cast<PortraitCharacter>(3), 13), nullptr);
    EXPECT_TRUE(log.Contains("NOT FOUND: 03_0013"));
}

TEST_F(EnumeratorTest, LoadingStopsWithTheReasonLoggedAndNeverBecomesReady) {
    struct Case {
        const char* what;
        std::function<void(devtest::PortraitFixture&)> spoil;
        const char* logged;
    } cases[] = {
        {"a missing atlas",
         [](devtest::PortraitFixture& f) {
             // An atlas consists of a picture and a description, so both entries go to make it
             // missing altogether.
             f.emo.erase("sub.png");
             f.emo.erase("sub.atlas.json");
         },
         "holds no atlas sub"},
        {"a body name without the pattern",
         [](devtest::PortraitFixture& f) { f.body["portrait.png"] = "png"; },
         "the body name portrait"},
        {"a voice name without slot and number",
         [](devtest::PortraitFixture& f) { f.voice["hello.wav"] = "wav:0.1"; },
         "the voice name hello"},
        {"a voice of slot 44",
         [](devtest::PortraitFixture& f) { f.voice["44_0001.wav"] = "wav:0.1"; }, "has slot 44"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own fixture, since the spoiled entry must not reach the next one. The
        // entry has to be changed before Write packs the archives.
        devtest::PortraitFixture f;
        c.spoil(f);
        f.Write();
        testsupport::LogCapture log;
        auto* e = platform::SceneObject::Create("enumerator")->AddComponent<EnumerateAssets>();
        f.Point(*e);
        EXPECT_FALSE(devtest::PortraitFixture::Load(world, *e));
        EXPECT_TRUE(e->Failed());
        EXPECT_FALSE(e->IsReady());
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Errors().empty() ? "" : log.Errors().back());
        // The world outlives the loop, so the failed enumerator is removed before the next case
        // steps it again and before the temporary folder of f goes away.
        platform::SceneObject::DestroyImmediate(e->Owner());
    }
}

TEST_F(EnumeratorTest, AMissingArchiveIsLoggedWithItsPath) {
    fixture.Write();
    testsupport::LogCapture log;
    EnumerateAssets* e = Make();
    // Only the background path is wrong. The body archive is written and readable, yet its list is
    // expected to stay empty.
    e->bgPath = fixture.folder / "no-such-bg";
    EXPECT_FALSE(devtest::PortraitFixture::Load(world, *e));
    EXPECT_TRUE(e->Failed());
    EXPECT_TRUE(log.Contains("no-such-bg cannot be opened"));
    // The face atlases never came, whatever the background archive holds.
    EXPECT_FALSE(e->IsReady());
    EXPECT_TRUE(e->bodyInfos().empty());
}

}  // namespace
