#pragma once
// A late game of Madrid, played for real: 80 stations, all five lines drawn
// through them by finger drags (about a hundred stops, a few sharing
// stations), a few hundred waiting passengers. Headless, with the input
// wired as the application wires it, and the city's own loops slowed down so
// that nothing changes by itself while it is measured.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "QuietMadrid.h"
#include "app/AppOptions.h"
#include "city/GameController.h"
#include "game/camera/CameraZoom.h"
#include "game/level/LevelProperties.h"
#include "game/progress/UserProgress.h"
#include "lines/Line.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/Scenes.h"
#include "stations/Station.h"

namespace octo::bench {

class LateGame {
public:
    static constexpr size_t kStations = 80;
    static constexpr int kLines = 5;
    static constexpr int kPassengersPerStation = 4;
    static constexpr float kFrame = 1 / 60.0f;

    // `storedProgress`: the progress text to resume instead of playing a game.
    // `store`: where the progress is kept (a memory store when null).
    // `display`: where it is drawn (headless when null).
    explicit LateGame(const std::string* storedProgress = nullptr,
                      std::unique_ptr<KeyValueStore> store = nullptr,
                      std::unique_ptr<Display> display = nullptr)
        : engine({display ? std::move(display) : CreateHeadlessDisplay(),
                  store ? std::move(store) : CreateMemoryStore(), nullptr, 7}) {
        if (storedProgress) engine.Store().SetString(UserProgress::SaveName, *storedProgress);
        UserProgress::Install(engine);
        RegisterScenes(engine, AppOptions{});
        engine.RegisterScene("Madrid", [this](Scene& scene) {
            controller = BuildQuietMadrid(scene, level, [](LevelProperties& l) { l.StartLines = kLines; });
            zoom = scene.FindComponent<CameraZoom>();
        });
        engine.LoadScene("Madrid");
        engine.Step(kFrame);
        _targets = MakeScriptTargets(engine);
        if (storedProgress) return;
        // A wide area while the city fills, so that it holds them all, then the
        // widest view a saved game may have; no zoom-out starts from there.
        zoom->SetViewSize(16);
        for (int tries = 0; tries < 4000 && controller->Stations().size() < kStations; ++tries)
            controller->SpawnStation();
        zoom->SetViewSize(zoom->maxScale + 1);
        engine.Step(kFrame);
        BuildLines();
        const int kinds = static_cast<int>(level->StationsProperties.Stations.size());
        for (Station* s : controller->Stations())
            for (int p = 1; p <= kPassengersPerStation; ++p)
                if (s->Passengers().size() < static_cast<size_t>(s->MaxPassengers()))
                    controller->SpawnPassenger(s, (s->StationType() + p % (kinds - 1) + 1) % kinds);
        // Waiting passengers alone ask for no save: the stored game takes them now.
        controller->UpdateProgress();
        engine.Step(kFrame);
    }
    LateGame(const LateGame&) = delete;
    LateGame& operator=(const LateGame&) = delete;
    ~LateGame() {
        engine.Shutdown();
        UserProgress::Uninstall();
    }

    size_t Stops() const {
        size_t n = 0;
        for (const Line* line : controller->Lines())
            n += line->Stations.size();
        return n;
    }
    size_t WaitingPassengers() const {
        size_t n = 0;
        for (const Station* s : controller->Stations())
            n += s->Passengers().size();
        return n;
    }
    Vec2 ScreenOf(const Station& station) const { return _targets.worldToScreen(station.Position().XY()); }

    Engine engine;
    std::unique_ptr<LevelProperties> level;
    GameController* controller = nullptr;
    CameraZoom* zoom = nullptr;

private:
    // The stations in rows from the top, each row the other way round, cut
    // into five runs; each line is drawn through its run and on into the
    // first few stations of the next, so that some stations carry two lines.
    void BuildLines() {
        std::vector<Station*> order = controller->Stations();
        constexpr float kRow = 3.0f;
        auto row = [&](const Station* s) { return static_cast<int>(std::floor(-s->Position().y / kRow)); };
        std::sort(order.begin(), order.end(), [&](const Station* a, const Station* b) {
            const int ra = row(a), rb = row(b);
            if (ra != rb) return ra < rb;
            return ra % 2 == 0 ? a->Position().x < b->Position().x : a->Position().x > b->Position().x;
        });
        const size_t run = order.size() / kLines;
        for (int l = 0; l < kLines; ++l) {
            const size_t first = l * run;
            const size_t last = std::min(order.size(), first + run + 4);
            Drag(std::vector<Station*>(order.begin() + first, order.begin() + last));
        }
    }

    void Drag(const std::vector<Station*>& stations) {
        InputSystem& input = engine.Input();
        auto feed = [&](PointerSample::Phase phase, Vec2 p) {
            input.Feed({phase, p});
            engine.Step(kFrame);
        };
        Vec2 finger = ScreenOf(*stations.front());
        feed(PointerSample::Phase::Down, finger);
        for (size_t i = 1; i < stations.size(); ++i) {
            const Vec2 to = ScreenOf(*stations[i]);
            const int steps = std::max(1, static_cast<int>(std::ceil(Distance(finger, to) / 6.0f)));
            for (int k = 1; k <= steps; ++k)
                feed(PointerSample::Phase::Move, Lerp(finger, to, static_cast<float>(k) / steps));
            finger = to;
        }
        feed(PointerSample::Phase::Up, finger);
    }

    ScriptTargets _targets;
};

// The stored text of the late game, played once.
inline const std::string& LateText() {
    static const std::string text = [] {
        LateGame game;
        std::fprintf(stderr,
                     "late game: %zu stations, %zu lines, %zu stops, %zu trains, %zu waiting passengers\n",
                     game.controller->Stations().size(), game.controller->Lines().size(), game.Stops(),
                     game.controller->Locomotives().size(), game.WaitingPassengers());
        return game.engine.Store().GetString(UserProgress::SaveName).value_or("");
    }();
    return text;
}

} // namespace octo::bench
