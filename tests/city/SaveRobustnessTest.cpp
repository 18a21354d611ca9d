// Resumes Madrid from damaged copies of a real game's save: whatever the
// stored text holds, the game either resumes it or keeps the text under the
// backup key and starts anew, never crashes, and what it then writes is a
// save it accepts itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "city/CityRun.h"
#include "city/NetworkCheck.h"
#include "game/progress/ProgressRecord.h"
#include "game/save/GameStateCheck.h"
#include "lines/Line.h"
#include "platform/input/InputSystem.h"
#include "platform/json/Json.h"
#include "platform/json/JsonDocument.h"

namespace octo::testing {
namespace {

// The game's text holds null where a game holds this value, so the rows that use it make the
// resume read a null member, not a NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// CityRun sets no camera hook, so screen points are world points here.
void Drag(CityRun& run, const std::vector<int>& stations) {
    // Indices count into the controller's station list; one past its end throws out of `at` and
    // fails the test at once.
    auto at = [&](int i) {
        const Vec3 p = run.controller->Stations().at(static_cast<size_t>(i))->Position();
        return Vec2{p.x, p.y};
    };
    // Every sample gets a frame of its own, so the line builder sees the finger at each point and
    // not just at the last of several.
    auto feed = [&](PointerSample::Phase phase, Vec2 p) {
        run.engine.Input().Feed({phase, p});
        run.engine.Step(CityRun::kFrame);
    };
    Vec2 finger = at(stations.front());
    feed(PointerSample::Phase::Down, finger);
    for (size_t i = 1; i < stations.size(); ++i) {
        const Vec2 to = at(stations[i]);
        // Moves are cut into pieces of at most 0.5 so that the finger does not jump over a
        // station. A distance of 1.2 gives ceil(2.4) = 3 moves of 0.4 each. The lower limit of 1
        // still sends one move when the finger is already there.
        const int steps = std::max(1, static_cast<int>(std::ceil(Distance(finger, to) / 0.5f)));
        for (int k = 1; k <= steps; ++k)
            feed(PointerSample::Phase::Move, Lerp(finger, to, static_cast<float>(k) / steps));
        finger = to;
    }
    feed(PointerSample::Phase::Up, finger);
}

// The stored text of a game played through the line builder: eight stations,
// two straight lines sharing a station and a loop, passengers waiting.
const std::string& PlayedGame() {
    // Played once, at the first call, and then shared by the tests. Callers get a reference to the
    // static string, so they must copy the text before damaging it.
    static const std::string text = [] {
        CityRun run([](LevelProperties& p) {
            // All eight stations are there for the drags below, and an interval of 1000 seconds
            // keeps others from joining during the short run.
            p.StartStations = 8;
            p.StationsInterval = 1000;
            p.PassengersInterval = 2;
        });
        run.Start();
        // Screen points are world points here, so the threshold has to be small beside moves of at
        // most 0.5, or the drags would not count as drags.
        run.engine.Input().SetDragThreshold(0.1f);
        run.SpawnStationsUpTo(8);
        Drag(run, {0, 1, 2});
        Drag(run, {3, 4, 1});
        Drag(run, {5, 6, 7, 5});
        run.Run(2);
        run.Quit();
        return run.store.Progress().value_or("");
    }();
    return text;
}

// A text without a game gives an empty GameState instead of a bad access. EXPECT does not leave
// the function, so callers assert the number of lines before they index into them.
GameState Parse(const std::string& text) {
    ProgressRecord record;
    EXPECT_TRUE(FromJson(text, record));
    return record._savedGame.value_or(GameState{});
}

// The score of 17 matters: after a refusal `Resume` expects 0, which shows that the old score went
// together with the refused game.
std::string Store(const GameState& game) {
    ProgressRecord record;
    record._score = 17;
    record._isGameSaved = true;
    record._savedGame = game;
    return ToJson(record);
}

// The two flags tell the three outcomes apart: neither set is a plain resume, `kept` alone a
// mended save, and both together a refusal. `refused` is computed from `kept`, so it cannot be set
// alone.
struct Outcome {
    bool kept = false;    // the text is kept under the backup key
    bool refused = false; // and a new game began instead of it
    std::string log;
    std::string written; // the progress text in the store after quitting
};

// Resumes `text` in Madrid, plays a second, quits, and checks the outcome is sane.
Outcome Resume(const std::string& text, const std::string& label) {
    Outcome out;
    ::testing::internal::CaptureStderr();
    {
        // The run lives in an inner scope, so it is destroyed before the captured log is fetched,
        // and whatever it reports until then is in the log. No level settings are changed, so a
        // refused save falls back to Madrid's own start.
        CityRun run({}, text);
        run.Start();
        const auto corrupt = run.store.GetString(UserProgress::CorruptSaveName);
        out.kept = corrupt.has_value();
        // Read directly after the start, while a fresh game has not been saved yet. Quitting
        // stores a game in the progress, after which a refused save could no longer be told from a
        // mended one.
        out.refused = out.kept && !run.Progress().SavedGame();
        if (out.kept) {
            EXPECT_EQ(*corrupt, text) << label << ": the text is kept as it was";
        }
        if (out.refused) {
            // Three is the number of stations Madrid starts with; the played game has eight, so
            // the count also shows that nothing of the old map was taken over.
            EXPECT_EQ(run.controller->Stations().size(), 3u) << label << ": a new game of Madrid";
            EXPECT_EQ(run.Progress().Score(), 0) << label;
        } else {
            EXPECT_FALSE(run.controller->Stations().empty()) << label;
        }
        // Whatever was resumed keeps the network's rules.
        for (const std::string& fault : FindNetworkFaults(*run.controller))
            ADD_FAILURE() << label << ": " << fault;
        // A second of play makes the resumed trains, passengers and timers move before the game is
        // saved again.
        run.Run(1);
        run.Quit();
        out.written = run.store.Progress().value_or("");
    }
    // Fetching the text also ends the capture, which has to happen before the next `Resume` starts
    // one.
    out.log = ::testing::internal::GetCapturedStderr();
    if (out.kept) {
        EXPECT_NE(out.log.find("UserProgress.corrupt"), std::string::npos) << label;
    }
    // From here on the same is asked of all three outcomes: even a refused save must leave a
    // readable progress with a playable game in it.
    ProgressRecord saved;
    EXPECT_TRUE(FromJson(out.written, saved)) << label << ": the store holds a readable progress";
    EXPECT_TRUE(saved._isGameSaved && saved._savedGame) << label << ": and a game to play";
    // The expectation above does not stop the function, so the game is looked at only if there is
    // one.
    if (saved._savedGame) {
        EXPECT_EQ(FindSaveFault(*saved._savedGame), std::nullopt) << label;
    }
    return out;
}

TEST(SaveRobustnessTest, PlayedGameResumesAsItWasSaved) {
    const GameState played = Parse(PlayedGame());
    // Stops here if a drag built no line, since the checks below index up to `lines[2]`.
    ASSERT_EQ(played.lines.size(), 3u);
    for (const LineState& line : played.lines)
        ASSERT_GE(line.stations.size(), 3u) << "every drag built its line";
    // A loop is stored with its first station repeated at the end, here 5, 6, 7, 5.
    EXPECT_EQ(played.lines[2].stations.front(), played.lines[2].stations.back()) << "the loop closed";
    // The undamaged game has to be free of faults; otherwise a refusal in the damage test would
    // not prove that the row's own damage was noticed.
    ASSERT_EQ(FindSaveFault(played), std::nullopt);

    const Outcome out = Resume(PlayedGame(), "played game");
    EXPECT_FALSE(out.kept) << out.log;
    // The trains ran on for a second: the lines themselves are as saved.
    const GameState written = Parse(out.written);
    // An assertion, because the loop below indexes both lists with the same `i`.
    ASSERT_EQ(written.lines.size(), played.lines.size());
    for (size_t i = 0; i < played.lines.size(); ++i) {
        EXPECT_EQ(written.lines[i].stations, played.lines[i].stations) << i;
        EXPECT_EQ(written.lines[i].tempSections, played.lines[i].tempSections) << i;
        EXPECT_EQ(written.lines[i].locomotives.size(), played.lines[i].locomotives.size()) << i;
    }
    EXPECT_EQ(Parse(out.written).stations.size(), played.stations.size());
}

// What a damaged save comes to: resumed as it is, resumed with the damage
// mended (the text kept aside, the member named), or refused (kept aside, a
// new game, the member named).
enum class Expect { Resumes, Mended, Refused };

// A row is applied in two stages: `apply` changes the parsed game, which is then stored as text,
// and `edit` changes that text. The second stage is there for members missing or null, which a
// GameState cannot express.
struct Damage {
    const char* name;
    std::function<void(GameState&)> apply;
    const char* named; // what the message must name; null: the game resumes it as it is
    std::optional<Expect> expect = std::nullopt; // when not given: Refused if `named`, else Resumes
    std::function<void(JsonEdit)> edit = {};     // then, on the text of the whole progress
};

// Edits made through the result land in the progress document itself, which the test dumps
// afterwards.
JsonEdit Game(JsonEdit progress) {
    return progress["_savedGame"];
}

// Takes every link and port entry of `type` off the stations.
void Unlink(GameState& g, int32_t type) {
    // Only the stations' side is cleared. The line keeps its own list of stations, which the
    // caller has to shorten to match.
    for (StationState& s : g.stations) {
        std::erase_if(s.connections, [&](const ConnectionState& c) { return c.LineType == type; });
        std::erase_if(s.routeConnections, [&](const RouteConnectionState& p) { return p.LineType == type; });
        std::erase(s.lines, type);
    }
}

StationState& Shared(GameState& g) {
    return g.stations.at(static_cast<size_t>(g.lines[1].stations.back()));
}

const std::vector<Damage>& Damages() {
    static const std::vector<Damage> table = {
        {"a line lists a station twice in a row",
         [](GameState& g) {
             // Turns 0, 1, 2 into 0, 1, 1, 2, so the repeated station is the entry at index 2.
             auto& s = g.lines[0].stations;
             s.insert(s.begin() + 1, s[1]);
         },
         "lines[0].stations[2]"},
        {"a line visits a station twice",
         [](GameState& g) { g.lines[0].stations.push_back(g.lines[0].stations[1]); }, "lines[0].stations[3]"},
        {"a line's stations are not linked",
         [](GameState& g) {
             // Turns 0, 1, 2 into 2, 1, 0 while the connections and port entries on the stations
             // stay as they were saved for the old order.
             auto& s = g.lines[0].stations;
             std::swap(s[0], s[2]);
         },
         "lines[0]"},
        {"a link to the station itself",
         [](GameState& g) {
             StationState& s = g.stations[0];
             ConnectionState self = s.connections.at(0);
             self.StationId = s.stationId;
             s.connections.push_back(self);
         },
         "stations[0].connections[1]"},
        {"a lane already used by another line in that port",
         [](GameState& g) {
             StationState& s = Shared(g);
             RouteConnectionState twin = s.routeConnections.at(0);
             // The twin keeps the port and lane of the first entry and differs only in its line.
             // Choosing 1 for a 2 and 2 for anything else makes sure it is another line.
             twin.LineType = twin.LineType == 2 ? 1 : 2;
             s.routeConnections.push_back(twin);
         },
         "routeConnections"},
        {"a port entry outside the eight ports",
         [](GameState& g) { g.stations[0].routeConnections.at(0).Route = 8; }, "Route"},
        {"four lines through one station",
         [](GameState& g) {
             // Two more lines from the shared station, linked and ported at both ends.
             const int32_t a = Shared(g).stationId;
             for (int32_t to : {0, 2}) {
                 LineState extra;
                 extra.lineType = static_cast<int32_t>(g.lines.size());
                 extra.color = {1, 0, 0.2f * static_cast<float>(to), 1};
                 extra.stations = {a, to};
                 // The link is entered at both stations, with 0 at the one end and 1 at the other,
                 // so that the new line is sound in itself.
                 g.stations[static_cast<size_t>(a)].connections.push_back({to, {}, extra.lineType, 0});
                 g.stations[static_cast<size_t>(to)].connections.push_back({a, {}, extra.lineType, 1});
                 for (auto [at, other] : {std::pair{a, to}, std::pair{to, a}}) {
                     auto& ports = g.stations[static_cast<size_t>(at)].routeConnections;
                     // Takes the lowest port with no entry yet. Without that the row could fail
                     // for a clash of ports instead of the number of lines.
                     int32_t free = 0;
                     while (std::any_of(ports.begin(), ports.end(), [&](auto& p) { return p.Route == free; }))
                         ++free;
                     ports.push_back({other, extra.lineType, free, 0, false, false});
                 }
                 g.lines.push_back(extra);
             }
         },
         "serves 4 lines"},
        {"a temporary section naming an unknown station",
         [](GameState& g) {
             // The eight stations have ids 0 to 7, so 99 is unknown; it is the second of the pair,
             // hence index 1 in the message.
             g.lines[0].tempSections.push_back({0, {0, 99}});
         },
         "tempStations[1]"},
        {"a temporary section without its station",
         [](GameState& g) {
             g.lines[0].tempSections.push_back({-1, {0, 1}});
         },
         nullptr},
        {"negative capacity", [](GameState& g) { g.stations[0].maxPassengers = -4; },
         "stations[0].maxPassengers"},
        {"huge capacity", [](GameState& g) { g.stations[0].maxPassengers = 2000000000; },
         "stations[0].maxPassengers"},
        {"countdown NaN, stored as null", [](GameState& g) { g.stations[1].stationTimer = kNaN; },
         "stations[1].stationTimer", Expect::Mended},
        {"countdown negative", [](GameState& g) { g.stations[1].stationTimer = -0.5f; },
         "stations[1].stationTimer"},
        {"countdown above 1", [](GameState& g) { g.stations[1].stationTimer = 3; },
         "stations[1].stationTimer"},
        {"station far outside the map",
         [](GameState& g) {
             // Large but finite, so it reaches the text as a number and has to be caught by its
             // range, unlike the NaN in the next row.
             g.stations[2].stationPosition = {1e30f, -1e30f, 0};
         },
         "stations[2].stationPosition"},
        {"station at NaN, stored as null", [](GameState& g) { g.stations[2].stationPosition.x = kNaN; },
         "stations[2].stationPosition.x", Expect::Mended},
        {"duplicate station ids", [](GameState& g) { g.stations[3].stationId = 2; }, "stations[3].stationId"},
        {"ten thousand waiting passengers",
         [](GameState& g) { g.stations[4].passengers.assign(10000, g.stations[0].stationType); },
         "stations[4].passengers"},
        {"a line type repeated", [](GameState& g) { g.lines[2].lineType = 1; }, "lines[2].lineType"},
        {"more lines than the city has",
         [](GameState& g) {
             // Each added line takes the next free type, so it is their number that is wrong and
             // not a repeated type.
             while (g.lines.size() < 12) {
                 LineState l;
                 l.lineType = static_cast<int32_t>(g.lines.size());
                 g.lines.push_back(l);
             }
         },
         "lines"},
        {"a line longer than the game's stations",
         [](GameState& g) {
             // Appends stations 0 and 1 in turn, giving 23 entries in a game of eight stations.
             for (int i = 0; i < 20; ++i)
                 g.lines[0].stations.push_back(g.lines[0].stations[static_cast<size_t>(i % 2)]);
         },
         "lines[0].stations"},
        {"camera size 0 keeps the start view", [](GameState& g) { g.cameraSize = 0; }, nullptr},
        {"camera size negative", [](GameState& g) { g.cameraSize = -6; }, "cameraSize"},
        {"camera size huge", [](GameState& g) { g.cameraSize = 1e30f; }, "cameraSize"},
        {"camera size infinite, stored as null",
         [](GameState& g) { g.cameraSize = std::numeric_limits<float>::infinity(); }, "cameraSize",
         Expect::Mended},
        // A damaged train is dropped on its own; the game resumes.
        {"a train on an unknown station",
         [](GameState& g) {
             LocomotiveState t;
             // Added behind the train the line already has, so it is number 1 in the message and
             // train 0 stays sound.
             t.currentStationId = 50;
             g.lines[0].locomotives.push_back(t);
         },
         "train 1 dropped", Expect::Mended},
        // Members missing or null: defaulted only where the game stays sound, and never silently.
        {"a line's stations missing", nullptr, "lines[0].stations", Expect::Refused,
         [](JsonEdit p) { Game(p)["lines"][0].Erase("stations"); }},
        {"a line's stations null", nullptr, "lines[1].stations", Expect::Refused,
         [](JsonEdit p) { Game(p)["lines"][1]["stations"] = nullptr; }},
        {"the game-saved flag missing", nullptr, "_isGameSaved", Expect::Mended,
         [](JsonEdit p) { p.Erase("_isGameSaved"); }},
        {"a station's kind missing", nullptr, "stations[2].stationType", Expect::Mended,
         [](JsonEdit p) { Game(p)["stations"][2].Erase("stationType"); }},
        {"a station's position missing", nullptr, "stations[3].stationPosition", Expect::Mended,
         [](JsonEdit p) { Game(p)["stations"][3].Erase("stationPosition"); }},
        {"a station's links null", nullptr, "stations[0].connections", Expect::Refused,
         [](JsonEdit p) { Game(p)["stations"][0]["connections"] = nullptr; }},
        {"a train's passengers missing", nullptr, "locomotives[0].passengers", Expect::Mended,
         [](JsonEdit p) { Game(p)["lines"][0]["locomotives"][0].Erase("passengers"); }},
        {"a line of one station",
         [](GameState& g) {
             // The links go first: left on the stations, they would belong to a line that no
             // longer reaches them and be a second fault.
             Unlink(g, 0);
             g.lines[0].stations.resize(1);
         },
         "lines[0].stations holds only", Expect::Mended},
        {"a line's link without its ports",
         [](GameState& g) {
             std::erase_if(g.stations[static_cast<size_t>(g.lines[0].stations[1])].routeConnections,
                           [](const RouteConnectionState& p) { return p.LineType == 0; });
         },
         "no port entry"},
        {"a link's port entry marked as the line's end",
         [](GameState& g) {
             const LineState& line = g.lines[0];
             // The entry from the middle station towards the next one is still there, but marked
             // as an end it no longer counts as the link's port.
             for (RouteConnectionState& p :
                  g.stations[static_cast<size_t>(line.stations[1])].routeConnections)
                 if (p.LineType == 0 && p.StationId == line.stations[2]) p.LineEnding = true;
         },
         "no port entry"},
        {"a negative score", nullptr, "_score -5", Expect::Mended, [](JsonEdit p) { p["_score"] = -5; }},
        // Far more than a game holds: refused at once rather than built for minutes.
        {"more stations than a game holds",
         [](GameState& g) {
             // With `<=` the loop stops at one station above the limit: 2000 allowed, 2001 stored.
             while (g.stations.size() <= save_bounds::kMaxStations) {
                 StationState s = g.stations.back();
                 // A fresh id and no links of its own, so that neither a duplicate id nor a
                 // one-sided link is reported in place of the count.
                 s.stationId = static_cast<int32_t>(g.stations.size());
                 s.connections.clear();
                 s.routeConnections.clear();
                 g.stations.push_back(std::move(s));
             }
         },
         "stations holds 2001"},
        {"more port entries than a station has",
         [](GameState& g) {
             // One entry above the limit of 64, filled up with copies of the first.
             g.stations[0].routeConnections.resize(save_bounds::kMaxPortEntries + 1,
                                                   g.stations[0].routeConnections[0]);
         },
         "stations[0].routeConnections holds 65"},
        {"more trains than a game holds",
         [](GameState& g) {
             g.lines[0].locomotives.resize(save_bounds::kMaxTrains + 1, g.lines[0].locomotives[0]);
         },
         "more than a game can hold (1000)"},
    };
    return table;
}

TEST(SaveRobustnessTest, DamagedSavesResumeOrAreQuarantinedWithTheFieldNamed) {
    const GameState played = Parse(PlayedGame());
    ASSERT_EQ(played.lines.size(), 3u);
    ASSERT_FALSE(played.lines[0].locomotives.empty());
    for (const Damage& d : Damages()) {
        // Every row starts from a fresh copy, so the damage of one row does not reach the next.
        GameState game = played;
        if (d.apply) d.apply(game);
        std::string text = Store(game);
        if (d.edit) {
            // The text is parsed as plain JSON here, since going through ProgressRecord would
            // write the removed members back.
            JsonDocument progress = ParseJsonOrNull(text);
            d.edit(progress.Edit());
            text = progress.Dump();
        }
        const Outcome out = Resume(text, d.name);
        // A row without its own `expect` is refused if it names a member and resumed as it is if
        // it names none, as with camera size 0.
        const Expect expect = d.expect.value_or(d.named ? Expect::Refused : Expect::Resumes);
        EXPECT_EQ(out.kept, expect != Expect::Resumes) << d.name << "\n" << out.log;
        EXPECT_EQ(out.refused, expect == Expect::Refused) << d.name << "\n" << out.log;
        if (d.named) {
            EXPECT_NE(out.log.find(d.named), std::string::npos) << d.name << ": names " << d.named << "\n"
                                                                << out.log;
        }
        // What the game wrote after this resume is resumed as it stands.
        EXPECT_FALSE(Resume(out.written, std::string(d.name) + ", saved again").kept) << d.name;
    }
}

TEST(SaveRobustnessTest, RandomlyDamagedTextsNeverCrashTheGame) {
    const std::string& played = PlayedGame();
    // The seed is fixed and the sequence of mt19937 is laid down by the standard, so the same
    // played text meets the same 40 damages on every run.
    std::mt19937 rng(20240611);
    // Characters that JSON itself uses, so an overwritten one often leaves a text that still
    // parses but means something else.
    const std::string noise = "{}[],:\"-.0123456789eEtrufalsn x";
    for (int i = 0; i < 40; ++i) {
        std::string text = played;
        const size_t at = rng() % text.size();
        // One of three damages: a character overwritten, the text cut off at `at`, or up to eight
        // characters taken out. `erase` stops at the end of the text by itself.
        switch (rng() % 3) {
        case 0:
            text[at] = noise[rng() % noise.size()];
            break;
        case 1:
            text.resize(at);
            break;
        default:
            text.erase(at, 1 + rng() % 8);
            break;
        }
        // Whether the save was kept or refused does not matter here; the checks inside `Resume`
        // must hold either way. The label carries the turn and position, to find the damage again.
        Resume(text, "damage " + std::to_string(i) + " at " + std::to_string(at));
    }
}

} // namespace
} // namespace octo::testing
