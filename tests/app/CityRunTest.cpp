// A city played headless through the real executable: the saved game it
// leaves and resuming it; and losing it, in process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/MainLoop.h"
#include "app/RunOctoline.h"
#include "city/CityRun.h"
#include "platform/json/JsonDocument.h"

namespace {

using octo::testing::Result;
using octo::testing::RunOctoline;

// Each test gets its own data directory, handed to every process it starts, so progress saved by
// one run is there for the next run of the same test and gone once the test ends.
class CityRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = octo::testing::UniqueTempPath("city");
        // Anything left under this path would be read as saved progress, so the directory is
        // cleared before the test as well as after it.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Starts with a space so it can be appended straight to a command; the quotes keep a path with
    // spaces one argument.
    std::string DataDir() const { return " --data-dir '" + dir + "'"; }
    // Reads the progress back through a separate process, so the tests see what reached the data
    // directory. The exit code is checked with EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    octo::JsonDocument StoredProgress() {
        Result r = RunOctoline("store get UserProgress" + DataDir());
        EXPECT_EQ(r.code, 0) << r.err;
        return octo::ParseJsonOrNull(r.out);
    }
    std::string dir;
};

TEST_F(CityRun, NewGameIsSavedAndResumedAsItWas) {
    Result first =
        RunOctoline("--city Madrid --new --headless --seconds 60 --seed 1 --log-level debug" + DataDir());
    ASSERT_EQ(first.code, 0) << first.err;
    // rfind from position 0 can match only at index 0, which makes this a "starts with" check.
    EXPECT_EQ(first.out.rfind("LOCAL PROGRESS:\n", 0), 0u) << first.out;
    EXPECT_NE(first.out.find("Update progress"), std::string::npos);
    const octo::JsonDocument saved = StoredProgress();
    ASSERT_TRUE(saved.Root().IsObject());
    ASSERT_TRUE(saved.Root()["_isGameSaved"].Bool());
    const octo::JsonValue stations = saved.Root()["_savedGame"]["stations"];
    // Must hold before the loops below: with an empty list they would compare nothing and pass.
    ASSERT_GE(stations.Size(), 3u);
    for (size_t i = 0; i < stations.Size(); ++i)
        EXPECT_EQ(stations[i]["stationId"].Unsigned(), i);

    // One frame of a resumed game: the same stations with the same passengers.
    // At the default level the saved text stays out of the console.
    Result second = RunOctoline("--city Madrid --headless --seconds 0.01" + DataDir());
    ASSERT_EQ(second.code, 0) << second.err;
    // The whole output is compared, so a second progress update or the saved text printed at this
    // log level would fail here.
    EXPECT_EQ(second.out, "Update progress\n");
    const octo::JsonDocument after = StoredProgress();
    const octo::JsonValue resumed = after.Root()["_savedGame"]["stations"];
    ASSERT_EQ(resumed.Size(), stations.Size());
    for (size_t i = 0; i < stations.Size(); ++i) {
        for (const char* member :
             {"stationId", "stationType", "stationPosition", "passengers", "maxPassengers"})
            EXPECT_TRUE(resumed[i][member] == stations[i][member])
                << "station " << i << " " << member << ": " << resumed[i][member].Dump() << " after "
                << stations[i][member].Dump();
        // The five members above must match exactly; only the timer gets a tolerance.
        EXPECT_NEAR(resumed[i]["stationTimer"].Float(), stations[i]["stationTimer"].Float(), 0.01f);
    }
}

TEST_F(CityRun, SameSeedRepeatsTheSameGame) {
    std::string texts[2];
    for (std::string& text : texts) {
        // The second pass must not see what the first one stored, so both start from an empty
        // directory.
        std::filesystem::remove_all(dir);
        Result run = RunOctoline("--city Kyoto --new --headless --seconds 45 --seed 7" + DataDir());
        ASSERT_EQ(run.code, 0) << run.err;
        Result get = RunOctoline("store get UserProgress" + DataDir());
        text = get.out;
        EXPECT_FALSE(text.empty()) << get.err;
    }
    // Two failed reads would give two equal empty texts, and the comparison below would pass
    // without proving anything.
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0], texts[1]);
}

// Lines drawn by a script get trains, which carry passengers; a tap on a
// running train finds it wherever it is.
TEST_F(CityRun, SameSeedAndScriptRepeatTheSameGameWithTrains) {
    // Lies beside the data directory, not in it, because each pass of the loop removes that
    // directory. TearDown does not cover it, so the test deletes it itself.
    const std::string script = dir + ".script.json";
    {
        // The inner block closes the stream, so the text is fully written before the executable
        // opens the file.
        std::ofstream out(script);
        // The first drag ends at 2.5 s and the second at 26 s, which leaves 14 s of the 40 for the
        // second line to run.
        out << R"({"gestures": [
            {"at": 1.0, "path": [{"station": 0}, {"station": 1}, {"station": 2}], "duration": 1.5},
            {"at": 20.0, "path": [{"train": [0, 0]}]},
            {"at": 25.0, "path": [{"station": 3}, {"station": 2}], "duration": 1.0}]})";
    }
    std::string texts[2];
    for (std::string& text : texts) {
        std::filesystem::remove_all(dir);
        Result run = RunOctoline("--city Madrid --new --headless --seconds 40 --seed 1 --script '" + script +
                                 "'" + DataDir());
        ASSERT_EQ(run.code, 0) << run.err;
        text = RunOctoline("store get UserProgress" + DataDir()).out;
    }
    std::filesystem::remove(script);
    EXPECT_EQ(texts[0], texts[1]);
    const octo::JsonDocument progress = octo::ParseJsonOrNull(texts[0]);
    const octo::JsonValue saved = progress.Root();
    ASSERT_TRUE(saved.IsObject());
    EXPECT_GT(saved["_score"].Int(), 0) << "trains carried passengers";
    // Two drags make two lines, each saved with one locomotive.
    EXPECT_EQ(saved["_savedGame"]["lines"][0]["locomotives"].Size(), 1u);
    EXPECT_EQ(saved["_savedGame"]["lines"][1]["locomotives"].Size(), 1u);
}

TEST_F(CityRun, AScriptNamingATrainThatIsNotThereStops) {
    const std::string script = dir + ".script.json";
    {
        std::ofstream out(script);
        // No gesture has drawn a line in this new game, so there is no train for [2, 0] to name.
        out << R"({"gestures": [{"at": 1.0, "path": [{"train": [2, 0]}]}]})";
    }
    Result run = RunOctoline("--city Madrid --new --headless --seconds 3 --seed 1 --script '" + script + "'" +
                             DataDir());
    std::filesystem::remove(script);
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("unknown train [2, 0]"), std::string::npos) << run.err;
}

// The loss is forced in the test's own process (a station filled past its room
// in a city whose countdown is short), so the test does not hang on how long
// the level's balance lets a bot survive; the run then ends through the main
// loop's quit path, as the executable's does.
TEST(LostCityRun, TheQuitPathAfterALossLeavesNoSavedProgress) {
    octo::testing::CityRun run([](octo::LevelProperties& p) {
        octo::testing::Quiet(p);
        p.FullStationDuration = 1;
    });
    run.Start();
    run.controller->UpdateProgress();
    run.Run(octo::testing::CityRun::kFrame);
    // Without this check the last one would also pass if nothing had ever been stored.
    ASSERT_TRUE(run.store.HasKey(octo::UserProgress::SaveName)) << "a game in progress is stored";

    octo::Station& full = *run.controller->Stations().front();
    // The type differs from the station's own, for example (2 + 1) % 3 = 0 at a station of type 2.
    for (int i = 0; i < 5; ++i)
        full.AddPassenger((full.StationType() + 1) % 3);
    // Declared before the subscription that captures it by reference, so it outlives the callback.
    // It takes the state at the moment of quitting, not after the loop has returned.
    bool lost = false;
    const octo::Subscription quit =
        run.engine.ApplicationQuitting().Subscribe([&] { lost = run.controller->IsGameOver(); });
    octo::LoopSettings settings;
    // Longer than the countdown of 1 set above, so the loss comes before the quit.
    settings.seconds = 3;
    octo::MainLoop loop(run.engine, settings);
    EXPECT_EQ(loop.Run(), 0) << loop.Error();
    EXPECT_TRUE(lost) << "the overcrowded station ended the game before the quit";
    EXPECT_FALSE(run.store.HasKey(octo::UserProgress::SaveName));
}

TEST_F(CityRun, UnreadableSaveIsKeptAsideAndANewGameStarts) {
    // The JSON breaks off inside "true", so it cannot be parsed.
    ASSERT_EQ(
        RunOctoline("store set UserProgress --text '{\"_score\":3,\"_isGameSaved\":tru'" + DataDir()).code,
        0);
    Result r = RunOctoline("--city Madrid --headless --seconds 1 --seed 4" + DataDir());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("UserProgress"), std::string::npos) << r.err;
    Result backup = RunOctoline("store get UserProgress.corrupt" + DataDir());
    // The backup holds the broken text unchanged; the final newline comes from the store command's
    // output.
    EXPECT_EQ(backup.out, "{\"_score\":3,\"_isGameSaved\":tru\n");
    EXPECT_TRUE(StoredProgress().Root()["_isGameSaved"].Bool());
}

} // namespace
