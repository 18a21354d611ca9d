/*
 * Checks that the input of a run, once recorded, comes back the same after being written as text,
 * parsed and driven again. A generated play goes through Recorder, RecordingText, ParseRecording
 * and GestureDriver, and returns as a list of StepInput to compare with the one that went in. Both
 * passes read the clock from StepTime, so a step has exactly the same time when recorded and when
 * replayed. The other tests cover the store snapshots a recording carries, the exact text of its
 * header, the comparison of two snapshots and the messages for bad files.
 */
#include <gtest/gtest.h>

#include "app/GestureDriver.h"
#include "app/Recorder.h"
#include "app/Recording.h"
#include "platform/json/JsonDocument.h"
#include "platform/math/Random.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

using P = PointerSample::Phase;

// What entered one step, in a form that compares exactly.
struct StepInput {
    // Phase, x and y. The phase is kept as its number, which Describe also uses to pick a letter.
    std::vector<std::tuple<int, float, float>> pointer;
    // Kind and key, both as numbers. An event other than a key press carries key 0 on both sides,
    // so an unused key cannot make two steps differ.
    std::vector<std::pair<int, int>> window;
    // The size in force during the step, filled in for steps without a resize too.
    Vec2 screen{};
    friend bool operator==(const StepInput&, const StepInput&) = default;
};

// Used only in failure messages. Coordinates are printed with six decimals, so two steps that
// differ by less can print alike although operator== tells them apart.
std::string Describe(const StepInput& s) {
    std::string out = "screen " + std::to_string(s.screen.x) + "x" + std::to_string(s.screen.y) + ";";
    for (auto [phase, x, y] : s.pointer)
        out += std::string(" ") + "DMU"[phase] + "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    for (auto [kind, key] : s.window)
        out += " event " + std::to_string(kind) + "/" + std::to_string(key);
    return out;
}

// A step's time as the main loop reads it: float steps summed in a double.
double StepTime(int step) {
    double now = 0;
    // The sum is built up from zero because a product would round differently from the repeated
    // additions. Each call costs `step` additions: a play of 36000 steps needs about 648 million
    // of them in each pass.
    for (int i = 0; i < step; ++i)
        now += 1.0f / 60.0f;
    return now;
}

// A finger and keyboard as untidy as a real one: hovering, several samples
// in one step, a click within one step, a lift with no press before it, a
// press still held at the end, keys, focus loss and a resized window.
std::vector<StepInput> UntidyPlay(int steps, uint64_t seed) {
    // Every draw comes from this one generator, so a seed and a step count give the same play each
    // time. An added or moved draw changes what follows it.
    Random random(seed);
    std::vector<StepInput> play(static_cast<size_t>(steps));
    bool down = false;
    Vec2 screen{1280, 720};
    for (StepInput& step : play) {
        // `screen` lives outside the loop, so a new width holds for the later steps until another
        // is drawn. The height stays 720.
        if (random.Range(0, 200) == 0) screen = {static_cast<float>(random.Range(640, 1600)), 720};
        step.screen = screen;
        const int samples = random.Range(0, 4) == 0 ? random.Range(1, 4) : 0;
        for (int i = 0; i < samples; ++i) {
            int phase = static_cast<int>(P::Move);
            const int roll = random.Range(0, 10);
            // A roll of 0 presses when the finger is up and lifts when it is down, so a press
            // never arrives while one is held. Rolls above 1 leave a Move, which is a hover or a
            // drag depending on `down`.
            if (roll == 0) phase = static_cast<int>(down ? P::Up : P::Down);
            if (roll == 1) phase = static_cast<int>(P::Up); // a lift the window saw without its press
            // Down sets the state, Up clears it and Move keeps it. For example, rolls 0, 5, 1 from
            // a raised finger give Down, Move, Up with `down` true, true, false; a further 1 gives
            // a lift with no press before it.
            down = phase == static_cast<int>(P::Down) || (down && phase == static_cast<int>(P::Move));
            step.pointer.emplace_back(phase, random.Range(0.0f, 1280.0f), random.Range(0.0f, 720.0f));
        }
        if (random.Range(0, 50) == 0)
            step.window.emplace_back(static_cast<int>(WindowEvent::Kind::KeyDown),
                                     static_cast<int>(random.Range(0, 4) == 0 ? Key::Space : Key::Digit2));
        // May fall in the same step as a key, and then comes after it; the comparison checks that
        // order as well.
        if (random.Range(0, 300) == 0)
            step.window.emplace_back(static_cast<int>(WindowEvent::Kind::FocusLost), 0);
    }
    // Makes sure the play ends with a press held, so the recording must cope with a gesture that
    // has no lift. back() needs at least one step.
    if (!down) play.back().pointer.emplace_back(static_cast<int>(P::Down), 5.0f, 5.0f);
    return play;
}

// Records `play`, writes the recording as text, reads it back and plays it
// through the driver, as --replay does.
std::vector<StepInput> RecordAndReplay(const std::vector<StepInput>& play) {
    Recorder recorder;
    for (size_t i = 0; i < play.size(); ++i) {
        FrameInput input;
        for (auto [phase, x, y] : play[i].pointer)
            input.pointer.push_back({static_cast<P>(phase), {x, y}});
        for (auto [kind, key] : play[i].window)
            input.window.push_back({static_cast<WindowEvent::Kind>(kind), static_cast<Key>(key)});
        // The first step is read at one frame's time, not at zero, hence i + 1. The replay loop
        // below has to use the same offset.
        recorder.Step(StepTime(static_cast<int>(i) + 1), input, play[i].screen, "Madrid");
    }
    Recording recording;
    recording.start.screen = recorder.FirstScreen();
    recording.script = recorder.Script();
    recording.steps = recorder.Steps();
    recording.end = recorder.End();
    std::string error;
    std::optional<Recording> read = ParseRecording(RecordingText(recording), "r.json", error);
    EXPECT_TRUE(read) << error;
    // An ASSERT cannot be used in a function that returns a value. The empty list makes the
    // caller's size check fail instead.
    if (!read) return {};
    EXPECT_EQ(read->steps, static_cast<int64_t>(play.size()));
    // Compared exactly, so the text must carry enough digits to give back the same double.
    EXPECT_EQ(read->end, recorder.End());

    // The resolver refuses any point it is asked about, since recorded gestures should hold plain
    // pixel positions and there is no game here to look up a station or a button.
    GestureDriver driver(read->script, [](const ScriptPoint&, std::string& why) -> std::optional<Vec2> {
        why = "a recording has only pixel points";
        return std::nullopt;
    });
    std::vector<StepInput> replayed;
    // The driver reports a size only when it changes, so the loop carries the last one forward, as
    // UntidyPlay does.
    Vec2 screen = read->start.screen;
    for (size_t i = 0; i < play.size(); ++i) {
        const double now = StepTime(static_cast<int>(i) + 1);
        std::vector<PointerSample> samples;
        EXPECT_TRUE(driver.Advance(now, samples)) << driver.Error();
        std::vector<WindowEvent> events;
        std::optional<Vec2> resized;
        driver.TakeEvents(now, events, resized);
        if (resized) screen = *resized;
        StepInput step;
        step.screen = screen;
        for (const PointerSample& s : samples)
            step.pointer.emplace_back(static_cast<int>(s.phase), s.screen.x, s.screen.y);
        for (const WindowEvent& e : events)
            step.window.emplace_back(static_cast<int>(e.kind),
                                     e.kind == WindowEvent::Kind::KeyDown ? static_cast<int>(e.key) : 0);
        replayed.push_back(std::move(step));
    }
    // The replay always returns play.size() steps, so input still waiting in the script after the
    // last one would show only here.
    EXPECT_TRUE(driver.Finished());
    return replayed;
}

TEST(Recording, EverySampleAndEventComesBackInItsOwnStep) {
    // Ten minutes of steps once: the times written in milliseconds must
    // still name their step when the clock reads hundreds of seconds.
    for (auto [seed, steps] : {std::pair<uint64_t, int>{1, 36000}, {2, 3000}, {3, 3000}}) {
        const std::vector<StepInput> play = UntidyPlay(steps, seed);
        const std::vector<StepInput> replayed = RecordAndReplay(play);
        // Stops before the loop below indexes `replayed`, which is empty when the recording could
        // not be read.
        ASSERT_EQ(replayed.size(), play.size());
        for (size_t i = 0; i < play.size(); ++i)
            ASSERT_EQ(replayed[i], play[i])
                << "seed " << seed << ", step " << i + 1 << "\nplayed:   " << Describe(play[i])
                << "\nreplayed: " << Describe(replayed[i]);
    }
}

// Step 1 has the key at 1280x720 and step 2 has no input at 1920x1080. The single event left is
// the change of size; the starting size makes no event and is kept as FirstScreen.
TEST(Recording, FullScreenKeyIsLeftOutAndTheSizeItGivesIsKept) {
    Recorder recorder;
    FrameInput f11;
    f11.window.push_back({WindowEvent::Kind::KeyDown, Key::F11});
    recorder.Step(StepTime(1), f11, {1280, 720}, "Madrid");
    recorder.Step(StepTime(2), {}, {1920, 1080}, "Madrid");
    GestureScript script = recorder.Script();
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].kind, ScriptEvent::Kind::Screen);
    EXPECT_EQ(script.events[0].screen, (Vec2{1920, 1080}));
    EXPECT_EQ(recorder.FirstScreen(), (Vec2{1280, 720}));
}

// Four values go into the store and three into the snapshot, because the recording kept under
// RecordingKey is skipped. An integer and a text of the same digits must each return as what they
// were.
TEST(Recording, TheStoreComesBackWithItsKindsAndWithoutRecordings) {
    auto store = CreateMemoryStore();
    store->SetString("UserProgress", "{\"_score\":3}");
    store->SetInt("Totalscore", 42);
    store->SetString("Totalscore.text", "42"); // a text of digits stays a text
    store->SetString(RecordingKey("Madrid"), "{}");
    const StoreSnapshot snapshot = TakeStoreSnapshot(*store);
    EXPECT_EQ(snapshot.size(), 3u);
    EXPECT_EQ(snapshot.count(RecordingKey("Madrid")), 0u);

    Recording recording;
    // One snapshot fills both members, so a single round trip tests both: the start by restoring
    // it into a new store, the final values through DifferingKeys.
    recording.start.store = snapshot;
    recording.final = snapshot;
    std::string error;
    std::optional<Recording> read = ParseRecording(RecordingText(recording), "r.json", error);
    ASSERT_TRUE(read) << error;
    auto restored = CreateMemoryStore();
    RestoreStoreSnapshot(read->start.store, *restored);
    EXPECT_EQ(restored->GetInt("Totalscore"), 42);
    EXPECT_EQ(restored->GetString("Totalscore.text"), "42");
    EXPECT_EQ(restored->GetString("UserProgress"), "{\"_score\":3}");
    EXPECT_TRUE(DifferingKeys(read->final, snapshot).empty());
}

// The header is spelt by hand for speed; it must stay what the JSON document
// writes for the same members, so that recordings read back as they always did.
TEST(Recording, TheTextIsWhatTheJsonDocumentWritesForTheSameHeader) {
    // Builds the expected text through JsonDocument. The two texts are compared whole, so member
    // order, spacing, escapes and number formats all count.
    auto documentText = [](const Recording& r) {
        JsonDocument doc;
        JsonEdit header = doc.Edit();
        header["seed"] = r.start.seed;
        if (!r.start.city.empty()) header["city"] = r.start.city;
        header["new"] = r.start.newGame;
        JsonEdit screen = header["screen"];
        screen.SetEmptyArray();
        screen.Push() = r.start.screen.x;
        screen.Push() = r.start.screen.y;
        header["steps"] = r.steps;
        header["end"] = r.end;
        for (auto [member, snapshot] : {std::pair{"start", &r.start.store}, std::pair{"final", &r.final}}) {
            JsonEdit j = header[member];
            // Set before the keys are added, so that a snapshot with no keys is still written as
            // an object.
            j.SetEmptyObject();
            for (const auto& [key, value] : *snapshot) {
                if (const auto* text = std::get_if<std::string>(&value))
                    j[key] = *text;
                else
                    j[key] = std::get<int64_t>(value);
            }
        }
        return GestureScriptText(r.script, doc.Dump());
    };
    // The characters 1 to 0x1f, which JSON does not allow unescaped in a text; NUL is left out.
    std::string controls;
    for (int c = 1; c < 0x20; ++c)
        controls += static_cast<char>(c);
    // Escapes are needed in keys as well as in values. The lowest int64_t is spelt as a
    // subtraction because its digits alone do not fit the type. The space after \x7f also ends the
    // hex escape, which would otherwise take in the e.
    const StoreSnapshot texts = {
        {"UserProgress", std::string(R"({"_score":3,"name":"a \"quoted\" \\ path"})")},
        {"controls", controls + "\x7f end"},
        {"say \"hi\"\n", std::string("")},
        {"utf8", std::string("Z\xc3\xbcrich \xe2\x86\x92 \xf0\x9f\x9a\x87")},
        {"Totalscore", int64_t{-9223372036854775807 - 1}},
        {"best", int64_t{42}},
    };
    struct Case {
        const char* what;
        RecordingStart start;
        StoreSnapshot final;
        int64_t steps;
        double end;
    };
    // The first case has an empty city, which must leave the member out. The second has the
    // largest uint64_t as its seed, which would turn negative if written as signed. The fractions
    // and 1e7f are there because two number writers can easily differ on them.
    const Case cases[] = {
        {"nothing stored, the menu", {0, "", false, {1280, 720}, {}}, {}, 0, 0},
        {"texts of every kind",
         {18446744073709551615u, "Madrid", true, {412.5f, 915.25f}, texts},
         texts,
         7,
         0.1},
        {"a stored game that changed",
         {3, "Kyoto", false, {0.1f, 1e7f}, {{"UserProgress", std::string("{}")}}},
         texts,
         123456,
         1.0 / 3},
    };
    for (const Case& c : cases) {
        Recording r;
        r.start = c.start;
        r.final = c.final;
        r.steps = c.steps;
        r.end = c.end;
        EXPECT_EQ(RecordingText(r), documentText(r)) << c.what;
    }
}

// A key counts as different when its value or the kind of its value differs, or when only one side
// has it, even with the value 0. Names come in key order: "0", "A", "B" in the last case.
TEST(Recording, DifferingKeysNamesEveryKeyThatDiffers) {
    using Keys = std::vector<std::string>;
    const StoreSnapshot base = {{"A", std::string("x")}, {"B", int64_t{1}}};
    struct Case {
        StoreSnapshot other;
        Keys keys;
    };
    const Case cases[] = {
        {base, {}},
        {{{"A", std::string("y")}, {"B", int64_t{1}}}, {"A"}},
        {{{"A", std::string("x")}, {"B", std::string("1")}}, {"B"}}, // a text of digits is not the number
        {{{"A", std::string("x")}}, {"B"}},
        {{{"A", std::string("x")}, {"B", int64_t{1}}, {"C", int64_t{0}}}, {"C"}},
        {{{"0", int64_t{0}}, {"A", std::string("z")}, {"B", int64_t{2}}}, {"0", "A", "B"}},
    };
    for (const Case& c : cases) {
        // Both orders of the arguments must name the same keys, so a key missing on either side is
        // found.
        EXPECT_EQ(DifferingKeys(base, c.other), c.keys);
        EXPECT_EQ(DifferingKeys(c.other, base), c.keys);
    }
}

TEST(Recording, ErrorsNameTheFileAndTheMember) {
    // The members of a valid header without their braces, so that a case can append one member
    // more.
    const std::string ok =
        R"("seed": 1, "screen": [1280, 720], "steps": 1, "end": 0.02, "start": {}, "final": {})";
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"gestures": []})", "r.json: recording: missing: this is a gesture script"},
        {R"({"recording": 3, "gestures": []})", "r.json: recording: expected an object"},
        {R"({"recording": {)" + ok + R"(, "speed": 2}, "gestures": []})",
         "recording: unknown member \"speed\""},
        {R"({"recording": {"seed": -1, "screen": [1, 1]}, "gestures": []})",
         "recording.seed: expected a whole"},
        {R"({"recording": {"seed": 1, "screen": [0, 720]}, "gestures": []})",
         "recording.screen: expected [WIDTH"},
        {R"({"recording": {"seed": 1, "screen": [1, 1], "steps": 1, "end": 1, "start": {"A": 1.5}, "final": {}},
            "gestures": []})",
         "recording.start.A: expected a text or a whole number"},
        {R"({"recording": {)" + ok + R"(, "city": 7}, "gestures": []})", "recording.city: expected the name"},
        {R"({"recording": {)" + ok + R"(}, "gestures": [{"at": 1, "path": [[0, 0]], "times": [0]}]})",
         "r.json: gestures[0].times: a press and a lift need two points"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, "r.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << "recording: " << c.text << "\nexpected: " << c.expected << "\nactual:   " << error;
    }
    // Shows that the shared members are valid by themselves, so the cases built on them fail for
    // what each one adds.
    std::string error;
    EXPECT_TRUE(ParseRecording(R"({"recording": {)" + ok + R"(}, "gestures": []})", "r.json", error))
        << error;
}

} // namespace
} // namespace octo
