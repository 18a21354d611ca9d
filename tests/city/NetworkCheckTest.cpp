// The rules the bot checks between edits: a network drawn by the finger keeps
// them, and each way of breaking one is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "city/CityRun.h"
#include "city/NetworkCheck.h"
#include "lines/Line.h"
#include "stations/StationHandler.h"
#include "trains/Locomotive.h"

namespace octo {
namespace {

using testing::CityRun;

// One fault per line, and an empty text for a network without faults. Comparing with "" therefore
// prints the faults themselves when a check fails.
std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults)
        text += f + "\n";
    return text;
}

// Each break edits lines and stations directly, which drawing by finger wouldn't do, and has an
// undo that restores the drawn network.
TEST(NetworkCheck, ADrawnNetworkKeepsTheRulesAndEachBreakIsNamed) {
    CityRun run([](LevelProperties& p) {
        p.StartStations = 5;
        p.StartLocomotives = 3;
        p.StationsInterval = 1000;
        p.PassengersInterval = 1000;
    });
    run.Start();
    run.DrawLine({0, 1, 2});
    run.DrawLine({3, 4});
    run.Run(1);
    // The first break needs a fourth line. The loop ends as well when an upgrade is refused, and
    // the assertion below then reports it.
    while (run.controller->Lines().size() < 4 && run.controller->OnLineUpgrade()) {
    }
    ASSERT_GE(run.controller->Lines().size(), 4u);
    GameController& game = *run.controller;
    Line& first = *game.Lines()[0];
    Line& second = *game.Lines()[1];
    ASSERT_EQ(first.Stations().size(), 3u);
    ASSERT_EQ(second.Stations().size(), 2u);
    ASSERT_FALSE(first.Locomotives().empty());
    EXPECT_EQ(Joined(FindNetworkFaults(game)), "");

    Station& lone = *second.Stations()[0];
    struct Break {
        const char* rule;
        std::function<void()> apply, undo;
    };
    std::vector<Line*> lines = game.Lines();
    // Kept outside the table because one break's apply fills it and its undo reads it.
    std::vector<Station*> saved;
    const Break breaks[] = {
        {"serves 4 lines",
         [&] {
             for (Line* line : lines)
                 lone.AddLine(*line);
         },
         [&] {
             // The station belonged to the second line from the start, so that one stays.
             for (Line* line : lines)
                 if (line != &second) lone.RemoveLine(*line);
         }},
        {"which does not stop there", [&] { lone.AddLine(first); }, [&] { lone.RemoveLine(first); }},
        {"does not list the line", [&] { first.AppendStation(lone); },
         [&] { first.RemoveStationAt(first.Stations().size() - 1); }},
        {"lacks a port",
         [&] {
             // Line and station agree about each other here, unlike in the two breaks above; what
             // is missing is the port.
             first.AppendStation(lone);
             lone.AddLine(first);
         },
         [&] {
             first.RemoveStationAt(first.Stations().size() - 1);
             lone.RemoveLine(first);
         }},
        {"exactly one station",
         [&] {
             // Remembers both stops before the line is cut down to one, since the undo has to put
             // the same stations back in the same order.
             saved = second.Stations();
             second.SetStations({saved[0]});
             second.Stations()[0]->RemoveLine(second);
             saved[1]->RemoveLine(second);
             second.Stations()[0]->AddLine(second);
         },
         [&] {
             second.SetStations(saved);
             saved[1]->AddLine(second);
         }},
        {"runs on another line", [&] { second.AddLocomotive(*first.Locomotives()[0]); },
         [&] { second.RemoveLocomotive(*second.Locomotives().back()); }},
    };
    // Checking for no faults after each undo keeps the breaks independent: a leftover would
    // otherwise show up in the next one's result.
    for (const Break& b : breaks) {
        b.apply();
        const std::string found = Joined(FindNetworkFaults(game));
        // Looks for the rule's words anywhere in the text, because one break may bring other
        // faults with it.
        EXPECT_NE(found.find(b.rule), std::string::npos) << "expected: " << b.rule << "\nfound:\n" << found;
        b.undo();
        EXPECT_EQ(Joined(FindNetworkFaults(game)), "") << "after undoing: " << b.rule;
    }
}

} // namespace
} // namespace octo
