/*
 * Pins how records with a Describe overload turn into JSON text and back. Inner and Sample cover
 * numbers, a flag, a string, an enum, a nested record, lists and an optional, and one Describe per
 * record serves both ToJson and FromJson. The tests fix the exact text written and the round trip.
 * They also separate three grades of input: missing or unknown members pass silently, a member of
 * the wrong kind costs a warning, and unreadable text fails whole and leaves the record alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/MathFields.h"

namespace octo {
namespace {

enum class Kind : int32_t { A = 0, B = 1, C = 2 };

// The defaults are not zero, so a member that kept its default can be told from one that was
// cleared.
struct Inner {
    int32_t n = 7;
    Vec3 at{1, 2, 3};
};
void Describe(Archive& a, Inner& r) {
    a.Field("n", r.n);
    a.Field("at", r.at);
}

// Apart from the two empty ones, items and maybe, the defaults differ from a zeroed value, and the
// tests below rely on these exact numbers.
struct Sample {
    int32_t count = 5;
    bool on = true;
    float ratio = 0.25f;
    std::string name = "start";
    Kind kind = Kind::B;
    Inner inner;
    std::vector<int32_t> ids{9};
    std::vector<Inner> items;
    std::optional<Inner> maybe;
};
// The order of these calls is the order of the members in the written text; reading does not
// depend on it.
void Describe(Archive& a, Sample& r) {
    a.Field("count", r.count);
    a.Field("on", r.on);
    a.Field("ratio", r.ratio);
    a.Field("name", r.name);
    a.Field("kind", r.kind);
    a.Field("inner", r.inner);
    a.Field("ids", r.ids);
    a.Field("items", r.items);
    a.Field("maybe", r.maybe);
}

TEST(JsonArchive, WritesMembersInDescriptionOrderWithoutWhiteSpace) {
    Sample s;
    // The explicit {} for the second element's vector replaces Inner's default of (1, 2, 3), so
    // zeros are expected for it.
    s.items = {{1, {0.5f, -1, 0}}, {2, {}}};
    s.name = "a\"b\\c\nd\x01";
    // Whole floats keep a ".0", and the enum is written as its number. The empty optional is
    // written as a default Inner, with 7 and (1, 2, 3), so the text alone does not show that it
    // was empty.
    EXPECT_EQ(ToJson(s),
              "{\"count\":5,\"on\":true,\"ratio\":0.25,\"name\":\"a\\\"b\\\\c\\nd\\u0001\",\"kind\":1,"
              "\"inner\":{\"n\":7,\"at\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}},\"ids\":[9],"
              "\"items\":[{\"n\":1,\"at\":{\"x\":0.5,\"y\":-1.0,\"z\":0.0}},"
              "{\"n\":2,\"at\":{\"x\":0.0,\"y\":0.0,\"z\":0.0}}],"
              "\"maybe\":{\"n\":7,\"at\":{\"x\":1.0,\"y\":2.0,\"z\":3.0}}}");
}

TEST(JsonArchive, ReadsBackWhatItWrote) {
    Sample s;
    // The lowest int32_t is spelled as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    s.count = -2147483647 - 1;
    s.on = false;
    s.ratio = -0.1f;
    s.name = "q\"\\\t";
    s.kind = Kind::C;
    s.inner = {42, {0.5f, 1.5f, -2.5f}};
    // A fresh Sample holds {9}, so an empty array in the text has to clear the list, not leave it
    // as it was.
    s.ids = {};
    s.items = {{3, {4, 5, 6}}};
    s.maybe = Inner{8, {}};
    Sample back;
    ASSERT_TRUE(FromJson(ToJson(s), back));
    // Sample has no operator==, so the two records are compared through their texts.
    EXPECT_EQ(ToJson(back), ToJson(s));
    EXPECT_EQ(back.kind, Kind::C);
    EXPECT_EQ(back.count, s.count);
    EXPECT_TRUE(back.ids.empty());
}

TEST(JsonArchive, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Sample s;
    JsonReadResult r = FromJson(
        R"({"extra":{"deep":[1,2,{"x":null}]},"ratio":0.75,"inner":{"n":3,"unknown":true},"items":[{},{"n":4}],"more":"x"})",
        s);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(s.count, 5);
    EXPECT_TRUE(s.on);
    EXPECT_EQ(s.ratio, 0.75f);
    EXPECT_EQ(s.name, "start");
    EXPECT_EQ(s.inner.n, 3);
    EXPECT_EQ(s.inner.at, (Vec3{1, 2, 3}));
    EXPECT_EQ(s.ids, std::vector<int32_t>{9});
    ASSERT_EQ(s.items.size(), 2u);
    // A list element starts from Inner's own defaults, so {} gives 7.
    EXPECT_EQ(s.items[0].n, 7);
    EXPECT_EQ(s.items[1].n, 4);
    EXPECT_FALSE(s.maybe.has_value());
}

TEST(JsonArchive, MemberOrderDoesNotMatterWhenReading) {
    Sample s;
    ASSERT_TRUE(FromJson(R"({"ids":[1,2],"kind":2,"count":11,"on":false})", s));
    EXPECT_EQ(s.count, 11);
    EXPECT_FALSE(s.on);
    EXPECT_EQ(s.kind, Kind::C);
    EXPECT_EQ(s.ids, (std::vector<int32_t>{1, 2}));
}

// A member of the wrong kind keeps its default and is named in a warning.
TEST(JsonArchive, WrongKindsKeepDefaultsWithAWarningNamingTheMember) {
    // Each text holds exactly one bad member. 4294967296 is 2^32, which would wrap to 0 if cut to
    // 32 bits, and -2147483649 is one below the lowest int32_t. Paths join members with dots and
    // give list positions in brackets.
    const struct {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"count":"5"})", "'count'"},
        {R"({"count":2.5})", "'count'"},
        {R"({"count":4294967296})", "'count'"},
        {R"({"count":-2147483649})", "'count'"},
        {R"({"on":1})", "'on'"},
        {R"({"ratio":"0.5"})", "'ratio'"},
        {R"({"name":3})", "'name'"},
        {R"({"inner":[1]})", "'inner'"},
        {R"({"inner":{"at":{"y":true}}})", "'inner.at.y'"},
        {R"({"ids":{"0":1}})", "'ids'"},
        {R"({"items":[{},{"at":7}]})", "'items[1].at'"},
    };
    for (const auto& c : cases) {
        Sample s;
        JsonReadResult r = FromJson(c.text, s);
        ASSERT_TRUE(r) << c.text;
        ASSERT_EQ(r.warnings.size(), 1u) << c.text;
        // rfind with position 0 can match only at the start, so this checks that the warning
        // begins with the path.
        EXPECT_EQ(r.warnings[0].rfind(c.path, 0), 0u) << c.text << " -> " << r.warnings[0];
        // The first four members must still hold their defaults; their text starts at index 1,
        // just after the opening brace.
        EXPECT_EQ(ToJson(s).find("\"count\":5,\"on\":true,\"ratio\":0.25,\"name\":\"start\""), 1u) << c.text;
    }
}

TEST(JsonArchive, ArrayElementsOfTheWrongKindStayDefault) {
    Sample s;
    JsonReadResult r = FromJson(R"({"ids":[1,"x",3,null],"items":[5,{"n":1}]})", s);
    ASSERT_TRUE(r);
    // A bad element keeps its place as a default value, so later elements do not shift down.
    EXPECT_EQ(s.ids, (std::vector<int32_t>{1, 0, 3, 0}));
    ASSERT_EQ(s.items.size(), 2u);
    EXPECT_EQ(s.items[0].n, 7);
    EXPECT_EQ(s.items[1].n, 1);
    // The three are "x" and null in ids, and 5 in items.
    EXPECT_EQ(r.warnings.size(), 3u);
}

// The value decides, not the spelling: 3.0 and 1e2 are whole and fit, while 2.5 for the same
// member is refused with a warning.
TEST(JsonArchive, WholeNumbersSpelledAsFloatsReadAsIntegers) {
    Sample s;
    ASSERT_TRUE(FromJson(R"({"count":3.0,"ids":[1e2]})", s));
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.ids, std::vector<int32_t>{100});
}

TEST(JsonArchive, ReadsEveryJsonSpelling) {
    Sample s;
    ASSERT_TRUE(
        FromJson(" {\n\t\"name\" : \"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\u20AC\\ud83d\\ude00\xc3\xa9\" ,"
                 " \"count\" : 1 , \"count\" : -2 , \"ids\" : [ ] , \"junk\" : {\"a\":[null,true,{}]} } \r\n",
                 s));
    EXPECT_EQ(s.name, "\"\\/\b\f\n\r\t\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xc3\xa9");
    EXPECT_EQ(s.count, -2) << "a member given twice reads as the last";
    EXPECT_TRUE(s.ids.empty());
    ASSERT_TRUE(FromJson("\xEF\xBB\xBF{\"count\":4}", s)) << "a byte order mark first";
    EXPECT_EQ(s.count, 4);
}

TEST(JsonArchive, UnreadableTextIsReportedAndReadsNothing) {
    // 100000 open brackets that never close: the parser has to report an error without running out
    // of stack.
    const std::string nested(100000, '[');
    // Some of these are valid JSON whose top value is not an object, and they are refused as well.
    // The byte cases cover a stray 0xff, an overlong form, an encoded surrogate and a sequence cut
    // short.
    const char* cases[] = {"", "{", "nul", "{\"count\":}", "{\"count\":1} trailing", "{'count':1}",
                           "{\"count\":01}", "[1,2]", "42", "\"text\"", "null", "{\"a\":\"\xff\"}",
                           // Near misses of JSON: each must be refused, not guessed at.
                           "{\"count\":1,}", "{\"ids\":[1 2]}", "{\"count\" 1}", "{\"name\":\"\\x\"}",
                           "{\"name\":\"\\ud800\"}", "{\"name\":\"\\udc00x\"}", "{\"name\":\"\\u12\"}",
                           "{\"on\":tru}", "{\"count\":-}", "{\"count\":1.}", "{\"count\":1e}",
                           "{\"count\":.5}", "{\"count\":+1}", "{\"name\":\"a\tb\"}",
                           "{\"name\":\"\xc0\xaf\"}", "{\"name\":\"\xed\xa0\x80\"}",
                           "{\"name\":\"\xe2\x82\"}", "{\"count\":NaN}", "{\"count\":1}}", "{\"ids\":[1]]}"};
    for (const char* text : cases) {
        Sample s;
        // 99 is neither the default 5 nor a value in the texts. Several texts begin with a good
        // count of 1, so finding 99 afterwards shows that nothing is stored before the whole text
        // has been accepted.
        s.count = 99;
        JsonReadResult r = FromJson(text, s);
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_EQ(s.count, 99) << text;
    }
    Sample s;
    EXPECT_FALSE(FromJson(nested, s));
}

// Deep nesting where no member is expected must neither overflow the stack nor disturb the record.
TEST(JsonArchive, DeeplyNestedUnknownMemberIsIgnored) {
    // Unlike the unclosed brackets above, this text is balanced and valid, so it has to be read.
    const std::string text =
        "{\"count\":3,\"junk\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Sample s;
    ASSERT_TRUE(FromJson(text, s));
    EXPECT_EQ(s.count, 3);
}

} // namespace
} // namespace octo
