#pragma once
// A headless engine whose scene holds Madrid's passenger pools and stations
// cloned from the game's own station template (countdown image, layout,
// animator), for the station and timer tests. Frames are 1/8 s: binary exact,
// so the 0.25 s long press and whole-second countdowns land on frame ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/level/Cities.h"
#include "game/pools/PassengersFactory.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "scenes/StationTemplate.h"
#include "stations/MadridLevel.h"
#include "stations/Station.h"

namespace octo::testing {

class StationScene {
public:
    static constexpr float kFrame = 0.125f;
    static constexpr float kDuration = 10.0f; // countdown length of every station made here

    StationScene()
        : _level(MadridWithStationTemplates()),
          _engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        _engine.RegisterScene("t", [](Scene&) {});
        _engine.LoadScene("t");
        Scene& scene = *_engine.ActiveScene();
        _parent = &scene.CreateObject("Stations");
        PassengersFactory::Of(scene).Init(_level->Properties, scene.CreateObject("Passengers"));
    }

    Station& AddStation(int32_t kind = 0) {
        Object& obj =
            Instantiate(_level->Properties.StationsProperties.Stations[kind].StationPrefab, *_parent);
        Station& s = *obj.GetComponent<Station>();
        s.Init(static_cast<int32_t>(_stations.size()), kind,
               {2.5f * static_cast<float>(_stations.size()), 0, 0}, kDuration, false);
        _stations.push_back(&s);
        return s;
    }

    // Runs frames of kFrame until `seconds` of real time have passed.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i)
            _engine.Step(kFrame);
    }

    static void AddPassengers(Station& s, int count, int32_t wanted = 1) {
        for (int i = 0; i < count; ++i)
            s.AddPassenger(wanted);
    }
    static void RemovePassengers(Station& s, int count) {
        for (int i = 0; i < count; ++i)
            s.RemovePassenger(*s.Passengers().back());
    }
    static Animator& AnimatorOf(Station& s) { return *s.GetObject().GetComponent<Animator>(); }

    Engine& GetEngine() { return _engine; }
    const std::vector<Station*>& Stations() const { return _stations; }

private:
    std::unique_ptr<LevelData> _level; // outlives the scene, whose pools read it
    Engine _engine;
    Object* _parent = nullptr;
    std::vector<Station*> _stations;
};

} // namespace octo::testing
