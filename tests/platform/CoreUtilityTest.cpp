/*
 * Checks static helpers against known results: counting and cutting UTF-8 text in UTF-16 units,
 * numbered placeholder formatting, seeded random values and the frame clock. No World is made.
 * Random and Time keep state between calls, so their tests seed or reset it before reading.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Format.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Utf16.h"

using namespace platform;

namespace {

TEST(Utf16, CountsAndCutsWithoutSplittingCharacters) {
    const std::string mixed = "aあ😀b";  // 1 + 1 + 2 + 1 units
    EXPECT_EQ(Utf16::Length(mixed), 5u);
    struct Case {
        size_t units;
        const char* prefix;
    };
    // Three units end in the middle of the emoji's surrogate pair, so the cut falls back to two;
    // 99 lies past the end and gives the whole string.
    for (const Case& c : {Case{0, ""}, Case{1, "a"}, Case{2, "aあ"}, Case{3, "aあ"},
                          Case{4, "aあ😀"}, Case{5, "aあ😀b"}, Case{99, "aあ😀b"}}) {
        EXPECT_EQ(Utf16::Prefix(mixed, c.units), c.prefix) << c.units;
    }
    EXPECT_EQ(Utf16::Substring(mixed, 1, 3), "あ😀");
    EXPECT_EQ(Utf16::Substring(mixed, 4), "b");
    EXPECT_EQ(Utf16::ToUtf8(Utf16::ToUtf16(mixed)), mixed);
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xff escape.
    EXPECT_EQ(Utf16::Length(std::string("\xff""a")), 2u) << "invalid bytes count one unit";
}

TEST(Format, NumberedPlaceholdersAndSpecifiers) {
    EXPECT_EQ(Format::Apply("{0}: Not Found; ID: {1}; PATH: {2}", "LoadPicture", 12, "bg_01"),
              "LoadPicture: Not Found; ID: 12; PATH: bg_01");
    EXPECT_EQ(Format::Apply("ss{0:D2}", 7), "ss07");
    EXPECT_EQ(Format::Apply("{0:D3}", 42), "042");
    EXPECT_EQ(Format::Apply("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format::Apply("{0:F1}%", 12.345), "12.3%");
    EXPECT_EQ(Format::Apply("{0:N0}", 1234567), "1,234,567");
    EXPECT_EQ(Format::Apply("{{0}} {0}", 1), "{0} 1");
    EXPECT_EQ(Format::Apply("{0} {5}", 1), "1 ") << "a missing argument renders empty";
    EXPECT_EQ(Format::Apply("{0}", 0.5f), "0.5");
}

TEST(Random, SeededRangesAndUuids) {
    Random::Seed(42);
    const int a = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000), a) << "a seed repeats the sequence";
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(3, 6);
        EXPECT_TRUE(v >= 3 && v < 6);
        const float f = Random::Range(0.25f, 0.5f);
        EXPECT_TRUE(f >= 0.25f && f <= 0.5f);
    }
    // An empty range gives its lower bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string u = Random::UuidHex();
        ASSERT_EQ(u.size(), 32u);
        EXPECT_EQ(u.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_EQ(u[12], '4') << "version 4";
        EXPECT_NE(std::string("89ab").find(u[16]), std::string::npos) << "RFC variant";
        seen.insert(u);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Time, FramesAdvanceTheClockBySixtiethsAndFileTimeIsFrom1601) {
    Time::Reset();
    for (int i = 0; i < 120; ++i) Time::Advance();
    EXPECT_EQ(Time::FrameCount(), 120);
    EXPECT_DOUBLE_EQ(Time::Seconds(), 2.0);
    // Zero stands for the start of 1970, which is 11644473600 seconds after the start of 1601,
    // counted below in units of 100 ns.
    Time::SetClock([] { return int64_t{0}; });
    EXPECT_EQ(Time::NowFileTime(), 116444736000000000LL);
    // The clock belongs to Time and not to this test, so the fixed one must not stay behind.
    Time::SetClock(nullptr);
    Time::Reset();
}

}  // namespace
