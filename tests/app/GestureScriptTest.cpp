/*
 * Checks the text form of gesture scripts in both directions. ParseGestureScript turns JSON into a
 * script, or returns nothing and fills in a message that starts with the file name and the path of
 * the faulty member. GestureScriptText writes a script back as JSON, and LoadGestureScript starts
 * from a path instead of a text. Most tests pass the text directly with an invented file name; the
 * last two use real paths to see how files that cannot be read are reported.
 */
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
    // The tap gives neither duration nor hold, and both must come out as 0.
    EXPECT_EQ(tap.at, 1.0);
    EXPECT_EQ(tap.duration, 0.0);
    EXPECT_EQ(tap.hold, 0.0);
    // std::get throws when the variant holds another kind of point, so this and the lines like it
    // check the kind as well as the value.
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
    // The expected text may stand anywhere in the message. Some cases leave out the file name or
    // the end of the sentence, so only the member and the reason are fixed.
    struct Case {
        const char* text;
        const char* expected;
    };
    // Gestures may not overlap. One at 1 with a hold of 1 lifts at 1 + 0 + 1 = 2, so a start at
    // 1.5 is refused; with times [0, 1] the lift is at 1 + 1 = 2 as well. The number limits differ
    // by use: 1e400 is too big for a double, 1e300 fits a double but not a float coordinate, and
    // the long station number is beyond 64 bits. An unknown member is an error, so a misspelt
    // "durration" is not silently ignored.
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
        // Recorded samples and events.
        {R"({"gestures": [{"at": 1, "path": [[0,0]], "units": "px"}]})",
         "gestures[0].units: expected \"world\""},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "times": [0]}]})",
         "gestures[0].times: expected one time per point"},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "times": [0.5, 1]}]})",
         "gestures[0].times[0]: the first sample is at \"at\""},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "times": [0, -1]}]})",
         "gestures[0].times[1]: expected"},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1], [2,2]], "times": [0, 2, 1]}]})",
         "gestures[0].times[2]: earlier than the sample before"},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "times": [0, 1], "hold": 1}]})",
         "gestures[0]: \"times\" gives every point its time"},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "phases": "du"}]})",
         "gestures[0]: \"phases\" needs \"times\""},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "times": [0, 1], "phases": "dx"}]})",
         "gestures[0].phases: expected one of d (press)"},
        {R"({"gestures": [{"at": 1, "path": [[0,0], [1,1]], "times": [0, 1]},
                          {"at": 1.5, "path": [[0,0], [1,1]], "times": [0, 1]}]})",
         "gestures[1].at: starts at 1.5, not after gestures[0] lifts at 2"},
        {R"({"gestures": [], "events": {}})", "s.json: events: expected a list"},
        {R"({"gestures": [], "events": [{"at": 1, "key": "Tab"}]})", "events[0].key: expected Space, 1, 2"},
        {R"({"gestures": [], "events": [{"at": 1, "window": "closed"}]})", "events[0].window: expected"},
        {R"({"gestures": [], "events": [{"at": 1, "screen": [0, 5]}]})", "events[0].screen: expected [WIDTH"},
        {R"({"gestures": [], "events": [{"at": 1, "key": "M", "window": "minimized"}]})",
         "events[0]: expected {\"at\": T, \"key\": NAME}"},
        {R"({"gestures": [], "events": [{"at": 2, "key": "M"}, {"at": 1, "key": "M"}]})",
         "events[1].at: earlier than the event before"},
        // Echoed names are escaped: the message stays one line and cannot recolour a terminal.
        {"{\"gestures\": [], \"a\\nb\\u001b[31m\": 1}", "s.json: (top): unknown member \"a\\nb\\x1b[31m\""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left from an earlier one cannot match.
        std::string error;
        auto script = ParseGestureScript(c.text, "s.json", error);
        // Checked apart from the message, since a parser could fill in an error and still return a
        // script.
        EXPECT_FALSE(script) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "script: " << c.text << "\nexpected: " << c.expected << "\nactual:   " << error;
    }
}

// The text written for a script reads back as the same script, so a
// recording plays what was recorded.
TEST(GestureScript, WrittenTextReadsBackTheSame) {
    std::string error;
    // The first gesture lifts at 1 + 0.5 + 0.25 = 1.75, before the second starts. The third starts
    // at 2.017, exactly the time of the second one's last sample, which must be accepted for
    // recorded gestures because one frame can carry the end of one and the start of the next.
    // Every kind of point and every kind of event appears here, so each is written and read at
    // least once.
    const char* text = R"({"gestures":[
        {"at": 1, "path": [{"station": 0}, [1.5, -2], {"ui": "play"}, {"marker": [1, 0]}, {"link": [2, 3]},
                           {"train": [0, 1]}], "duration": 0.5, "hold": 0.25},
        {"at": 2, "units": "pixels", "path": [[345.49554, 1], [2, 2], [3, 3]], "times": [0, 0, 0.017],
         "phases": "mmu"},
        {"at": 2.017, "units": "pixels", "path": [[0.1, 0.2], [0.3, 0.4]], "times": [0, 0.5]}],
        "events": [{"at": 0.5, "key": "Space"}, {"at": 0.6, "key": "1"}, {"at": 0.7, "window": "focus-lost"},
                   {"at": 0.8, "window": "minimized"}, {"at": 0.9, "screen": [800, 600]}]})";
    auto script = ParseGestureScript(text, "s.json", error);
    // Stops here on failure, since the next line dereferences the script.
    ASSERT_TRUE(script) << error;
    const std::string written = GestureScriptText(*script);
    auto again = ParseGestureScript(written, "s.json", error);
    ASSERT_TRUE(again) << error << "\n" << written;
    // Comparing the texts covers everything the writer puts out, but a member that it drops would
    // be missing from both. The checks below therefore look into the script that was read back.
    EXPECT_EQ(GestureScriptText(*again), written);
    ASSERT_EQ(again->gestures.size(), 3u);
    // Compared for equality, without a tolerance: a recorded position must come back as the same
    // float.
    EXPECT_EQ(std::get<WorldPoint>(again->gestures[1].path[0]).position.x, 345.49554f);
    // The comma right after the digits shows that the short form was written. The same float
    // widened to a double would print with more digits.
    EXPECT_NE(written.find("345.49554,"), std::string::npos) << written;
    // These phases contain no press, so they cannot be rebuilt from the number of points and have
    // to be stored in the text.
    EXPECT_EQ(again->gestures[1].phases, "mmu");
    EXPECT_TRUE(again->gestures[2].pixels);
    // Times are kept as offsets from the gesture's start at 2.017, not as absolute times.
    EXPECT_EQ(again->gestures[2].times, (std::vector<double>{0, 0.5}));
    ASSERT_EQ(again->events.size(), 5u);
    // The name "1" in the text stands for the digit key, not for a number.
    EXPECT_EQ(again->events[1].key, Key::Digit1);
    EXPECT_EQ(again->events[3].kind, ScriptEvent::Kind::Minimized);
    EXPECT_EQ(again->events[4].screen, (Vec2{800, 600}));
}

TEST(GestureScript, TheFileNameIsEscapedAndOversizedFilesAreRefused) {
    std::string error;
    // The text is valid JSON of the wrong kind, so the error comes from the parser and carries the
    // given file name.
    EXPECT_FALSE(ParseGestureScript("[]", "odd\nname.json", error));
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // The line break in the name must appear as a backslash and an n. Searching from position 0
    // makes this a check of the start of the message.
    EXPECT_EQ(error.rfind("odd\\nname.json: ", 0), 0u) << error;
    // This device delivers bytes without end, so a loader that read up to the end of the file
    // would never return. The message shows that it is refused for its kind.
    EXPECT_FALSE(LoadGestureScript("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: cannot read the script (not a regular file)");
    // On Linux a directory can be opened like a file and fails only when it is read, so it needs a
    // message of its own.
    EXPECT_FALSE(LoadGestureScript("/tmp", error));
    EXPECT_EQ(error, "/tmp: cannot read the script (is a directory, not a file)");
}

TEST(GestureScript, MissingFileIsNamed) {
    std::string error;
    // Not even the parent directory exists. The reason in brackets is the system's own text for a
    // missing file, so the exact comparison below depends on the platform's wording.
    EXPECT_FALSE(LoadGestureScript("/nonexistent/dir/s.json", error));
    EXPECT_EQ(error, "/nonexistent/dir/s.json: cannot read the script (No such file or directory)");
}

} // namespace
} // namespace octo
