/*
 * Exercises a JSON tree from text to values and back to text. ParseJsonDocument fills a document,
 * Root gives read access through JsonValue, and Edit gives write access through JsonEdit, whose
 * result Dump turns into text. Lookups by a missing name are lenient and yield null, while asking
 * a value for the wrong type throws. The last test ties both directions together by parsing what
 * was dumped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"

namespace octo {
namespace {

// A parse failure is recorded with the parser's message but does not stop the caller, which then
// goes on with whatever doc holds.
JsonDocument Parsed(std::string_view text) {
    JsonDocument doc;
    std::string error;
    EXPECT_TRUE(ParseJsonDocument(text, doc, error)) << error;
    return doc;
}

TEST(JsonDocument, ReadsKindsMembersAndElements) {
    const JsonDocument doc =
        Parsed(R"({"b": [1, -2, 2.5, "x", true, null], "a": {"k": 18446744073709551615}})");
    const JsonValue root = doc.Root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 2u);
    std::vector<std::string> keys;
    for (const JsonMember& m : root.Members())
        keys.emplace_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"})) << "members come in key order";

    const JsonValue list = root["b"];
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 6u);
    // 1 counts as both integer and unsigned, -2 only as integer, and 2.5 as neither.
    EXPECT_TRUE(list[0].IsInteger() && list[0].IsUnsigned());
    EXPECT_TRUE(list[1].IsInteger() && !list[1].IsUnsigned());
    EXPECT_EQ(list[1].Int(), -2);
    EXPECT_TRUE(list[2].IsNumber() && !list[2].IsInteger());
    EXPECT_EQ(list[2].Double(), 2.5);
    EXPECT_EQ(list[2].Float(), 2.5f);
    EXPECT_TRUE(list[3].Equals("x"));
    // Nothing is converted for a comparison: the number 1 is not the string "1".
    EXPECT_FALSE(list[0].Equals("1"));
    EXPECT_TRUE(list[4].Bool());
    EXPECT_TRUE(list[5].IsNull());
    // The largest 64-bit unsigned value; passing through a double would round it.
    EXPECT_EQ(root["a"]["k"].Unsigned(), 18446744073709551615u);

    // Find tells absence apart by giving something false, whereas [] gives a null value that can
    // be indexed again, so lookups chain.
    EXPECT_FALSE(root.Find("c"));
    EXPECT_TRUE(root["c"].IsNull()) << "a missing member reads as null";
    EXPECT_TRUE(root["c"]["d"].IsNull());
    EXPECT_FALSE(list.Find("b")) << "an array has no members";
    EXPECT_TRUE(list.Members().empty());
    EXPECT_EQ(list.Elements().size(), 6u);
    EXPECT_TRUE(root.Elements().empty()) << "an object has no elements";
}

TEST(JsonDocument, AValueOfAnotherKindIsAnErrorNotACrash) {
    const JsonDocument doc = Parsed(R"({"n": 3, "s": "three", "l": []})");
    const JsonValue root = doc.Root();
    EXPECT_THROW(root["n"].String(), JsonAccessError);
    EXPECT_THROW(root["s"].Double(), JsonAccessError);
    // An index past the end of an array throws, unlike a missing member name.
    EXPECT_THROW(root["l"][0], JsonAccessError);
    EXPECT_THROW(JsonValue().Bool(), JsonAccessError);
}

TEST(JsonDocument, ParseErrorsSayWhereAndNameOutOfRangeMembers) {
    // The byte position counts from one: in the first text the closing brace is the ninth byte.
    // 1e400 is well-formed but too large for a double, so the message gives its path instead, or
    // (top) for the root value.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"a": 1,})", "not valid JSON (at byte 9: "},
        {R"({"gestures": [{"at": 1e400}]})", "gestures[0].at: number out of range"},
        {"1e999", "(top): number out of range"},
    };
    for (const auto& c : cases) {
        // Starting from a filled document makes any leftover content visible after the failed
        // parse.
        JsonDocument doc = Parsed("[1]");
        std::string error;
        EXPECT_FALSE(ParseJsonDocument(c.text, doc, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
        EXPECT_TRUE(doc.Root().IsNull()) << "a failed parse leaves nothing behind";
    }
    JsonDocument doc;
    std::string error;
    EXPECT_FALSE(ParseJsonDocument("// note\n{}", doc, error));
    EXPECT_TRUE(ParseJsonDocument("// note\n{}", doc, error, /*ignoreComments=*/true)) << error;
}

TEST(JsonDocument, BuildsAndEditsTheTextItReads) {
    JsonDocument doc;
    // The document starts empty, and storing a member through this handle makes its root an
    // object. The handles root and path stay in use after later insertions.
    JsonEdit root = doc.Edit();
    root["at"] = 1.5;
    JsonEdit path = root["path"];
    path.SetEmptyArray();
    JsonEdit point = path.Push();
    point.SetEmptyArray();
    point.Push() = 2.0f;
    point.Push() = 0.1;
    // Indexing the fresh element by name turns it into an object.
    path.Push()["station"] = -3;
    root["seed"] = 18446744073709551615u;
    root["name"] = "a \"b\"\n";
    root["new"] = false;
    root["gone"] = nullptr;
    root["empty"].SetEmptyObject();
    EXPECT_EQ(doc.Dump(), R"({"at":1.5,"empty":{},"gone":null,"name":"a \"b\"\n","new":false,)"
                          R"("path":[[2.0,0.1],{"station":-3}],"seed":18446744073709551615})");

    JsonDocument copy = doc;
    JsonEdit edit = copy.Edit();
    edit.Erase("gone");
    edit.Erase("missing");
    // size_t selects the overload that takes a position, not a name. The later element moves down,
    // so the next line finds the station object at 0.
    edit["path"].Erase(size_t{0});
    edit["path"][0]["station"] = 4;
    // The source document is a temporary that is gone after this statement, yet the Dump below
    // still shows [1]: the edit takes its own copy.
    edit["at"] = Parsed(R"({"x": [1]})").Root()["x"];
    EXPECT_EQ(copy.Dump(), R"({"at":[1],"empty":{},"name":"a \"b\"\n","new":false,)"
                           R"("path":[{"station":4}],"seed":18446744073709551615})");
    EXPECT_NE(doc.Root(), copy.Root()) << "a copy is edited on its own";
    EXPECT_EQ(Parsed(doc.Dump()).Root(), doc.Root()) << "the text reads back as the same value";
}

} // namespace
} // namespace octo
