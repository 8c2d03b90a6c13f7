#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/JsonFields.h"

using platform::Json;
using platform::JsonFields;
using platform::JsonValue;

namespace {

enum class Kind : int32_t { A = 0, B = 1 };

struct Flag {
    bool isOpen = false;
    int32_t count = 0;
    void Fields(JsonFields& f) {
        f.Field("isOpen", isOpen);
        f.Field("count", count);
    }
    bool operator==(const Flag&) const = default;
};

struct Record {
    std::string name = "start";
    std::optional<std::string> note;
    int32_t small = 1;
    int64_t big = 2;
    uint64_t word = 3;
    Kind kind = Kind::A;
    std::vector<int32_t> list = {1, 2};
    std::array<Flag, 3> fixed{};
    Flag one;

    void Fields(JsonFields& f) {
        f.WriteOnly("ref", JsonValue{{"instanceID", 0}});
        f.Field("name", name);
        f.Field("note", note);
        f.Field("small", small);
        f.Field("big", big);
        f.Field("word", word);
        f.Field("kind", kind);
        f.Field("list", list);
        f.Field("fixed", fixed);
        f.Field("one", one);
    }
};

std::string Text(const Record& r) {
    return JsonFields::ToText(r);
}

bool ReadText(const std::string& text, Record& r, std::string& error) {
    JsonValue json;
    if (!Json::Parse(text, json, error)) return false;
    return JsonFields::FromJson(json, r, error);
}

}  // namespace

TEST(JsonFields, WritesMembersInDeclarationOrder) {
    Record r;
    EXPECT_EQ(Text(r),
              R"({"ref":{"instanceID":0},"name":"start","note":"","small":1,"big":2,"word":3,)"
              R"("kind":0,"list":[1,2],"fixed":[{"isOpen":false,"count":0},)"
              R"({"isOpen":false,"count":0},{"isOpen":false,"count":0}],)"
              R"("one":{"isOpen":false,"count":0}})");
}

TEST(JsonFields, SixtyFourBitValuesSurviveExactly) {
    Record r;
    r.word = UINT64_MAX;
    r.big = INT64_MIN;
    const std::string text = Text(r);
    EXPECT_NE(text.find("\"word\":18446744073709551615"), std::string::npos) << text;
    Record back;
    std::string error;
    ASSERT_TRUE(ReadText(text, back, error)) << error;
    EXPECT_EQ(back.word, UINT64_MAX);
    EXPECT_EQ(back.big, INT64_MIN);

    r.word = uint64_t{1} << 63;
    ASSERT_TRUE(ReadText(Text(r), back, error)) << error;
    EXPECT_EQ(back.word, uint64_t{1} << 63);
}

TEST(JsonFields, MissingMembersKeepValuesAndUnknownOnesAreIgnored) {
    Record r;
    r.name = "kept";
    r.small = 42;
    std::string error;
    ASSERT_TRUE(ReadText(R"({"big":7,"unknown":{"deep":[1,2]},"note":"n"})", r, error)) << error;
    EXPECT_EQ(r.name, "kept");
    EXPECT_EQ(r.small, 42);
    EXPECT_EQ(r.big, 7);
    EXPECT_EQ(r.note, std::optional<std::string>("n"));
}

TEST(JsonFields, ListsTakeTheFileLengthAndFixedArraysKeepTheirs) {
    Record r;
    r.fixed[2] = {true, 9};
    std::string error;
    ASSERT_TRUE(ReadText(R"({"list":[5,6,7,8],"fixed":[{"isOpen":true}]})", r, error)) << error;
    EXPECT_EQ(r.list, (std::vector<int32_t>{5, 6, 7, 8}));
    // Elements come fresh from the file: the one given, then defaults in place of the missing.
    EXPECT_EQ(r.fixed[0], (Flag{true, 0}));
    EXPECT_EQ(r.fixed[1], Flag{});
    EXPECT_EQ(r.fixed[2], Flag{});

    ASSERT_TRUE(ReadText(R"({"fixed":[{},{},{},{"isOpen":true}]})", r, error)) << error;
    EXPECT_EQ(r.fixed[0], Flag{});
}

TEST(JsonFields, WrongTypesStopTheReadWithTheirPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"name":5})", "name: expected a string"},
        {R"({"name":null})", "name: expected a string"},
        {R"({"small":true})", "small: expected an integer"},
        {R"({"small":1.5})", "small: expected an integer"},
        {R"({"small":3000000000})", "small: integer out of range"},
        {R"({"word":-1})", "word: integer out of range"},
        {R"({"big":18446744073709551615})", "big: integer out of range"},
        {R"({"list":{"a":1}})", "list: expected an array"},
        {R"({"list":[1,"2"]})", "list[1]: expected an integer"},
        {R"({"fixed":[{},{"isOpen":1}]})", "fixed[1].isOpen: expected a boolean"},
        {R"({"one":[]})", "one: expected an object"},
        {R"({"one":{"count":"x"}})", "one.count: expected an integer"},
    };
    for (const Case& c : cases) {
        Record r;
        std::string error;
        EXPECT_FALSE(ReadText(c.text, r, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    Record r;
    std::string error;
    EXPECT_FALSE(ReadText("[1,2]", r, error));
    EXPECT_FALSE(ReadText(R"({"name":"unterminated)", r, error));
    EXPECT_FALSE(error.empty());
}

TEST(JsonFields, InvalidUtf8IsReplacedInsteadOfFailingTheWrite) {
    Record r;
    r.name = std::string("ab\xff") + "c";
    const std::string text = Text(r);
    EXPECT_NE(text.find("\"name\":\"ab\xef\xbf\xbd"
                        "c\""),
              std::string::npos)
        << text;
}
