// The game controller's side of taking a clear back: what the offer shows,
// the trains of the cleared line leaving meanwhile, and putting the line back.
#include <algorithm>

#include "city/ClearedLine.h"
#include "city/GameController.h"
#include "lines/Line.h"
#include "lines/builder/LineBuilder.h"
#include "stations/Station.h"
#include "stations/StationIndex.h"
#include "trains/Locomotive.h"

namespace octo {

// Finds the line by its type rather than by a kept pointer, so the answer is null once no such
// line exists.
const Line* GameController::UndoableLine() const {
    if (!_cleared) return nullptr;
    for (const auto& line : _lines)
        if (line->LineType() == _cleared->snapshot.line.lineType) return line.get();
    return nullptr;
}

float GameController::UndoSecondsLeft() const {
    return _cleared ? std::max(_cleared->secondsLeft, 0.0f) : 0.0f;
}

// Records why a train is no longer the cleared line's: `left` true means it went back to the
// stock, false that it runs on another line. UndoClear tries to respawn the first kind and only
// counts the second.
void GameController::ForgetClearedTrain(const Locomotive& locomotive, bool left) {
    if (!_cleared) return;
    for (ClearedLine::Train& train : _cleared->trains)
        if (train.train == &locomotive) {
            train.train = nullptr;
            train.left = left;
        }
}

UndoResult GameController::UndoClear() {
    if (!_cleared) return {false, "there is no clear to take back"};
    // Taking the offer out first means every return below ends it, refusals included. It also
    // keeps ForgetClearedTrain from altering the records while they are walked.
    const std::unique_ptr<ClearedLine> cleared = std::move(_cleared);
    Line* line = nullptr;
    for (const auto& l : _lines)
        if (l->LineType() == cleared->snapshot.line.lineType) line = l.get();
    if (!line || _isGameOver) return {false, "the line is gone"};
    if (_lineBuilder && _lineBuilder->CurrentLine()) return {false, "a line is being drawn"};
    const StationIndex stations(_stations);
    const CrossingRule none;
    // The last check that can refuse. Past it the line is changed, so each shortfall goes into the
    // note instead.
    if (auto fault = FindRestoreFault(cleared->snapshot, *line, stations,
                                      _lineBuilder ? _lineBuilder->Crossings : none))
        return {false, *fault};

    RestoreSnapshot(cleared->snapshot, *line, stations);
    if (_lineBuilder) _lineBuilder->RedrawRestoredLine(*line);

    // Its trains in the order they ran: those still ending their leg run on,
    // those that left come back where they stopped while the stock has them.
    std::vector<Locomotive*> order;
    int32_t missingTrains = 0;
    int32_t movedTrains = 0;
    int32_t missingCarriages = 0;
    for (const ClearedLine::Train& record : cleared->trains) {
        if (record.train) {
            // Without this GiveFirstTrain would go on counting it among the trains about to go.
            std::erase(_leavingTrains, record.train);
            order.push_back(record.train);
            continue;
        }
        if (!record.left) {
            ++movedTrains;
            continue;
        }
        Station* stop = stations.Find(record.stopId);
        // A stop that is gone or not on the restored line gives way to the line's first station.
        if (!stop ||
            std::find(line->Stations().begin(), line->Stations().end(), stop) == line->Stations().end())
            stop = line->Stations().front();
        Locomotive* train = SpawnLocomotive(*stop, *line, nullptr);
        if (!train) {
            ++missingTrains;
            continue;
        }
        for (int32_t k = 0; k < record.carriages; ++k) {
            // With three carriages recorded and one in stock, the first is hung and the other two
            // are counted as missing.
            if (_carriages <= 0) {
                ++missingCarriages;
                continue;
            }
            train->AddCarriage();
            SetCarriages(_carriages - 1);
        }
        order.push_back(train);
    }
    // Trains added to the line meanwhile cannot be: it had no link to drop them on.
    std::vector<Locomotive*> trains = line->Locomotives();
    // Sorts by place in `order`: with A, B recorded, a line holding B, A becomes A, B. A train not
    // in `order` would rank after all the others.
    std::stable_sort(trains.begin(), trains.end(), [&](Locomotive* a, Locomotive* b) {
        auto rank = [&](Locomotive* t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
        return rank(a) < rank(b);
    });
    line->ReorderLocomotives(std::move(trains));

    // Raised once the trains are in place, so listeners see the finished line.
    _events.Lines.LinesChanged.Raise(Lines());
    MarkStationsUnderLines();
    UpdateProgress();

    UndoResult result{true, {}};
    // Two missing trains and one missing carriage read "2 trains are in use elsewhere; a carriage
    // is in use elsewhere".
    auto note = [&result](int32_t count, const char* one, const std::string& many) {
        if (count <= 0) return;
        if (!result.note.empty()) result.note += "; ";
        result.note += count == 1 ? std::string(one) : std::to_string(count) + many;
    };
    note(missingTrains, "a train is in use elsewhere", " trains are in use elsewhere");
    note(movedTrains, "a train runs on another line now", " trains run on other lines now");
    note(missingCarriages, "a carriage is in use elsewhere", " carriages are in use elsewhere");
    return result;
}

} // namespace octo
