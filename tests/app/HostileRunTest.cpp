// The executable under bad luck and bad input: whatever happens, the player's
// stored game survives, failures say what they are, and the exit code tells a
// saved run from a lost one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // Whether the game `child` has not ended yet (it is not reaped).
    static bool Running(pid_t child) {
        siginfo_t info{};
        return !(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                 info.si_pid == child);
    }

    // Waits until the game `child` holds the data directory's lock; false when
    // the child ended first. No time limit: a loaded machine may take long to
    // start it, and a hang is the suite's per-test timeout.
    bool WaitForTheLock(pid_t child) const {
        for (;;) {
            const int fd = open((_data + "/store.lock").c_str(), O_RDONLY);
            const bool held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0;
            if (fd >= 0) close(fd);
            if (held) return true;
            if (!Running(child)) return false;
            usleep(10000);
        }
    }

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
        EXPECT_NE(r.err.find(std::string("--file: cannot read '") + source + "'"), std::string::npos)
            << r.err;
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

// A second copy of the game on the same data directory says so and stops,
// instead of playing the first one's game and writing over it when it quits.
TEST_F(HostileRunTest, ASecondCopyOnTheSameDataDirectoryStopsAndSaysSo) {
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        execl(OCTOLINE_BINARY, OCTOLINE_BINARY, "--data-dir", _data.c_str(), "--city", "Madrid", "--new",
              "--seconds", "8", static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_TRUE(WaitForTheLock(first)) << "the first copy ended without locking its data directory";

    Result second = RunOctoline(Data() + "--city Madrid --new --headless --seconds 1");
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("another copy of the game is using the data directory"), std::string::npos)
        << second.err;
    Result set = Store("set UserProgress --text '{}'");
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("store: another copy of the game"), std::string::npos) << set.err;
    EXPECT_EQ(Store("get Nothing").err, "octoline: store get: no key 'Nothing'\n"); // reading is fine

    // The first copy plays on and quits at its time, saving its game.
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    Result saved = Store("get UserProgress");
    EXPECT_EQ(saved.code, 0);
    EXPECT_NE(saved.out.find("\"_isGameSaved\":true"), std::string::npos) << saved.out;
}

// A closed terminal (SIGHUP) quits through the quit path as SIGTERM does,
// and a reader of the output that went away (`octoline | head`) does not
// stop the game: either way the game ends with its final save.
TEST_F(HostileRunTest, AHangUpOrABrokenPipeStillEndsWithTheFinalSave) {
    // The hung-up game draws a line, which it saves, and pauses, so that it
    // is known to be in its frames and can never reach game over, however
    // fast or slow the machine runs it.
    const std::string script = _assets + ".json";
    std::ofstream(script) << R"({"gestures": [
        {"at": 0.5, "duration": 0.3, "path": [{"station": 0}, {"station": 1}]},
        {"at": 1, "path": [{"ui": "pause"}]}]})";
    // Seeded: with some seeds a third station lies on the drawn line, which then calls there too.
    const std::string hangUp = "--seconds 100000 --seed 3 --script '" + script + "'";
    struct Case {
        const char* name;
        int signal;        // sent once the game has saved its line; 0: none
        std::string extra; // the run's other arguments
    };
    const Case cases[] = {
        {"hang-up", SIGHUP, hangUp},
        {"broken pipe", 0, "--seconds 30 --autoplay --seed 3"},
    };
    for (const Case& c : cases) {
        fs::remove_all(_data);
        fs::create_directories(_data);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const std::string command =
            "exec '" OCTOLINE_BINARY "' " + Data() + "--city Madrid --new --headless " + c.extra;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Nobody reads the output: the first line written meets a broken pipe.
        close(out[0]);
        close(out[1]);
        if (c.signal != 0) {
            EXPECT_TRUE(WaitForTheLock(child))
                << c.name << ": the game ended without locking its data directory";
            // Into its frames: a hang-up before the first frame rightly saves nothing.
            while (Store("get UserProgress").out.find("\"stations\":[0,1]") == std::string::npos &&
                   Running(child))
                usleep(10000);
            kill(child, c.signal);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << c.name << ": "
            << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                    : "exit " + std::to_string(WEXITSTATUS(status)));
        Result saved = Store("get UserProgress");
        EXPECT_NE(saved.out.find("\"_isGameSaved\":true"), std::string::npos) << c.name << ": " << saved.out;
    }
    fs::remove(script);
}

TEST_F(HostileRunTest, AReadOnlyDataDirectoryStillAnswersStoreGet) {
    const std::string disk = _data + "/disk";
    fs::create_directories(disk);
    const bool root = geteuid() == 0;
    // Root writes through permissions: a read-only mount is what stops it.
    if (root && mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string args = "--data-dir '" + disk + "' store ";
    ASSERT_EQ(RunOctoline(args + "set Totalscore --int 42").code, 0);
    if (root)
        ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
    else
        fs::permissions(disk, fs::perms::owner_read | fs::perms::owner_exec);

    Result get = RunOctoline(args + "get Totalscore");
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, "42\n");
    Result set = RunOctoline(args + "set Totalscore --int 1");
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("store"), std::string::npos) << set.err;
    // A game there is told at once that nothing will be saved, and its notice says why.
    Result game = RunOctoline("--data-dir '" + disk + "' --city Madrid --new --headless --seconds 0.5");
    EXPECT_EQ(game.code, 1) << game.err;
    EXPECT_NE(game.err.find("cannot be written: nothing will be saved"), std::string::npos) << game.err;
    EXPECT_NE(game.err.find("the game could not be saved (read-only folder)"), std::string::npos) << game.err;

    if (root)
        umount2(disk.c_str(), MNT_DETACH);
    else
        fs::permissions(disk, fs::perms::owner_all);
}

// Whatever a name, path or stored value holds, the message that echoes it is
// one line with no terminal escape in it.
TEST_F(HostileRunTest, EchoedValuesStayOnOneLine) {
    const std::string nasty = "\"$(printf 'x\\nb\\033[31m')\""; // the shell makes x, newline, b, ESC [31m
    const std::string escaped = "x\\nb\\x1b[31m";
    const std::string odd = _data + "/d";
    fs::create_directories(odd + "\nb\033[31m");
    // Another copy holds that directory.
    const int held = open((odd + "\nb\033[31m").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(Store("set Totalscore --text " + nasty).code, 0);

    struct Case {
        const char* name;
        std::string env, args;
        std::string named; // the escaped value in the message
        int code;
    };
    const Case cases[] = {
        {"a city name", "", "--city " + nasty, "unknown city '" + escaped + "'", 2},
        {"a data directory that cannot be made", "",
         "--data-dir /proc/" + nasty + " --city Madrid --headless --seconds 0.1",
         "cannot open the store in \"/proc/" + escaped + "\"", 1},
        {"a data directory another copy uses", "",
         "--data-dir \"$(printf '" + odd + "\\nb\\033[31m')\" --city Madrid --headless --seconds 0.1",
         "using the data directory \"" + odd + "\\nb\\x1b[31m\"", 1},
        {"the log level variable", "OCTOLINE_LOG_LEVEL=" + nasty, Data() + "store get Nothing",
         "got \"" + escaped + "\"", 1},
        {"a stored total that is not a number", "", Data() + "--city Madrid --new --headless --seconds 0.1",
         "(\"" + escaped + "\")", 0},
    };
    for (const Case& c : cases) {
        Result r = RunOctoline(c.args, c.env);
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err;
        EXPECT_EQ(r.err.find('\033'), std::string::npos) << c.name << "\n" << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << c.name << ": names " << c.named << "\n" << r.err;
    }
    close(held);
}

// Without HOME the game says what it looked for instead of naming an empty folder.
TEST_F(HostileRunTest, NoHomeSaysWhereTheStoreWasLookedFor) {
    Result r = RunOctoline("--city Madrid --headless --seconds 0.1", "env -u HOME -u XDG_DATA_HOME");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.find("in : "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("HOME"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
}

} // namespace
} // namespace octo
