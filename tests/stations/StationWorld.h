#pragma once
// A headless engine with one scene holding a stations' parent, plus helpers to
// make stations and lines and to occupy ports, for the routing tests.
#include <memory>
#include <vector>

#include "lines/Line.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "stations/Station.h"

namespace octo::testing {

class StationWorld {
public:
    StationWorld() : _engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        _engine.RegisterScene("t", [](Scene&) {});
        _engine.LoadScene("t");
        _parent = &_engine.ActiveScene()->CreateObject("Stations");
    }

    Station& AddStation(float x, float y, float z = 0) {
        Object& o = _engine.ActiveScene()->CreateObject("Station", _parent);
        Station& s = o.AddComponent<Station>();
        s.Init(static_cast<int32_t>(_stations.size()), 0, {x, y, z}, 10.0f, false);
        _stations.push_back(&s);
        return s;
    }

    Line& AddLine() {
        auto line = std::make_unique<Line>(static_cast<int32_t>(_lines.size()),
                                           Rgba{0.1f * static_cast<float>(_lines.size()), 0.5f, 0.5f, 1.0f});
        _lines.push_back(std::move(line));
        return *_lines.back();
    }

    // Occupies `lanes` of `route` at `s` with entries of a line of their own.
    void Occupy(Station& s, Route route, std::vector<int32_t> lanes) {
        Line& filler = AddLine();
        for (int32_t lane : lanes)
            s.Handler().CreateRoute(filler, s, route, lane, false, false);
    }

    const std::vector<Station*>& Stations() const { return _stations; }
    Engine& GetEngine() { return _engine; }

private:
    Engine _engine;
    Object* _parent = nullptr;
    std::vector<Station*> _stations;
    std::vector<std::unique_ptr<Line>> _lines;
};

} // namespace octo::testing
