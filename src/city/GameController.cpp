#include "city/GameController.h"

#include <algorithm>
#include <limits>

#include "city/ClearedLine.h"
#include "city/SaveLevelCheck.h"
#include "city/SpawnController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/UserProgress.h"
#include "game/save/UnfinishedLines.h"
#include "game/week/Clock.h"
#include "game/week/UpgradeHandler.h"
#include "lines/Crossings.h"
#include "lines/Line.h"
#include "lines/LinePositionsGenerator.h"
#include "lines/builder/LineBuilder.h"
#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenSystem.h"
#include "stations/Station.h"
#include "trains/Locomotive.h"
#include "trains/LocomotiveDragFromLine.h"

namespace octo {

GameController::GameController() = default;

GameController::~GameController() = default;

void GameController::SetLocomotivesMax(int32_t value) {
    _locomotivesMax = value;
    _events.Stock.LocomotivesCountChanged.Raise(_locomotivesMax - _locomotivesCount);
}

void GameController::SetLocomotivesCount(int32_t value) {
    _locomotivesCount = value;
    _events.Stock.LocomotivesCountChanged.Raise(_locomotivesMax - _locomotivesCount);
}

void GameController::SetStationsUpgrade(int32_t value) {
    _stationsUpgrade = value;
    _events.Stock.StationsUpgradeCountChanged.Raise(_stationsUpgrade);
}

bool GameController::UsesCrossings() const {
    return _levelProperties && !_levelProperties->Water.empty();
}

int32_t GameController::CrossingsLeft() const {
    if (!UsesCrossings()) return 0;
    std::vector<Line*> lines;
    lines.reserve(_lines.size());
    for (const auto& line : _lines)
        lines.push_back(line.get());
    return _crossingsGranted - CountCrossings(_levelProperties->Water, lines);
}

void GameController::SetCarriages(int32_t value) {
    _carriages = value;
    _events.Stock.CarriagesCountChanged.Raise(_carriages);
}

void GameController::Update() {
    if (_cleared) {
        _cleared->secondsLeft -= GetEngine().GetTime().Delta();
        if (_cleared->secondsLeft <= 0) _cleared.reset();
    }
    // Every edit of a line may take or give back crossings: the counter
    // follows the network as it is drawn.
    if (!UsesCrossings()) return;
    const int32_t left = CrossingsLeft();
    if (left == _crossingsShown) return;
    _crossingsShown = left;
    _events.Stock.CrossingsCountChanged.Raise(left);
}

std::vector<Line*> GameController::Lines() const {
    std::vector<Line*> out;
    out.reserve(_lines.size());
    for (const auto& line : _lines)
        out.push_back(line.get());
    return out;
}

// --- start-up --------------------------------------------------------------

void GameController::Start() {
    if (!OCTO_ASSERT(_spawnController && _levelProperties && _progress,
                     "the controller was never given its spawner, level and progress"))
        return;
    UserProgress& progress = *_progress;
    _progressSubscription = progress.ProgressUpdated.Subscribe([this] { UpdateProgress(); });
    GetEngine().GetTime().SetScale(1);

    // A game saved in another city is not this city's to resume: a new game
    // begins here and its first save replaces the other.
    const std::string& city = GetScene().Name();
    if (progress.SavedGame() && !progress.SavedCity().empty() && progress.SavedCity() != city) {
        LogInfo() << "the saved game is in " << progress.SavedCity() << "; a new game begins in " << city;
        progress.Reset();
    }
    progress.SetSavedCity(city);

    if (!LoadState()) NewGame();
    if (_lines.empty()) CreateStartLines();

    // The lines panel builds one button per line the level allows.
    LinesReady.Raise();

    if (_lineBuilder) {
        WireTrainWays();
        if (UsesCrossings())
            _lineBuilder->Crossings = {&_levelProperties->Water, [this] { return CrossingsLeft(); }};
        // Draws every line, resumed ones with their markers, and follows later edits.
        _lineBuilder->Init(Lines(), _events.Lines);
        _lineBuilderAlive = _lineBuilder->GetObject().AliveToken();
        _lineBuiltSubscription =
            _lineBuilder->LineBuilded.Subscribe([this](Line& line) { OnLineBuilt(line); });
    }

    if (_upgradeHandler) {
        _upgradeHandler->Init();
        _upgradeSubscriptions[0] = _upgradeHandler->OnLineUpgrade.Subscribe([this] { UpdateLines(); });
        _upgradeSubscriptions[1] =
            _upgradeHandler->OnLocomotiveUpgrade.Subscribe([this] { OnLocomotiveUpgrade(); });
        _upgradeSubscriptions[2] =
            _upgradeHandler->OnStationUpgrade.Subscribe([this] { OnStationUpgrade(); });
        _upgradeSubscriptions[3] =
            _upgradeHandler->OnCarrigeUpgrade.Subscribe([this] { OnCarriageUpgrade(); });
        _upgradeSubscriptions[4] =
            _upgradeHandler->OnCrossingUpgrade.Subscribe([this] { OnCrossingUpgrade(); });
        if (_lines.size() >= _levelProperties->Lines.size()) _upgradeHandler->UnSubscribe(UpgradeType::Line);
    }

    // Trains dragged from their lines (the counters' drags are the scene's to wire).
    if (_locomotiveDragFromLine) {
        _dropFromLineSubscription = _locomotiveDragFromLine->LocomotiveDrop.Subscribe(
            [this](Locomotive& train, Station& station, Line& line) {
                OnLocomotiveDrop(train, &station, &line);
            });
    }

    TweenSystem& tweens = GetEngine().Tweens();
    _spawnPassenger = tweens.Loop(_levelProperties->PassengersInterval, [this] { PassengerTick(); });
    _spawnStations = tweens.Loop(_levelProperties->StationsInterval, [this] { SpawnStation(); });

    _events.Stock.LocomotivesCountChanged.Raise(_locomotivesMax - _locomotivesCount);
    _events.Stock.CarriagesCountChanged.Raise(_carriages);
    Update();
    MarkStationsUnderLines();
}

void GameController::NewGame() {
    _savedCameraSize = 0;
    SetLocomotivesCount(0);
    SetLocomotivesMax(_levelProperties->StartLocomotives);
    _crossingsGranted = _levelProperties->StartCrossings;
    // Passengers only want a kind other than their own station's: a start of
    // one single kind would leave the player nothing to do until the next
    // station, so the last start station avoids the kind all others share.
    for (int i = 0; i < _levelProperties->StartStations; ++i) {
        const bool last = i >= 1 && i == _levelProperties->StartStations - 1;
        const bool oneKind = std::all_of(_stations.begin(), _stations.end(), [&](const Station* s) {
            return s->StationType() == _stations.front()->StationType();
        });
        SpawnStation(last && oneKind && !_stations.empty() ? _stations.front()->StationType() : -1);
    }
    CreateStartLines();
}

void GameController::CreateStartLines() {
    _lines.clear();
    const int count =
        std::min<int>(_levelProperties->StartLines, static_cast<int>(_levelProperties->Lines.size()));
    for (int i = 0; i < count; ++i)
        CreateLine(i, _levelProperties->Lines[i]);
}

Line& GameController::CreateLine(int type, Rgba color) {
    _lines.push_back(_spawnController->CreateLine(color, type));
    return *_lines.back();
}

std::optional<float> GameController::ViewCeiling() const {
    // A zoom-out may have begun just below the ceiling: one more unit at most.
    if (!OCTO_ASSERT(_mainCamera, "the game was never given the main camera's zoom")) return std::nullopt;
    return _mainCamera->maxScale + 1;
}

bool GameController::LoadState() {
    UserProgress& progress = *_progress;
    const GameState* saved = progress.SavedGame();
    if (!saved) return false;
    if (auto fault = FindLevelFault(*saved, *_levelProperties, ViewCeiling())) {
        progress.QuarantineCorrupt(*fault);
        return false;
    }
    // Read where the progress keeps it: nothing below saves, so it stays put.
    const GameState& game = *saved;

    _savedCameraSize = game.cameraSize;
    if (_mainCamera && game.cameraSize > 0) _mainCamera->SetViewSize(game.cameraSize);
    _clockState = game.clock;
    if (_clock) _clock->SetState(game.clock);
    SetLocomotivesMax(game.locomotivesMax);
    SetStationsUpgrade(game.stationsUpgrade);

    for (const StationState& state : game.stations)
        if (Station* station =
                _spawnController->SpawnStation(state.stationPosition, state.stationType, state.stationId))
            RegisterStation(*station);

    // Everything below names its stations by id.
    const StationIndex byId(_stations);
    for (const LineState& state : game.lines) {
        Line& line = CreateLine(state.lineType, state.color);
        std::string missing = line.SetState(state, byId);
        if (!missing.empty())
            progress.NoteRepair("saved line " + std::to_string(state.lineType) + ": " + missing);
    }

    const std::vector<Line*> all = Lines();
    const std::vector<LineStops*> lines(all.begin(), all.end());
    for (const StationState& state : game.stations) {
        Station* station = byId.Find(state.stationId);
        if (!station) continue;
        station->SetState(state, lines, byId);
        for (int32_t wanted : state.passengers)
            station->AddPassenger(wanted);
    }
    // Trains left out of the resume add their carriages to the saved stock.
    _carriages = std::max(game.carriages, 0);
    ResumeTrains(game, byId);
    // The stock saved, or the level's start for a save from before crossings;
    // the links resumed hold theirs on top of it.
    _crossingsGranted = (game.crossings >= 0 ? game.crossings : _levelProperties->StartCrossings) +
                        CountCrossings(_levelProperties->Water, all);
    SetCarriages(_carriages);
    if (_upgradeHandler && !game.offer.empty()) {
        std::vector<UpgradeType> offer;
        for (int32_t type : game.offer)
            offer.push_back(static_cast<UpgradeType>(type));
        _upgradeHandler->SetPendingOffer(std::move(offer));
    }
    // Each dropped train is named above; the text it came from is kept.
    size_t savedTrains = 0;
    for (const LineState& state : game.lines)
        savedTrains += state.locomotives.size();
    if (const size_t resumed = Locomotives().size(); resumed < savedTrains)
        progress.NoteRepair(std::to_string(savedTrains - resumed) + " of " + std::to_string(savedTrains) +
                            " saved trains dropped");
    return true;
}

void GameController::RegisterStation(Station& station) {
    StationSubscriptions& subs = _stationSubscriptions.emplace_back();
    subs.timeOver = station.FullStationTimeOver.Subscribe([this](Station& s) { OnFullStationTimeOver(s); });
    subs.upgraded = station.StationUpgraded.Subscribe([this] { SetStationsUpgrade(StationsUpgrade() - 1); });
    _stations.push_back(&station);
    if (_lineBuilder) _lineBuilder->AddStation(station);
}

// --- lines -----------------------------------------------------------------------

void GameController::OnLineBuilt(Line& line) {
    UpdateProgress();
    _events.Lines.LinesChanged.Raise(Lines());
    MarkStationsUnderLines();
    if (line.Stations().empty()) {
        for (Locomotive* train : line.Locomotives())
            if (std::find(_leavingTrains.begin(), _leavingTrains.end(), train) == _leavingTrains.end())
                _leavingTrains.push_back(train);
        return;
    }
    GiveFirstTrain(line);
}

void GameController::GiveFirstTrain(Line& line) {
    if (line.Stations().empty() || line.Created()) return;
    const bool onlyLeaving =
        std::all_of(line.Locomotives().begin(), line.Locomotives().end(), [&](Locomotive* t) {
            return std::find(_leavingTrains.begin(), _leavingTrains.end(), t) != _leavingTrains.end();
        });
    if (!onlyLeaving) return;
    if (line.Locomotives().empty()) {
        // The flag is set even without a spare: the free first train comes once.
        line.SetCreated(true);
        SpawnLocomotive(*line.Stations().front(), line, nullptr);
        return;
    }
    // The old trains of the emptied line still end their legs: the rebuilt
    // line waits for the first train that is free, a spare now or the place
    // one of them gives back when it leaves.
    if (SpawnLocomotive(*line.Stations().front(), line, nullptr)) line.SetCreated(true);
}

void GameController::OnLineCleared(Line& line) {
    if (!OCTO_ASSERT(_lineBuilder, "the game was never given the line builder")) return;
    // Only the last clear can be taken back.
    _cleared.reset();
    if (!line.Stations().empty() && !_isGameOver) {
        auto cleared = std::make_unique<ClearedLine>();
        cleared->snapshot = TakeSnapshot(line);
        for (Locomotive* train : line.Locomotives()) {
            // Trains still leaving an earlier clear of the line are not its own.
            if (std::find(_leavingTrains.begin(), _leavingTrains.end(), train) != _leavingTrains.end())
                continue;
            const StationModel* stop = train->NextStation() ? train->NextStation() : train->CurrentStation();
            cleared->trains.push_back({train, false, stop ? stop->StationId() : -1, train->Carriages()});
        }
        cleared->secondsLeft = undoSeconds;
        _cleared = std::move(cleared);
    }
    _lineBuilder->RemoveLine(line);
}

void GameController::UpdateLines() {
    if (!OnLineUpgrade() && _upgradeHandler) _upgradeHandler->UnSubscribe(UpgradeType::Line);
}

// --- loops -------------------------------------------------------------------

void GameController::PassengerTick() {
    SpawnPassenger(nullptr, -1);
    const int n = std::clamp(static_cast<int>(_stations.size()) - 2, 1, 20);
    GetEngine().Tweens().SetLoopDelay(_spawnPassenger, _levelProperties->PassengersInterval / n);
}

void GameController::SpawnPassenger(Station* station, int32_t targetStation) {
    if (!station) {
        if (_stations.empty()) return;
        station = _stations[GetEngine().GetRandom().Range(0, static_cast<int>(_stations.size()))];
    }
    if (targetStation == -1) {
        std::vector<int32_t> kinds;
        for (const Station* other : _stations)
            if (other->StationType() != station->StationType()) kinds.push_back(other->StationType());
        if (kinds.empty()) return;
        targetStation = kinds[GetEngine().GetRandom().Range(0, static_cast<int>(kinds.size()))];
    }
    station->AddPassenger(targetStation);
}

void GameController::SpawnStation(int avoidKind) {
    const auto count = static_cast<int32_t>(_stations.size());
    if (count > 0 && count % maxStationsCount == 0 && _mainCamera &&
        _mainCamera->ViewSize() < _mainCamera->maxScale)
        _mainCamera->Zoom();
    // A new station serves no line: it keeps clear of every drawn link.
    Station* station = _spawnController->SpawnStation(_stations, avoidKind, DrawnLinks());
    if (!station) return;
    RegisterStation(*station);
    MarkStationsUnderLines();
}

std::vector<std::vector<Vec3>> GameController::DrawnLinks() const {
    std::vector<std::vector<Vec3>> links;
    for (const auto& line : _lines)
        for (size_t i = 0; i + 1 < line->Stations().size(); ++i)
            if (line->Stations()[i] != line->Stations()[i + 1])
                links.push_back(LinePositionsGenerator::GetPositions(
                    *line->Stations()[i], *line->Stations()[i + 1], *line, ConnectionType::Normal));
    return links;
}

void GameController::MarkStationsUnderLines() {
    // Nearer than this a link runs over the station's shape.
    constexpr float under = 0.5f;
    const std::vector<std::vector<Vec3>> links = DrawnLinks();
    // Each link's box, widened by that distance: a station outside it is not
    // under the link, so a large city measures only the few links near it.
    struct Box {
        Vec2 low, high;
    };
    std::vector<Box> boxes;
    boxes.reserve(links.size());
    for (const auto& link : links) {
        constexpr float far = std::numeric_limits<float>::infinity();
        Box box{{far, far}, {-far, -far}};
        for (const Vec3& p : link) {
            box.low = {std::min(box.low.x, p.x - under), std::min(box.low.y, p.y - under)};
            box.high = {std::max(box.high.x, p.x + under), std::max(box.high.y, p.y + under)};
        }
        boxes.push_back(box);
    }
    for (Station* station : _stations) {
        bool crossed = false;
        const Vec2 at = station->Position().XY();
        if (station->Lines().empty())
            for (size_t i = 0; i < links.size() && !crossed; ++i)
                crossed = at.x >= boxes[i].low.x && at.x <= boxes[i].high.x && at.y >= boxes[i].low.y &&
                          at.y <= boxes[i].high.y && DistanceToLink(at, links[i]) < under;
        if (crossed != station->IsUnderLine()) station->SetUnderLine(crossed);
    }
}

// --- saving ------------------------------------------------------------------

GameState GameController::GetGameState() const {
    GameState state;
    state.clock = _clock ? _clock->GetState() : _clockState;
    // A week end still waiting for its choice is saved as the night before
    // it, so a game left there offers the choice again when resumed.
    if (_upgradeHandler && _upgradeHandler->IsChoosing() && state.clock.isDay && state.clock.cycles > 0)
        state.clock = {false, state.clock.cycles - 1};
    state.locomotivesMax = _locomotivesMax;
    state.stationsUpgrade = _stationsUpgrade;
    state.cameraSize = _mainCamera ? _mainCamera->ViewSize() : _savedCameraSize;
    if (UsesCrossings()) state.crossings = CrossingsLeft();
    state.carriages = _carriages;
    // The choices on show, so a game resumed in the dialog offers the same ones.
    if (_upgradeHandler && _upgradeHandler->IsChoosing())
        for (UpgradeType type : _upgradeHandler->Offer())
            state.offer.push_back(static_cast<int32_t>(type));
    state.lines.reserve(_lines.size());
    for (const auto& line : _lines)
        state.lines.push_back(line->GetState());
    SaveTrains(state);
    state.stations.reserve(_stations.size());
    for (const Station* station : _stations)
        state.stations.push_back(station->GetState());
    DropUnfinishedLines(state);
    return state;
}

void GameController::UpdateProgress() {
    if (_isGameOver || !OCTO_ASSERT(_progress, "the game was never given the progress")) return;
    // The snapshot is built once at the end of the frame, however many
    // changes asked for a save in it, straight into the progress record.
    _progress->RequestSave([this] { return GetGameState(); });
}

// --- the end -------------------------------------------------------------------

void GameController::OnFullStationTimeOver(Station& station) {
    if (_isGameOver) return;
    _isGameOver = true;
    _cleared.reset();
    UserProgress& progress = *_progress;
    // Time stops through the progress record, so the speed control shows the pause.
    progress.Pause();
    GameLost.Raise(progress.Score(), station);
    progress.Reset();
    GetEngine().Store().CommitSoon();
}

void GameController::OnApplicationQuit() {
    // Before start-up nothing was resumed: a snapshot now would be an empty
    // game written over the stored one.
    if (!Started() || !OCTO_ASSERT(_spawnController && _levelProperties && _progress,
                                   "the game was never given its spawner, level and progress"))
        return;
    UserProgress& progress = *_progress;
    if (_isGameOver) {
        progress.Reset();
    } else {
        // A finger still down ends its edit as a release would, so the save
        // holds a finished network.
        if (_lineBuilder && !_lineBuilderAlive.expired()) _lineBuilder->FinishEdit();
        UpdateProgress();
        LogInfo() << "Update progress";
        std::fflush(stdout);
    }
    progress.FlushPending();
}

void GameController::OnDestroy() {
    TweenSystem& tweens = GetEngine().Tweens();
    tweens.Kill(_spawnPassenger);
    tweens.KillAll();
    // The pending snapshot reads this controller: build it while it lives,
    // and ask for no more.
    _progressSubscription.Reset();
    if (_progress) _progress->FlushPending();
}

} // namespace octo
