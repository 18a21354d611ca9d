// A game played in a real window under Xvfb, with real X pointer and key
// events from xdotool, recorded, then replayed headless: the replay ends in
// the same stored values, byte for byte. Nothing here waits for a time to
// pass: every wait is for a condition (a window, a save), with a generous
// limit, so a loaded machine is only slower.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/RunOctoline.h"
#include "platform/json/JsonDocument.h"

namespace {

using namespace std::chrono_literals;
using octo::JsonDocument;
using octo::JsonValue;
using octo::testing::ReadAll;
using octo::testing::Result;
using octo::testing::RunOctoline;

// A recorded gesture's phases; without them it is a press and a lift.
std::string Phases(JsonValue gesture) {
    const std::optional<JsonValue> phases = gesture.Find("phases");
    return phases ? phases->String() : std::string("du");
}

// The train allowance of a saved progress, -1 when there is none.
int64_t LocomotivesMax(const std::optional<JsonDocument>& save) {
    const std::optional<JsonValue> max =
        save ? save->Root()["_savedGame"].Find("locomotivesMax") : std::nullopt;
    return max ? max->Int() : -1;
}

constexpr auto kPatience = 90s; // for anything the machine may be slow at

bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits until `done` holds, checking every tenth of a second; false after `limit`.
bool WaitFor(const std::function<bool()>& done, std::chrono::steady_clock::duration limit = kPatience) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// A process started with `sh -c "exec ..."`, so that its id is the program's.
class Child {
public:
    explicit Child(const std::string& command) {
        _pid = fork();
        if (_pid == 0) {
            execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Child() {
        if (_pid > 0 && !_exited) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    pid_t Pid() const { return _pid; }
    bool Running() {
        if (_exited) return false;
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _exited = true;
            _code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !_exited;
    }
    // Asks it to quit (the game saves and writes its recording) and waits.
    int Stop() {
        if (Running()) kill(_pid, SIGTERM);
        return WaitFor([this] { return !Running(); }) ? _code : -1;
    }

private:
    pid_t _pid = -1;
    bool _exited = false;
    int _code = -1;
};

// An X server of its own on a free display, chosen by Xvfb itself.
class XServer {
public:
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _server = std::make_unique<Child>("Xvfb -displayfd " + std::to_string(fds[1]) +
                                          " -screen 0 1600x900x24 -nolisten tcp -noreset 2>/dev/null");
        close(fds[1]);
        pollfd ready{fds[0], POLLIN, 0};
        std::string number;
        char c = 0;
        while (poll(&ready, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count())) > 0 &&
               read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
    std::string display; // empty when the server did not start
    // Runs xdotool on this display; true when it succeeded.
    bool Xdo(const std::string& args) const {
        return std::system(("DISPLAY=" + display + " xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
    }

private:
    std::unique_ptr<Child> _server;
};

struct Point {
    int x = 0, y = 0;
};

class WindowedReplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("Xvfb") || !OnPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (scripts/test installs them)";
        base = octo::testing::UniqueTempPath("windowed");
        played = base + "_played";
        replayed = base + "_replayed";
        recording = base + ".json";
        x = std::make_unique<XServer>();
        ASSERT_FALSE(x->display.empty()) << "Xvfb did not start";
    }
    void TearDown() override {
        game.reset();
        x.reset();
        for (const std::string& p : {played, replayed, recording, base + "_probe", base + "_probe.json",
                                     base + "_probe.rec", base + ".out", base + ".err"})
            std::filesystem::remove_all(p);
    }

    std::optional<JsonDocument> Save(const std::string& dir) {
        Result r = RunOctoline("store get UserProgress --data-dir '" + dir + "'");
        if (r.code != 0) return std::nullopt;
        JsonDocument j = octo::ParseJsonOrNull(r.out);
        if (!j.Root().IsObject()) return std::nullopt;
        return j;
    }

    // Where the game puts script points on a 1280x720 screen: a headless run
    // from the same start taps them and its recording holds the pixels.
    std::vector<Point> Probe(const std::string& start, const std::string& copyFrom, const std::string& taps) {
        std::filesystem::remove_all(base + "_probe");
        if (!copyFrom.empty())
            std::filesystem::copy(copyFrom, base + "_probe", std::filesystem::copy_options::recursive);
        std::ofstream(base + "_probe.json") << "{\"gestures\": [" << taps << "]}";
        Result r =
            RunOctoline(start + " --headless --window 1280x720 --data-dir '" + base + "_probe' --script '" +
                        base + "_probe.json' --record '" + base + "_probe.rec'");
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<Point> points;
        const JsonDocument doc = octo::ParseJsonOrNull(ReadAll(base + "_probe.rec"));
        const JsonValue rec = doc.Root();
        if (!rec.IsObject()) return points;
        for (const JsonValue g : rec["gestures"].Elements())
            if (Phases(g) == "du")
                points.push_back(
                    {static_cast<int>(g["path"][0][0].Int()), static_cast<int>(g["path"][0][1].Int())});
        return points;
    }

    // Starts the game in a 1280x720 window and waits for its window. (A new
    // game saves nothing before its first change, so there is no save to
    // wait for.)
    void Start(const std::string& args) {
        // The window's system libraries (D-Bus, the GL driver) keep a few
        // allocations past exit; the game's own leaks are checked headless.
        game = std::make_unique<Child>(
            "env SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + x->display +
            " '" OCTOLINE_BINARY "' " + args + " --window 1280x720 --data-dir '" + played + "' --record '" +
            recording + "' >'" + base + ".out' 2>'" + base + ".err'");
        ASSERT_TRUE(WaitFor([&] { return x->Xdo("search --name '^Octoline$'") || !game->Running(); }))
            << "no window";
        ASSERT_TRUE(game->Running()) << ReadAll(base + ".err");
        ASSERT_TRUE(x->Xdo("search --name '^Octoline$' windowfocus"));
    }
    bool Window(const std::string& action) { return x->Xdo("search --name '^Octoline$' " + action); }
    bool Move(Point p) {
        return Window("mousemove --window %1 " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    bool Click(Point p) { return Move(p) && x->Xdo("click 1"); }
    bool Key(const std::string& key) { return x->Xdo("key " + key); }
    // A drag as a hand makes it: press, a dozen moves, a rest, the lift.
    bool Drag(Point from, Point to) {
        if (!Move(from) || !x->Xdo("mousedown 1")) return false;
        for (int i = 1; i <= 12; ++i) {
            Point p{from.x + (to.x - from.x) * i / 12, from.y + (to.y - from.y) * i / 12};
            if (!Move(p)) return false;
            std::this_thread::sleep_for(20ms);
        }
        std::this_thread::sleep_for(200ms);
        return x->Xdo("mouseup 1");
    }

    // Ends the game, replays its recording headless and compares the stores.
    void ReplayAndCompare() {
        ASSERT_EQ(game->Stop(), 0) << ReadAll(base + ".err");
        Result replay = RunOctoline("--replay '" + recording + "' --headless --data-dir '" + replayed + "'");
        EXPECT_EQ(replay.code, 0) << replay.err;
        EXPECT_NE(replay.out.find("replay: ended as recorded"), std::string::npos) << replay.out;
        for (const char* key : {"UserProgress", "Totalscore", "DailyDeliveries"}) {
            Result a = RunOctoline(std::string("store get ") + key + " --data-dir '" + played + "'");
            Result b = RunOctoline(std::string("store get ") + key + " --data-dir '" + replayed + "'");
            EXPECT_EQ(a.code, b.code) << key;
            EXPECT_EQ(a.out, b.out) << key;
        }
    }
    JsonDocument Recorded() { return octo::ParseJsonOrNull(ReadAll(recording)); }
    static size_t BuiltLines(JsonValue save) {
        size_t built = 0;
        for (const JsonValue line : save["_savedGame"]["lines"].Elements())
            if (line["stations"].Size() >= 2) ++built;
        return built;
    }

    std::string base, played, replayed, recording;
    std::unique_ptr<XServer> x;
    std::unique_ptr<Child> game;
};

TEST_F(WindowedReplay, ALineDrawnWithTheMouseReplaysHeadlessToTheSameSave) {
    const std::vector<Point> stations =
        Probe("--city Madrid --new --seed 5 --seconds 4", "",
              R"({"at": 1, "path": [{"station": 0}]}, {"at": 2, "path": [{"station": 1}]},
                 {"at": 3, "path": [{"station": 2}]})");
    ASSERT_EQ(stations.size(), 3u);
    Start("--city Madrid --new --seed 5");
    // Until the stations take the finger (they may still be appearing) a
    // drag is tried again; every try is in the recording all the same.
    auto drawUntil = [&](Point from, Point to, const std::function<bool(JsonValue)>& done) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!Drag(from, to)) return false;
            if (WaitFor(
                    [&] {
                        auto s = Save(played);
                        return s && done(s->Root());
                    },
                    10s))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(drawUntil(stations[0], stations[1], [](JsonValue s) { return BuiltLines(s) >= 1; }))
        << "no line was drawn";
    ASSERT_TRUE(Move({640, 300}));
    ASSERT_TRUE(Key("2"));
    ASSERT_TRUE(Move({700, 320}));
    ASSERT_TRUE(Key("1"));
    // The last move shows in the save, so everything sent before it has
    // reached the game when it is stopped.
    ASSERT_TRUE(drawUntil(stations[1], stations[2], [](JsonValue s) {
        return !s["_savedGame"]["stations"][2]["lines"].Empty();
    })) << "the third station was never joined";
    ReplayAndCompare();

    const JsonDocument doc = Recorded();
    const JsonValue rec = doc.Root();
    ASSERT_TRUE(rec.IsObject());
    EXPECT_TRUE(rec["recording"]["city"].Equals("Madrid"));
    EXPECT_EQ(rec["recording"]["screen"].Dump(), "[1280.0,720.0]");
    size_t presses = 0;
    for (const JsonValue g : rec["gestures"].Elements())
        if (Phases(g) != std::string(g["path"].Size(), 'm')) ++presses;
    EXPECT_GE(presses, 1u);
    ASSERT_TRUE(rec.Contains("events"));
    std::string keys;
    for (const JsonValue e : rec["events"].Elements())
        if (e.Contains("key")) keys += e["key"].String();
    EXPECT_EQ(keys, "21");
}

TEST_F(WindowedReplay, AWeekEndRewardAPauseAndASpeedChangeReplayToTheSameSave) {
    // A game six days in, resumed in the window just before the week ends.
    Result before = RunOctoline(
        "--city Madrid --new --seed 9 --headless --seconds 63 --autoplay --data-dir '" + played + "'");
    ASSERT_EQ(before.code, 0) << before.err;
    const int64_t trains = LocomotivesMax(Save(played));
    ASSERT_GE(trains, 0);
    std::string taps;
    for (int at = 1; at <= 24; ++at)
        taps += "{\"at\": " + std::to_string(at) + ", \"path\": [{\"ui\": \"upgrade-Locomotive\"}]},";
    taps += R"({"at": 26, "path": [{"ui": "pause"}]}, {"at": 27, "path": [{"ui": "locomotive-counter"}]},
              {"at": 28, "path": [{"link": [0, 0]}]})";
    const std::vector<Point> buttons = Probe("--city Madrid --seed 10 --seconds 29", played, taps);
    ASSERT_EQ(buttons.size(), 4u) << "the reward, the pause button, the train counter and a link";
    const Point reward = buttons[0], pause = buttons[1], counter = buttons[2], link = buttons[3];
    auto running = [](const std::optional<JsonDocument>& save) {
        size_t count = 0;
        if (!save) return count;
        for (const JsonValue line : save->Root()["_savedGame"]["lines"].Elements())
            count += line["locomotives"].Size();
        return count;
    };

    Start("--city Madrid --seed 10");
    ASSERT_TRUE(Move({640, 300}));
    ASSERT_TRUE(Key("2"));
    // The reward button is tapped, about once a second, until the dialog
    // has shown and taken it.
    auto rewarded = [&] { return LocomotivesMax(Save(played)) > trains; };
    bool taken = false;
    for (int attempt = 0; attempt < 90 && !taken; ++attempt) {
        ASSERT_TRUE(Click(reward));
        taken = WaitFor(rewarded, 1s);
    }
    ASSERT_TRUE(taken) << "the week-end reward was never taken";
    ASSERT_TRUE(Click(pause));
    ASSERT_TRUE(Key("space"));
    ASSERT_TRUE(Move({640, 300}));
    ASSERT_TRUE(Key("1"));
    // The new train dragged onto line 0 shows in the save, so everything
    // sent before it has reached the game when it is stopped.
    const size_t placedBefore = running(Save(played));
    bool placed = false;
    for (int attempt = 0; attempt < 5 && !placed; ++attempt) {
        ASSERT_TRUE(Drag(counter, link));
        placed = WaitFor([&] { return running(Save(played)) > placedBefore; }, 10s);
    }
    EXPECT_TRUE(placed) << "the new train was never placed";
    ReplayAndCompare();

    const JsonDocument doc = Recorded();
    const JsonValue rec = doc.Root();
    ASSERT_TRUE(rec.IsObject());
    EXPECT_FALSE(rec["recording"]["new"].Bool());
    EXPECT_TRUE(rec["recording"]["start"].Contains("UserProgress")) << "a resumed game carries its save";
    std::string keys;
    for (const JsonValue e : rec["events"].Elements())
        if (e.Contains("key")) keys += e["key"].String();
    EXPECT_EQ(keys, "2Space1");
}

} // namespace
