#include <gtest/gtest.h>

#include "app/GestureScript.h"

namespace octo {
namespace {

TEST(GestureScript, ParsesEveryKindOfPoint) {
    std::string error;
    auto script = ParseGestureScript(R"({"gestures":[
        {"at": 1, "path": [{"station": 0}]},
        {"at": 2, "path": [[1.5, -2], {"ui": "play"}, {"marker": [1, 0]}, {"link": [2, 3]}, {"train": [0, 1]}],
         "duration": 0.5, "hold": 0.25}]})",
                                     "s.json", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->gestures.size(), 2u);
    const Gesture& tap = script->gestures[0];
    EXPECT_EQ(tap.at, 1.0);
    EXPECT_EQ(tap.duration, 0.0);
    EXPECT_EQ(tap.hold, 0.0);
    EXPECT_EQ(std::get<StationPoint>(tap.path[0]).id, 0);
    const Gesture& drag = script->gestures[1];
    EXPECT_EQ(drag.duration, 0.5);
    EXPECT_EQ(drag.hold, 0.25);
    EXPECT_EQ(std::get<WorldPoint>(drag.path[0]).position, (Vec2{1.5f, -2.f}));
    EXPECT_EQ(std::get<UiPoint>(drag.path[1]).name, "play");
    EXPECT_EQ(std::get<MarkerPoint>(drag.path[2]).line, 1);
    EXPECT_EQ(std::get<MarkerPoint>(drag.path[2]).end, 0);
    EXPECT_EQ(std::get<LinkPoint>(drag.path[3]).index, 3);
    EXPECT_EQ(std::get<TrainPoint>(drag.path[4]).line, 0);
    EXPECT_EQ(std::get<TrainPoint>(drag.path[4]).index, 1);
}

TEST(GestureScript, ErrorsNameTheFileAndTheMember) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "s.json: not valid JSON"},
        {R"({"gestures": [)", "s.json: not valid JSON"},
        {"[]", "s.json: (top): expected an object"},
        {"{}", "s.json: (top): missing \"gestures\""},
        {R"({"gestures": [], "extra": 1})", "s.json: (top): unknown member \"extra\""},
        {R"({"gestures": 3})", "s.json: gestures: expected a list"},
        {R"({"gestures": [1]})", "s.json: gestures[0]: expected an object"},
        {R"({"gestures": [{"path": [[0,0]]}]})", "s.json: gestures[0]: missing \"at\""},
        {R"({"gestures": [{"at": -1, "path": [[0,0]]}]})", "s.json: gestures[0].at: expected a number"},
        {R"({"gestures": [{"at": "1", "path": [[0,0]]}]})", "s.json: gestures[0].at: expected a number"},
        {R"({"gestures": [{"at": 1}]})", "s.json: gestures[0]: missing \"path\""},
        {R"({"gestures": [{"at": 1, "path": []}]})", "s.json: gestures[0].path: expected a list"},
        {R"({"gestures": [{"at": 1, "path": [[0,0]], "durration": 1}]})",
         "s.json: gestures[0]: unknown member \"durration\""},
        {R"({"gestures": [{"at": 1, "path": [[0,0]], "hold": -2}]})", "s.json: gestures[0].hold: expected"},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]]}]})",
         "s.json: gestures[0].duration: a path of several points needs a positive duration"},
        {R"({"gestures": [{"at": 0, "path": [[0,0]]}, {"at": 1, "path": [[0,0]]}, {"at": 2, "path": [[0]]}]})",
         "s.json: gestures[2].path[0]: expected [x, y] or {\"station\": ID}"},
        {R"({"gestures": [{"at": 1, "path": [["a", 1]]}]})", "s.json: gestures[0].path[0]: expected [x, y]"},
        {R"({"gestures": [{"at": 1, "path": [{"stop": 1}]}]})",
         "s.json: gestures[0].path[0]: expected [x, y]"},
        {R"({"gestures": [{"at": 1, "path": [{"station": -1}]}]})",
         "s.json: gestures[0].path[0].station: expected a whole number"},
        {R"({"gestures": [{"at": 1, "path": [{"station": 1.5}]}]})", "gestures[0].path[0].station"},
        {R"({"gestures": [{"at": 1, "path": [{"ui": ""}]}]})", "gestures[0].path[0].ui"},
        {R"({"gestures": [{"at": 1, "path": [{"marker": [0, 2]}]}]})", "gestures[0].path[0].marker[1]"},
        {R"({"gestures": [{"at": 1, "path": [{"link": [0]}]}]})",
         "gestures[0].path[0].link: expected [LINE, I]"},
        {R"({"gestures": [{"at": 1, "path": [[0,0]], "hold": 1}, {"at": 1.5, "path": [[0,0]]}]})",
         "s.json: gestures[1].at: starts at 1.5, not after gestures[0] lifts at 2"},
        // Numbers beyond a double are named, not thrown.
        {R"({"gestures": [{"at": 1e400, "path": [[0,0]]}]})", "s.json: gestures[0].at: number out of range"},
        {R"({"gestures": [{"at": 1, "path": [[0,0]]}, {"at": 2, "path": [[1, -1e999]]}]})",
         "s.json: gestures[1].path[0][1]: number out of range"},
        {R"({"gestures": [{"at": 1, "path": [[1e300, 0]]}]})", "s.json: gestures[0].path[0]: coordinates"},
        {R"({"gestures": [{"at": 1, "path": [{"station": 99999999999999999999}]}]})",
         "gestures[0].path[0].station: expected a whole number"},
        // Echoed names are escaped: the message stays one line and cannot recolour a terminal.
        {"{\"gestures\": [], \"a\\nb\\u001b[31m\": 1}", "s.json: (top): unknown member \"a\\nb\\x1b[31m\""},
    };
    for (const Case& c : cases) {
        std::string error;
        auto script = ParseGestureScript(c.text, "s.json", error);
        EXPECT_FALSE(script) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "script: " << c.text << "\nexpected: " << c.expected << "\nactual:   " << error;
    }
}

TEST(GestureScript, TheFileNameIsEscapedAndOversizedFilesAreRefused) {
    std::string error;
    EXPECT_FALSE(ParseGestureScript("[]", "odd\nname.json", error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(error.rfind("odd\\nname.json: ", 0), 0u) << error;
    EXPECT_FALSE(LoadGestureScript("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: cannot read the script (not a regular file)");
    EXPECT_FALSE(LoadGestureScript("/tmp", error));
    EXPECT_EQ(error, "/tmp: cannot read the script (is a directory, not a file)");
}

TEST(GestureScript, MissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(LoadGestureScript("/nonexistent/dir/s.json", error));
    EXPECT_EQ(error, "/nonexistent/dir/s.json: cannot read the script (No such file or directory)");
}

} // namespace
} // namespace octo
