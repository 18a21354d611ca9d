// The game controller's side of the trains: spawning a line's trains,
// resuming saved ones, moving and losing them, the line builder's questions
// about them, and the week-end rewards.
#include <algorithm>

#include "city/GameController.h"
#include "city/SaveLevelCheck.h"
#include "city/SpawnController.h"
#include "game/level/LevelProperties.h"
#include "lines/Line.h"
#include "lines/builder/LineBuilder.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"
#include "trains/SavedTrainCheck.h"

namespace octo {
namespace {

void Erase(std::vector<Locomotive*>& list, const Locomotive* train) {
    // std::remove only shifts the kept entries forward; the erase then cuts the tail. A train that
    // is not in the list leaves it unchanged.
    list.erase(std::remove(list.begin(), list.end(), train), list.end());
}

} // namespace

Locomotive* GameController::SpawnLocomotive(Station& station, Line& line, const LocomotiveState* state,
                                            const StationIndex* stations) {
    // The allowance is checked before anything is created, so a refused train leaves nothing to
    // clean up.
    if (_locomotivesCount >= _locomotivesMax ||
        !OCTO_ASSERT(_spawnController, "the game has no spawner for trains"))
        return nullptr;
    Locomotive* train = _spawnController->SpawnLocomotive();
    if (!train) return nullptr;
    // Resuming without an index builds one from the current stations. A new train has no saved
    // state to look stations up for, so it gets an empty index.
    if (stations != nullptr || state == nullptr)
        train->SetStation(station, line, state, stations != nullptr ? *stations : StationIndex());
    else
        train->SetStation(station, line, state, StationIndex(_stations));
    if (!train->CurrentStation()) {
        // Placed on a line too short to run, it found no way at once: it
        // never counts against the allowance.
        train->ReturnPassengers();
        // Nothing is subscribed, listed or counted yet, so removing the object is all that remains
        // to undo.
        GetScene().Destroy(train->GetObject());
        return nullptr;
    }
    // Subscribed only after the train is placed, so a NoWay raised during placement cannot reach
    // OnLocomotiveNoWay, which would lower a count that was never raised for this train.
    TrainSubscriptions& subs = _trainSubscriptions.emplace_back();
    subs.train = train;
    subs.passengers = train->PassengersUpdated.Subscribe([this] { UpdateProgress(); });
    subs.noWay = train->NoWay.Subscribe([this](Locomotive& t) { OnLocomotiveNoWay(t); });
    subs.delivered = train->PassengerDelivered.Subscribe([this] { PassengerDelivered.Raise(); });
    line.AddLocomotive(*train);
    // Raised before the count changes, so a listener that reads the count here still sees it
    // without this train.
    _events.Trains.LocomotiveAdded.Raise(*train);
    SetLocomotivesCount(_locomotivesCount + 1);
    // Its first departure came before the save was hooked to it.
    if (!state) UpdateProgress();
    return train;
}

Locomotive* GameController::OnLocomotiveDrop(Station* station, Line* line) {
    if (!station || !line) return nullptr;
    return SpawnLocomotive(*station, *line, nullptr);
}

void GameController::OnLocomotiveDrop(Locomotive& locomotive, Station* station, Line* line) {
    ReplaceLocomotive(locomotive, station, line);
}

// Moves an existing train to a station of a line. The count and the subscriptions stay as they
// are, because the train itself lives on.
void GameController::ReplaceLocomotive(Locomotive& locomotive, Station* station, Line* line) {
    if (!station || !line) return;
    // Tested before anything is changed, so a refused move leaves the train on the line it had.
    if (std::find(line->Stations().begin(), line->Stations().end(), station) == line->Stations().end())
        return;
    // Taken off all lines before it is added to one, so the train is listed once even when it is
    // dropped back on the same line.
    for (const auto& l : _lines)
        l->RemoveLocomotive(locomotive);
    // A train that was waiting to leave now stays. Left in this list, it would count as leaving at
    // its next NoWay, and its line would be given a replacement.
    Erase(_leavingTrains, &locomotive);
    ForgetClearedTrain(locomotive, false);
    line->AddLocomotive(locomotive);
    locomotive.ReplaceToStation(*station, *line);
    UpdateProgress();
}

// Takes a train out of the game: first out of the lists, then out of the events and subscriptions,
// and only then is its object destroyed, so that the code told about it still gets a complete
// train.
void GameController::OnLocomotiveNoWay(Locomotive& locomotive) {
    Line* line = locomotive.CurrentLine();
    // Read before the steps below clear the lists, since afterwards it could no longer be told
    // that the train was leaving.
    const bool leaving =
        std::find(_leavingTrains.begin(), _leavingTrains.end(), &locomotive) != _leavingTrains.end();
    for (const auto& l : _lines)
        l->RemoveLocomotive(locomotive);
    Erase(_leavingTrains, &locomotive);
    ForgetClearedTrain(locomotive, true);
    _events.Trains.LocomotiveRemoved.Raise(locomotive);
    ForgetTrain(locomotive);
    locomotive.ReturnPassengers();
    // Its carriage goes back to the stock with it.
    if (locomotive.Carriages() > 0) SetCarriages(_carriages + locomotive.Carriages());
    GetScene().Destroy(locomotive.GetObject());
    // Lowered before the line is offered a new train, because SpawnLocomotive refuses while the
    // count is at the allowance. With 3 trains of 3 the count drops to 2 and a replacement fits.
    SetLocomotivesCount(_locomotivesCount - 1);
    // Its place goes to its line when that was built again meanwhile.
    if (leaving && line) GiveFirstTrain(*line);
    UpdateProgress();
}

void GameController::ForgetTrain(Locomotive& locomotive) {
    auto it = std::find_if(_trainSubscriptions.begin(), _trainSubscriptions.end(),
                           [&](const TrainSubscriptions& subs) { return subs.train == &locomotive; });
    // Erasing the record drops its three subscription handles together. A train without a record
    // changes nothing.
    if (it != _trainSubscriptions.end()) _trainSubscriptions.erase(it);
}

// Gathers the trains line by line, in each line's own order; a train that no line lists is not
// included.
std::vector<Locomotive*> GameController::Locomotives() const {
    std::vector<Locomotive*> out;
    for (const auto& line : _lines)
        out.insert(out.end(), line->Locomotives().begin(), line->Locomotives().end());
    return out;
}

void GameController::ResumeTrains(const GameState& game, const StationIndex& stations) {
    for (const LineState& saved : game.lines) {
        // Saved lines are matched by type, not by position; one without a counterpart is skipped
        // along with its trains.
        auto it = std::find_if(_lines.begin(), _lines.end(),
                               [&](const auto& l) { return l->LineType() == saved.lineType; });
        if (it == _lines.end()) continue;
        Line& line = **it;
        for (size_t k = 0; k < saved.locomotives.size(); ++k) {
            const LocomotiveState& state = saved.locomotives[k];
            // A train left out gives back a carriage it had, as one taken off does.
            const int32_t carriage = std::clamp(state.carriages, 0, kMaxCarriages);
            if (auto fault = FindSavedTrainFault(state, line, stations, *_levelProperties)) {
                LogWarning() << "octoline: saved line " << saved.lineType << ", train " << k
                             << " dropped: " << *fault;
                // The clamped number is used, so a saved count of -2 gives back 0 and one above
                // kMaxCarriages gives back kMaxCarriages.
                _carriages += carriage;
                continue;
            }
            Locomotive* train =
                SpawnLocomotive(*stations.Find(state.currentStationId), line, &state, &stations);
            if (!train) {
                LogWarning() << "octoline: saved line " << saved.lineType << ", train " << k
                             << " dropped: more trains than the allowance of " << _locomotivesMax;
                _carriages += carriage;
                continue;
            }
            // Passengers are added last, once it is certain that the train stays; both ways of
            // dropping it end before this point.
            for (int32_t wanted : state.passengers)
                train->AddPassenger(wanted);
        }
    }
}

void GameController::SaveTrains(GameState& state) const {
    // Trains are stored by position, so state.lines must already be filled in the order of _lines.
    // The shorter of the two lists ends the loop, and a train whose GetState returns nothing is
    // left out.
    for (size_t i = 0; i < _lines.size() && i < state.lines.size(); ++i) {
        state.lines[i].locomotives.reserve(_lines[i]->Locomotives().size());
        for (const Locomotive* train : _lines[i]->Locomotives())
            if (auto saved = train->GetState()) state.lines[i].locomotives.push_back(std::move(*saved));
    }
}

void GameController::WireTrainWays() {
    // The line builder asks about trains through these functions. They capture nothing and act on
    // the train they are passed, so they need no renewal when trains come and go.
    TrainWays& ways = _lineBuilder->Trains;
    ways.onWay = [](Locomotive& train) { return train.OnWay(); };
    ways.onWayBetween = [](Locomotive& train, StationModel& a, StationModel& b) { return train.OnWay(a, b); };
    ways.onLineChanged = [](Locomotive& train, std::function<void()> onArrived) {
        train.OnLineChanged(std::move(onArrived));
    };
}

// --- rewards ----------------------------------------------------------------------------

// A counter edited up to the largest number in a save stays there instead of wrapping.
void GameController::OnLocomotiveUpgrade() {
    if (_locomotivesMax < INT32_MAX) SetLocomotivesMax(_locomotivesMax + 1);
}

// Grants one more line if the city has a colour left for it and returns whether yet another could
// follow. With 5 colours and 4 lines, the new line takes index 4 and the result is false. Without
// a level the limit is 0, so nothing is made.
bool GameController::OnLineUpgrade() {
    const size_t allowed = _levelProperties ? _levelProperties->Lines.size() : 0;
    if (_lines.size() < allowed) {
        // The current number of lines serves as both the new line's type and its index in the
        // level's colours, so colours are handed out in level order.
        const int k = static_cast<int>(_lines.size());
        CreateLine(k, _levelProperties->Lines[static_cast<size_t>(k)]);
        _events.Lines.LinesChanged.Raise(Lines());
        UpdateProgress();
    }
    return _lines.size() < allowed;
}

void GameController::OnStationUpgrade() {
    if (_stationsUpgrade < INT32_MAX) SetStationsUpgrade(_stationsUpgrade + 1);
}

} // namespace octo
