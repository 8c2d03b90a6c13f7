/*
 * Writes records to JSON text and reads them back, checking values, limits and error messages. A
 * record lists its members once, in Fields(), and that one list serves both directions. Reading
 * has two routes: parsing to a tree and filling the record from it, or FromText, which may scan
 * the text directly. The tree route, wrapped by ReadText, is the yardstick that the last test
 * holds the other one to.
 */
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

// Travels as its number: Kind::A is written as 0.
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

// Most defaults are not zero, so a member that was left alone can be told from one that was
// cleared.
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

    // The order of these calls is the order of the members in the text, whatever the order of the
    // declarations above.
    void Fields(JsonFields& f) {
        // Has no variable behind it: it appears in the output, and a "ref" in the input is passed
        // over whatever its type.
        f.WriteOnly("ref", JsonValue{{"instanceID", 0}});
        f.Field("name", name);
        // An empty optional is written as "" and not left out.
        f.Field("note", note);
        f.Field("small", small);
        f.Field("big", big);
        f.Field("word", word);
        f.Field("kind", kind);
        f.Field("list", list);
        f.Field("fixed", fixed);
        f.Field("one", one);
    }
    bool operator==(const Record&) const = default;
};

std::string Text(const Record& r) {
    return JsonFields::ToText(r);
}

// `error` comes from the parser if the text is not JSON, and from the field reader if a value does
// not fit. In the first case the record is untouched.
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

// These values go past what a double holds exactly (2^53), and UINT64_MAX past a signed 64-bit
// integer as well, so a detour through either would change them.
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

    // One more than INT64_MAX, the smallest value that a signed reading would get wrong.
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

// A vector is resized to the file's four elements. A fixed array that appears in the file is
// replaced as a whole, unlike a member that is missing and keeps its value.
TEST(JsonFields, ListsTakeTheFileLengthAndFixedArraysKeepTheirs) {
    Record r;
    // Set beforehand so that the reset of an element the file does not give can be seen.
    r.fixed[2] = {true, 9};
    std::string error;
    ASSERT_TRUE(ReadText(R"({"list":[5,6,7,8],"fixed":[{"isOpen":true}]})", r, error)) << error;
    EXPECT_EQ(r.list, (std::vector<int32_t>{5, 6, 7, 8}));
    // Elements come fresh from the file: the one given, then defaults in place of the missing.
    EXPECT_EQ(r.fixed[0], (Flag{true, 0}));
    EXPECT_EQ(r.fixed[1], Flag{});
    EXPECT_EQ(r.fixed[2], Flag{});

    // A fourth element for an array of three is dropped without an error. The first, open since
    // the read above, returns to its default through the empty object.
    ASSERT_TRUE(ReadText(R"({"fixed":[{},{},{},{"isOpen":true}]})", r, error)) << error;
    EXPECT_EQ(r.fixed[0], Flag{});
}

// The path in a message joins members with dots and puts array positions in brackets, counted from
// 0, so "list[1]" is the second element.
TEST(JsonFields, WrongTypesStopTheReadWithTheirPath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The range cases lie outside their member's type: 3000000000 is above 2147483647, -1 is below
    // zero for an unsigned member, and 18446744073709551615 is above INT64_MAX.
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
    // The literal is split because C++ would read "\xffc" as one long hex escape, c being a hex
    // digit. The expected text below is split for the same reason.
    r.name = std::string("ab\xff") + "c";
    const std::string text = Text(r);
    // EF BF BD is U+FFFD, the replacement character, standing in for the lone FF byte.
    EXPECT_NE(text.find("\"name\":\"ab\xef\xbf\xbd"
                        "c\""),
              std::string::npos)
        << text;
}

// Reading from the text scans it straight into the record when it can, and otherwise parses a tree;
// either way the outcome is the tree's: the same values, the same refusal, the same message.
TEST(JsonFields, ReadingFromTheTextMatchesTheTreeAndScansWhatItCan) {
    struct Case {
        std::string text;
        bool scanned;  // taken by the scan, without the tree
    };
    // 300 arrays inside one another: the tree accepts them, while the scan declines such depth.
    const std::string deep = "{\"x\":" + std::string(300, '[') + std::string(300, ']') + "}";
    // Many cases sit right at a limit. 9223372036854775808 is one above INT64_MAX, and -2147483649
    // one below INT32_MIN. C2 80 is the lowest two-byte UTF-8 character and F4 8F BF BF the
    // highest of all (U+10FFFF); refused are the overlong C0 AF, the surrogate ED A0 80 and F4 90
    // 80 80, just past the top. "-0" is fine for an unsigned member although "-1" is not.
    const Case cases[] = {
        // Taken by the scan.
        {R"({})", true},
        {R"({"name":"a\"b\\c\/d\b\f\n\r\t","note":"x","small":-5,"big":-9223372036854775808,)"
         R"("word":18446744073709551615,"kind":1,"list":[],"fixed":[{"isOpen":true,"count":2},)"
         R"({}],"one":{"count":7}})",
         true},
        {" \n\t{ \"small\" : 3 , \"list\" : [ 1 , 2 ] ,\"one\": { } } \r\n", true},
        {"{\"name\":\"\\u00e9\\u3042\\ud83d\\ude00 \xe6\x97\xa5\xe6\x9c\xac \\u0000.\"}", true},
        {"{\"name\":\"\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xef\xbf\xbf\xf0\x90\x80\x80"
         "\xf4\x8f\xbf\xbf\"}",
         true},
        {R"({"x":{"a":[1,2.5e-3,-0.0,1E+2,true,false,null,"s",{},[]]},"name":"n","ref":5})", true},
        {R"({"x":123456789012345678901234567890,"word":-0,"small":0})", true},
        {R"({"fixed":[{},{},{},{"isOpen":"surplus, never read"}]})", true},
        // Sound, but left to the tree.
        {R"({"small":1,"small":2})", false},
        {R"({"one":{"isOpen":true},"one":{"count":3}})", false},
        {"\xef\xbb\xbf{\"small\":4}", false},
        {deep, false},
        // Refused, with the tree's message.
        {R"({"small":1.0})", false},
        {R"({"small":1e2})", false},
        {R"({"small":3000000000})", false},
        {R"({"small":-2147483649})", false},
        {R"({"word":-1})", false},
        {R"({"big":9223372036854775808})", false},
        {R"({"big":-9223372036854775809})", false},
        {R"({"list":[1,"2"]})", false},
        {R"({"name":null})", false},
        {R"({"one":[]})", false},
        {R"([1,2])", false},
        {"", false},
        {R"({"name":"a)", false},
        {"{\"name\":\"\x01\"}", false},
        {"{\"name\":\"\xff\"}", false},
        {"{\"name\":\"\xc0\xaf\"}", false},
        {"{\"name\":\"\xe0\x9f\xbf\"}", false},
        {"{\"name\":\"\xed\xa0\x80\"}", false},
        {"{\"name\":\"\xf4\x90\x80\x80\"}", false},
        {"{\"name\":\"\xe3\x81\"}", false},
        {R"({"name":"\ud800"})", false},
        {R"({"name":"\ud800\u0041"})", false},
        {R"({"name":"\udc00"})", false},
        {R"({"name":"\x"})", false},
        {R"({"name":"\u12g4"})", false},
        {R"({"small":01})", false},
        {R"({"small":+1})", false},
        {R"({"small":.5})", false},
        {R"({"x":1.})", false},
        {R"({"x":1e})", false},
        {R"({"x":-})", false},
        {R"({"x":tru})", false},
        {R"({"x":truex})", false},
        {R"({"small":1,})", false},
        {R"({"list":[1,]})", false},
        {R"({,})", false},
        {R"({"small" 1})", false},
        {R"({'small':1})", false},
        {R"({"small":1} x)", false},
        {R"({"small":1}{})", false},
        {R"({"one":{"count":1})", false},
    };
    for (const Case& c : cases) {
        // Three fresh records, one per route, so that no route sees what another has read.
        Record tree, text, scan;
        std::string treeError, textError;
        const bool treeOk = ReadText(c.text, tree, treeError);
        const bool textOk = JsonFields::FromText(c.text, text, textError);
        EXPECT_EQ(textOk, treeOk) << c.text;
        EXPECT_EQ(textError, treeError) << c.text;
        // Checked for refused texts too, so a scan that gives up halfway must leave no trace in
        // the result. For {"list":[1,]} the parser fails before the record is touched, and the
        // list must still be {1, 2}.
        EXPECT_TRUE(text == tree) << c.text;
        // Called directly because FromText does not tell which route it took. If the scan
        // declines, the contents of `scan` are not looked at.
        EXPECT_EQ(JsonFields::ScanText(c.text, scan), c.scanned) << c.text;
        if (c.scanned) {
            EXPECT_TRUE(scan == tree) << c.text;
        }
    }
}
