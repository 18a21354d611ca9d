// Recorded games replayed through the real executable: headless recordings
// of a new game, a resumed one and one with keys end, replayed, in the same
// stored values byte for byte; a replay that ends otherwise says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RunOctoline.h"
#include "platform/json/JsonDocument.h"

namespace {

using octo::testing::ReadAll;
using octo::testing::Result;
using octo::testing::RunOctoline;

// Gives each test one data directory for the game played, another for its replay, and a recording
// file. All names share a prefix made from the test's name and the process id.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        base = octo::testing::UniqueTempPath("replay");
        played = base + "_played";
        replayed = base + "_replayed";
        recording = base + ".json";
    }
    // remove_all accepts a path that does not exist, so the list can name files that only some
    // tests write. A file with a new suffix has to be added here to be cleaned up.
    void TearDown() override {
        for (const std::string& path :
             {played, replayed, recording, base + "_script.json", base + "_undo.json", base + "_x.json"})
            std::filesystem::remove_all(path);
    }
    // Reads the value through a separate run of the executable, so it sees what was really saved.
    // The text returned includes whatever the command prints around the value, which is the same
    // on both sides of a comparison.
    std::string Get(const std::string& dir, const std::string& key) {
        Result r = RunOctoline("store get " + key + " --data-dir '" + dir + "'");
        EXPECT_EQ(r.code, 0) << key << ": " << r.err;
        return r.out;
    }
    // The directory is emptied first because a replay refuses one that already holds a store.
    Result Replay(const std::string& file, const std::string& dir) {
        std::filesystem::remove_all(dir);
        return RunOctoline("--replay '" + file + "' --headless --data-dir '" + dir + "'");
    }
    std::string base, played, replayed, recording;
};

// Each case plays and records a game, replays the recording into an empty directory and compares
// three stored values as text. It then looks into the recording for what the run should have left
// there.
TEST_F(ReplayRun, HeadlessRecordingsReplayToTheSameStore) {
    std::ofstream(base + "_script.json") << R"({"gestures": [
        {"at": 1, "path": [{"station": 0}, {"station": 1}], "duration": 0.6, "hold": 0.2},
        {"at": 4, "path": [{"ui": "pause"}]}, {"at": 5, "path": [{"ui": "speed-up"}]}],
      "events": [{"at": 8, "key": "Space"}, {"at": 9, "key": "1"}, {"at": 11, "key": "2"},
                 {"at": 14, "window": "focus-lost"}, {"at": 16, "key": "Space"}]})";
    std::ofstream(base + "_undo.json") << R"({"gestures": [
        {"at": 1, "path": [{"station": 0}, {"station": 1}, {"station": 2}], "duration": 1, "hold": 0.2},
        {"at": 5, "path": [{"ui": "line-0"}]}, {"at": 5.5, "path": [{"ui": "clear-0"}]},
        {"at": 7, "path": [{"ui": "undo"}]}]})";
    struct Case {
        const char* what;
        // When set, the recorded run continues that game, so the checks below expect "new" to be
        // false and the recording to start with a "UserProgress".
        std::string before; // a run that leaves a game to resume, or nothing
        std::string args;
        // A negative number skips the check.
        int firstLineStops = -1; // the stations of line 0 in the game saved, when checked
    };
    const std::string script = " --script '" + base + "_script.json'";
    // The resumed case asks for seed 6 over a game begun with seed 5, so its replay depends on the
    // save stored in the recording. The scripted case must stay last, as the check after the loop
    // reads the recording it leaves behind.
    const Case cases[] = {
        {"a new game played by the bot", "", "--city Madrid --new --seed 4 --seconds 45 --autoplay"},
        {"a resumed game", "--city Kyoto --new --seed 5 --seconds 30 --autoplay",
         "--city Kyoto --seed 6 --seconds 30 --autoplay"},
        {"a line cleared and the clear taken back", "",
         "--city Madrid --new --seed 3 --seconds 14 --script '" + base + "_undo.json'", 3},
        {"taps, speed keys, a pause and focus loss", "",
         "--city Madrid --new --seed 2 --seconds 25" + script},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the store of the previous case would still be there and the run would not
        // start from nothing.
        std::filesystem::remove_all(played);
        if (!c.before.empty()) {
            Result before = RunOctoline(c.before + " --headless --data-dir '" + played + "'");
            ASSERT_EQ(before.code, 0) << before.err;
        }
        Result run =
            RunOctoline(c.args + " --headless --record '" + recording + "' --data-dir '" + played + "'");
        ASSERT_EQ(run.code, 0) << run.err;
        Result replay = Replay(recording, replayed);
        EXPECT_EQ(replay.code, 0) << replay.err;
        EXPECT_NE(replay.out.find("replay: ended as recorded"), std::string::npos) << replay.out;
        for (const char* key : {"UserProgress", "Totalscore", "DailyDeliveries"})
            EXPECT_EQ(Get(replayed, key), Get(played, key)) << key;
        // The undo script draws a line through stations 0, 1 and 2, clears it and takes the clear
        // back, so three stops must be in the save. Equal stores alone would not show that the
        // undo worked.
        if (c.firstLineStops >= 0) {
            const octo::JsonDocument progress = octo::ParseJsonOrNull(Get(played, "UserProgress"));
            ASSERT_TRUE(progress.Root().IsObject());
            EXPECT_EQ(progress.Root()["_savedGame"]["lines"][0]["stations"].Size(),
                      static_cast<size_t>(c.firstLineStops));
        }

        const octo::JsonDocument doc = octo::ParseJsonOrNull(ReadAll(recording));
        const octo::JsonValue file = doc.Root();
        ASSERT_TRUE(file.IsObject());
        EXPECT_EQ(file["recording"]["new"].Bool(), c.before.empty());
        // A resumed game carries the save it started from.
        EXPECT_EQ(file["recording"]["start"].Contains("UserProgress"), !c.before.empty());
        EXPECT_FALSE(file["gestures"].Empty());
    }
    // The keys of the script reached the game and its recording.
    const octo::JsonDocument file = octo::ParseJsonOrNull(ReadAll(recording));
    // The script's four key presses and one focus loss. The loop overwrites the same file each
    // time, so this is the last case's recording.
    EXPECT_EQ(file.Root()["events"].Size(), 5u) << file.Root()["events"].Dump();
}

// One recording is made, then each case changes a single thing in it and replays the result. The
// run of 20 seconds takes 1200 steps at 60 a second, the number the messages quote.
TEST_F(ReplayRun, AReplayThatEndsOtherwiseSaysWhere) {
    Result run = RunOctoline("--city Madrid --new --seed 4 --seconds 20 --autoplay --headless --record '" +
                             recording + "' --data-dir '" + played + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    const octo::JsonDocument file = octo::ParseJsonOrNull(ReadAll(recording));
    ASSERT_TRUE(file.Root().IsObject());
    struct Case {
        const char* what;
        std::function<void(octo::JsonEdit)> edit;
        const char* message;
    };
    // The changed score alters only the expected result, so one key differs. A lost gesture
    // changes the game itself, and the message is matched from the end of its list because other
    // keys may come before "UserProgress". Raising the step count does not make the replay run
    // longer: it still reports 1200.
    const Case cases[] = {
        {"a score the game never reached",
         [](octo::JsonEdit f) { f["recording"]["final"]["Totalscore"] = 99999; },
         "(1200 steps of 1200; the stored \"Totalscore\" differs)"},
        {"a gesture lost", [](octo::JsonEdit f) { f["gestures"].Erase(size_t{0}); },
         ", \"UserProgress\" differ)"},
        {"more steps than the game ran", [](octo::JsonEdit f) { f["recording"]["steps"] = 5000; },
         "1200 steps of 5000"},
    };
    for (const Case& c : cases) {
        octo::JsonDocument edited = file;
        c.edit(edited.Edit());
        std::ofstream(base + "_x.json") << edited.Dump();
        Result replay = Replay(base + "_x.json", replayed);
        // A mismatch is an ordinary failure with exit code 1 and a message on the error stream, so
        // a script can tell it from a good replay.
        EXPECT_EQ(replay.code, 1) << c.what;
        EXPECT_NE(replay.err.find("replay: the game ended otherwise than recorded"), std::string::npos)
            << c.what << ": " << replay.err;
        EXPECT_NE(replay.err.find(c.message), std::string::npos) << c.what << ": " << replay.err;
    }
}

// The recording kept in the store must export to the same bytes that --record wrote to its file.
TEST_F(ReplayRun, TheStoreKeepsEachCitysLastRecordingForExport) {
    Result run = RunOctoline("--city Madrid --new --seed 4 --seconds 5 --headless --record '" + recording +
                             "' --data-dir '" + played + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    Result exported = RunOctoline("--data-dir '" + played + "' replay export Madrid '" + base + "_x.json'");
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(ReadAll(base + "_x.json"), ReadAll(recording));
    // Only the store's own values are recorded, not the recordings it keeps.
    EXPECT_EQ(ReadAll(recording).find("Recording.Madrid"), std::string::npos);

    // Only Madrid was played in this store, so asking for another city must fail and name it.
    Result none = RunOctoline("--data-dir '" + played + "' replay export London '" + base + "_x.json'");
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, "octoline: replay export: no recorded game of London in the store\n");

    // A replay never plays over a store that holds a game.
    const std::string before = Get(played, "UserProgress");
    // Calls RunOctoline directly, as the Replay helper would empty the directory first and there
    // would be nothing to refuse.
    Result over = RunOctoline("--replay '" + recording + "' --headless --data-dir '" + played + "'");
    EXPECT_EQ(over.code, 1);
    EXPECT_NE(over.err.find("already holds a store"), std::string::npos) << over.err;
    // The refusal has to come before anything is written, so the saved game is unchanged.
    EXPECT_EQ(Get(played, "UserProgress"), before);
    // Without a data directory it plays in memory.
    Result inMemory = RunOctoline("--replay '" + recording + "' --headless");
    EXPECT_EQ(inMemory.code, 0) << inMemory.err;
}

} // namespace
