/*
 * Audits a game in progress and returns one sentence for each broken rule it detects, or an empty
 * list. Stations and lines point at each other, so the links are checked from both sides: first
 * from each station to its lines, then from each line to its stations, ports and trains. The
 * stocks follow. Last, a fresh snapshot is taken from the controller and put through the save,
 * level and train checks, so a state that could not be resumed shows up while the game still runs.
 */
#include "city/NetworkCheck.h"

#include <algorithm>

#include "city/GameController.h"
#include "city/SaveLevelCheck.h"
#include "game/level/LevelProperties.h"
#include "game/save/GameStateCheck.h"
#include "lines/Line.h"
#include "stations/Station.h"
#include "stations/StationHandler.h"
#include "trains/Locomotive.h"
#include "trains/SavedTrainCheck.h"

namespace octo {

namespace {

std::string LineName(const Line& line) {
    return "line " + std::to_string(line.LineType());
}

std::string StationName(const Station& station) {
    return "station " + std::to_string(station.StationId());
}

// Compares addresses only and never reads through `item`, so a pointer can be tested here before
// anything relies on it.
template <typename T> bool Holds(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The order of the two tests matters: a line is asked for its stations, and named in the message,
// only after it was found among the controller's lines.
void CheckStations(const GameController& controller, std::vector<std::string>& faults) {
    const std::vector<Line*> lines = controller.Lines();
    for (const Station* station : controller.Stations()) {
        const auto served = static_cast<int32_t>(station->Lines().size());
        if (served > StationHandler::maxLinesCount)
            faults.push_back(StationName(*station) + " serves " + std::to_string(served) + " lines");
        for (const LineStops* stops : station->Lines()) {
            const Line* line = Line::Of(stops);
            if (!Holds(lines, line))
                faults.push_back(StationName(*station) + " lists a line the game does not have");
            else if (!Holds(line->Stations(), station))
                faults.push_back(StationName(*station) + " lists " + LineName(*line) +
                                 ", which does not stop there");
        }
    }
}

// An empty line passes, since a cleared or newly granted one has no stops; exactly one stop is a
// fault because it forms no link.
void CheckLine(const Line& line, const std::vector<Station*>& stations, std::vector<std::string>& faults) {
    if (line.Stations().size() == 1) faults.push_back(LineName(line) + " has exactly one station");
    for (size_t i = 0; i < line.Stations().size(); ++i) {
        const Station* station = line.Stations()[i];
        if (!Holds(stations, station)) {
            faults.push_back(LineName(line) + " stops at a station the game does not have");
            // Gives up on the whole line, its trains included, rather than read a station the
            // controller does not own.
            return;
        }
        // The type is spelled out because the list holds LineStops pointers and `&line` is a Line
        // pointer, so deduction would find two different types.
        if (!Holds<LineStops>(station->Lines(), &line))
            faults.push_back(LineName(line) + ": " + StationName(*station) + " does not list the line");
        // Links are checked backwards from the second stop on: stops A, B, C give A-B and B-C,
        // each needing a route at both ends.
        if (i == 0) continue;
        const Station* previous = line.Stations()[i - 1];
        if (!previous->Handler().FindRoute(line, *station) || !station->Handler().FindRoute(line, *previous))
            faults.push_back(LineName(line) + ": the link " + StationName(*previous) + " - " +
                             StationName(*station) + " lacks a port at one end");
    }
    for (const Locomotive* train : line.Locomotives()) {
        if (train->CurrentLine() != &line)
            faults.push_back(LineName(line) + " lists a train that runs on another line");
        if (train->Carriages() < 0 || train->Carriages() > kMaxCarriages)
            faults.push_back(LineName(line) + " has a train with " + std::to_string(train->Carriages()) +
                             " carriages");
        if (static_cast<int32_t>(train->Handler().Passengers.size()) > train->Handler().Capacity())
            faults.push_back(LineName(line) + " has a train carrying more passengers than its seats");
    }
}

} // namespace

// Faults are gathered rather than stopping at the first. With 2 crossings granted and 3 held,
// CrossingsLeft gives -1, which the message turns into 1 too many.
std::vector<std::string> FindNetworkFaults(const GameController& controller) {
    std::vector<std::string> faults;
    CheckStations(controller, faults);
    for (const Line* line : controller.Lines())
        CheckLine(*line, controller.Stations(), faults);

    // The links over water hold no more crossings than were granted.
    if (controller.UsesCrossings() && controller.CrossingsLeft() < 0)
        faults.push_back("the links over water hold " + std::to_string(-controller.CrossingsLeft()) +
                         " crossings more than were granted");
    if (controller.Carriages() < 0) faults.push_back("the carriage stock is negative");

    // What would be saved now must resume as it is.
    GameState state = controller.GetGameState();
    if (auto fault = FindSaveFault(state)) faults.push_back("the save: " + *fault);
    for (const LineState& saved : state.lines)
        if (saved.stations.size() == 1)
            faults.push_back("the save: line " + std::to_string(saved.lineType) + " has exactly one station");
    // The remaining checks measure the snapshot against the city's own limits, so they are skipped
    // when the controller has no level.
    if (controller._levelProperties) {
        const LevelProperties& level = *controller._levelProperties;
        if (auto fault = FindLevelFault(state, level, controller.ViewCeiling()))
            faults.push_back("the save: " + *fault);
        const std::vector<Line*> lines = controller.Lines();
        const StationIndex stations(controller.Stations());
        for (const LineState& saved : state.lines) {
            auto line = std::find_if(lines.begin(), lines.end(),
                                     [&](const Line* l) { return l->LineType() == saved.lineType; });
            // A saved line without a live one of the same type has nothing to compare its trains
            // with, and `**line` below needs a real entry.
            if (line == lines.end()) continue;
            // `k` is the train's place in the saved list, counted from 0, so the second train is
            // reported as train 1.
            for (size_t k = 0; k < saved.locomotives.size(); ++k)
                if (auto fault = FindSavedTrainFault(saved.locomotives[k], **line, stations, level))
                    faults.push_back("line " + std::to_string(saved.lineType) + ", train " +
                                     std::to_string(k) + ": " + *fault);
        }
    }
    return faults;
}

} // namespace octo
