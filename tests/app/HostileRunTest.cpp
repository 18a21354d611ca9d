// The executable under bad luck and bad input: whatever happens, the player's
// stored game survives, failures say what they are, and the exit code tells a
// saved run from a lost one.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "RunOctoline.h"

namespace octo {
namespace {

using testing::Result;
using testing::RunOctoline;
using testing::UniqueTempPath;

namespace fs = std::filesystem;

class HostileRunTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(_data); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_data, ignored);
        fs::remove_all(_assets, ignored);
    }
    std::string Data() const { return "--data-dir '" + _data + "' "; }
    Result Store(const std::string& args) { return RunOctoline(Data() + "store " + args); }

    // A copy of the shipped assets whose Madrid level is `text`.
    std::string BrokenAssets(const std::string& text) {
        fs::copy(OCTOLINE_SOURCE_ASSETS, _assets, fs::copy_options::recursive);
        std::ofstream(_assets + "/cities/Madrid.json") << text;
        return "OCTOLINE_ASSETS='" + _assets + "'";
    }

    const std::string _data = UniqueTempPath("data");
    const std::string _assets = UniqueTempPath("assets");
};

TEST_F(HostileRunTest, StoreSetOfADirectoryOrADeviceStoresNothingAndFails) {
    for (const char* source : {"/tmp", "/dev/zero"}) {
        Result r = Store(std::string("set K --file ") + source);
        EXPECT_EQ(r.code, 1) << source;
        EXPECT_NE(r.err.find(std::string("--file: cannot read '") + source + "'"), std::string::npos) << r.err;
        EXPECT_EQ(Store("get K").code, 1) << "something was stored from " << source;
    }
}

// A lock another process holds for the whole run: `store set` and the game's
// quit path both report that nothing was stored, with a failing exit code.
TEST_F(HostileRunTest, ALockedStoreFailsTheExitCodeInsteadOfLosingTheGameSilently) {
    ASSERT_EQ(Store("set Totalscore --int 5").code, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((_data + "/store.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Result set = Store("set Totalscore --int 9");
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("store set: not stored (store busy)"), std::string::npos) << set.err;

    Result game = RunOctoline(Data() + "--city Madrid --new --headless --seconds 1 --seed 2");
    EXPECT_EQ(game.code, 1);
    EXPECT_NE(game.err.find("the game could not be saved (store busy)"), std::string::npos) << game.err;

    sqlite3_close(other);
    Result get = Store("get Totalscore");
    EXPECT_EQ(get.out, "5\n");
    // The store is not left broken: the next run saves.
    EXPECT_EQ(RunOctoline(Data() + "--city Madrid --new --headless --seconds 1 --seed 2").code, 0);
    EXPECT_EQ(Store("get UserProgress").code, 0);
}

TEST_F(HostileRunTest, ABrokenLevelFailsAHeadlessRunAndNewKeepsTheStoredGame) {
    const std::string env = BrokenAssets(R"({"StartLines": 2, "StartStations": 2147483647})");
    ASSERT_EQ(Store("set UserProgress --text '{\"_score\":7}'").code, 0);

    Result headless = RunOctoline(Data() + "--city Madrid --new --headless --seconds 1", env);
    EXPECT_EQ(headless.code, 1);
    EXPECT_NE(headless.err.find("Madrid.json: StartStations: must be between 0 and 20, got 2147483647"),
              std::string::npos)
        << headless.err;

    // In a window the player sees the broken city and goes back to the menu.
    Result windowed = RunOctoline(Data() + "--city Madrid --new --seconds 0.2", env);
    EXPECT_EQ(windowed.code, 0) << windowed.err;
    EXPECT_NE(windowed.err.find("the stored game is kept"), std::string::npos) << windowed.err;
    EXPECT_EQ(Store("get UserProgress").out, "{\"_score\":7}\n");
}

TEST_F(HostileRunTest, EchoedCityNamesStayOnOneLine) {
    Result r = RunOctoline("--city \"$(printf 'Mad\\nrid\\033[31m')\"");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.find('\033'), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("unknown city 'Mad\\nrid\\x1b[31m'"), std::string::npos) << r.err;
}

} // namespace
} // namespace octo
