#pragma once
// One run of the application on the real scene of a city (Madrid unless
// told), headless: the progress singleton is installed on the engine and
// uninstalled when the run ends. `tune` may change the city's settings before
// the first frame (the spawner and the controller are pointed at the tuned
// copy). The store counts the writes of the progress text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/GameController.h"
#include "city/SpawnController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/CountingStore.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/RunUntil.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/CityScene.h"
#include "stations/Station.h"

namespace octo::testing {

// A quiet city, for runs where only the test changes it: stations and
// passengers come once in a thousand seconds, so no station fills up.
inline void Quiet(LevelProperties& p) {
    p.PassengersInterval = 1000;
    p.StationsInterval = 1000;
}

class CityRun {
public:
    static constexpr float kFrame = 0.125f; // binary exact: loop times land on frame ends

    explicit CityRun(std::function<void(LevelProperties&)> tune = {},
                     std::optional<std::string> storedProgress = std::nullopt, uint64_t seed = 1,
                     Vec2 display = {1280, 720}, std::unique_ptr<AudioDevice> audio = nullptr,
                     const std::string& savedCity = {}, float pixelsPerPoint = 1,
                     const std::string& city = "Madrid")
        : _storeOwned(std::make_unique<CountingStore>()), store(*_storeOwned),
          engine({CreateHeadlessDisplay(static_cast<int>(display.x), static_cast<int>(display.y),
                                        pixelsPerPoint),
                  std::move(_storeOwned), nullptr, seed}) {
        engine.SetAudio(std::move(audio));
        if (storedProgress) store.SetString(UserProgress::SaveName, *storedProgress);
        // Stored before the progress loads, as the game leaves it beside the text.
        if (!savedCity.empty()) store.SetString(UserProgress::SavedCityName, savedCity);
        store.progressWrites = 0;
        _progress = UserProgress::Load(engine);
        engine.RegisterScene(city, [this, tune, city](Scene& scene) {
            BuildCityScene(scene, city, *_progress);
            controller = scene.FindComponent<GameController>();
            spawner = scene.FindComponent<SpawnController>();
            zoom = scene.FindComponent<CameraZoom>();
            level = std::make_unique<LevelProperties>(*controller->_levelProperties);
            if (tune) tune(*level);
            controller->_levelProperties = level.get();
            spawner->_levelProperties = level.get();
        });
        engine.LoadScene(city);
    }
    CityRun(const CityRun&) = delete;
    CityRun& operator=(const CityRun&) = delete;
    ~CityRun() { Quit(); }

    // The first frame: the spawner's and the controller's start-ups.
    void Start() { engine.Step(kFrame); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            engine.Step(kFrame);
    }
    // Frames until `done()` holds, at most `seconds` of game time; true when
    // it held (see octo::testing::RunUntil).
    template <typename Done> bool RunUntil(float seconds, Done&& done) {
        return octo::testing::RunUntil(engine, kFrame, seconds, std::forward<Done>(done));
    }
    // The application quits: quit hook, teardown, then the progress is let go.
    void Quit() {
        if (_quit) return;
        _quit = true;
        engine.Shutdown();
        _progress.reset();
    }
    // The run's progress: the score, the saved game, the play speed.
    UserProgress& Progress() { return *_progress; }

    size_t WaitingPassengers() const {
        size_t n = 0;
        for (const Station* s : controller->Stations())
            n += s->Passengers().size();
        return n;
    }
    // Random spawns until the game has `count` stations (the area may refuse some).
    void SpawnStationsUpTo(size_t count) {
        for (int tries = 0; tries < 200 && controller->Stations().size() < count; ++tries)
            controller->SpawnStation();
    }

    // The finger presses at the first point, moves through the others in
    // half-unit steps (one frame each) and lifts. No camera hook is set, so
    // screen points are world points; drags begin after a tenth of a unit.
    void Swipe(const std::vector<Vec2>& points) {
        engine.Input().SetDragThreshold(0.1f);
        auto feed = [&](PointerSample::Phase phase, Vec2 p) {
            engine.Input().Feed({phase, p});
            engine.Step(kFrame);
        };
        Vec2 finger = points.front();
        feed(PointerSample::Phase::Down, finger);
        for (size_t i = 1; i < points.size(); ++i) {
            const int steps = std::max(1, static_cast<int>(std::ceil(Distance(finger, points[i]) / 0.5f)));
            for (int k = 1; k <= steps; ++k)
                feed(PointerSample::Phase::Move, Lerp(finger, points[i], static_cast<float>(k) / steps));
            finger = points[i];
        }
        feed(PointerSample::Phase::Up, finger);
    }
    Vec2 StationPoint(size_t i) const { return controller->Stations().at(i)->Position().XY(); }
    // A line drawn out of the first station through the others.
    void DrawLine(const std::vector<size_t>& stations) {
        std::vector<Vec2> points;
        for (size_t i : stations)
            points.push_back(StationPoint(i));
        Swipe(points);
    }

private:
    std::unique_ptr<CountingStore> _storeOwned;

public:
    CountingStore& store;
    Engine engine;
    std::unique_ptr<LevelProperties> level; // the tuned settings the scene reads
    GameController* controller = nullptr;
    SpawnController* spawner = nullptr;
    CameraZoom* zoom = nullptr;

private:
    // After the engine: it lets go of the progress before the engine's store goes.
    std::unique_ptr<UserProgress> _progress;
    bool _quit = false;
};

} // namespace octo::testing
