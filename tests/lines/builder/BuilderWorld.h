#pragma once
// A headless city map for the line builder: touchable stations in front of a
// touchable ground, line renderers bound to their lines, the builder told of
// both, and a finger driven through the engine's input one frame at a time
// (screen equals world: no camera hook). A finished edit is announced the way
// the game controller does, so the builder redraws and rewires every line.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lines/Line.h"
#include "lines/LineEvents.h"
#include "lines/builder/GrabPoints.h"
#include "lines/builder/LineBuilder.h"
#include "lines/builder/MapArea.h"
#include "lines/draw/LineRenderer.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"
#include "stations/Station.h"

namespace octo {
class Section;
}

namespace octo::testing {

class BuilderWorld {
public:
    static constexpr float kFrame = 1.0f / 60;

    explicit BuilderWorld(int lineCount = 3)
        : _engine({CreateHeadlessDisplay(), CreateMemoryStore(), nullptr, 1}) {
        _engine.RegisterScene("t", [](Scene&) {});
        _engine.LoadScene("t");
        _engine.Step(kFrame);
        // Screen equals world here: a drag begins after a tenth of a unit.
        _engine.Input().SetDragThreshold(0.1f);
        Scene& scene = *_engine.ActiveScene();
        Object& map = scene.CreateObject("Map");
        CreateMapArea(map, {0, 0}, {200, 200}, 100);
        _linesParent = &map.CreateChild("Lines");
        _stationsParent = &map.CreateChild("Stations");
        _stationsParent->SetTag(kMapTag);
        _stationsParent->SetLocalPosition({0, 0, -1000});
        _builder = &scene.CreateObject("LineBuilder").AddComponent<LineBuilder>();
        for (int i = 0; i < lineCount; ++i)
            AddLine();
        _builder->Init(Lines(), _lineEvents);
        _builder->LineBuilded.SubscribeForever([this](Line&) {
            ++Built;
            _lineEvents.LinesChanged.Raise(Lines());
        });
    }

    Station& AddStation(float x, float y) {
        Object& o = _engine.ActiveScene()->CreateObject("Station", _stationsParent);
        o.AddComponent<CircleCollider>(0.54f);
        Station& s = o.AddComponent<Station>();
        s.Body = &o.CreateChild("Shape");
        s.Init(static_cast<int32_t>(_stations.size()), 0, {x, y, 0}, 10.0f, false);
        _stations.push_back(&s);
        _builder->AddStation(s);
        return s;
    }

    Line& AddLine() {
        auto line =
            std::make_unique<Line>(static_cast<int32_t>(_lines.size()),
                                   Rgba{0.2f + 0.2f * static_cast<float>(_lines.size()), 0.4f, 0.6f, 1.0f});
        Object& drawing = _engine.ActiveScene()->CreateObject("LineRenderer", _linesParent);
        drawing.SetTag(kMapTag);
        LineRenderer& renderer = drawing.AddComponent<LineRenderer>();
        renderer.SetLine(line.get());
        line->SetRenderer(&renderer);
        _lines.push_back(std::move(line));
        return *_lines.back();
    }

    std::vector<Line*> Lines() const {
        std::vector<Line*> out;
        for (const auto& l : _lines)
            out.push_back(l.get());
        return out;
    }
    Line& LineAt(size_t i) { return *_lines.at(i); }
    const std::vector<Station*>& Stations() const { return _stations; }
    LineBuilder& Builder() { return *_builder; }
    const LineBuilder& Builder() const { return *_builder; }
    Engine& GetEngine() { return _engine; }
    // What the builder follows, as the game controller raises it.
    LineEvents& Events() { return _lineEvents; }

    // --- the finger -------------------------------------------------------------
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            _engine.Step(kFrame);
    }
    void Sample(PointerSample::Phase phase, Vec2 p) {
        _engine.Input().Feed({phase, p});
        _engine.Step(kFrame);
    }
    void Press(Vec2 p) { Sample(PointerSample::Phase::Down, p); }
    // Moves in steps of at most `step` world units, one sample a frame.
    void MoveTo(Vec2 p, float step = 0.25f) {
        const float d = Distance(_finger, p);
        const int n = std::max(1, static_cast<int>(std::ceil(d / step)));
        const Vec2 from = _finger;
        for (int i = 1; i <= n; ++i)
            Sample(PointerSample::Phase::Move, Lerp(from, p, static_cast<float>(i) / n));
        _finger = p;
    }
    void Rest(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame)) + 1); }
    void Release() { Sample(PointerSample::Phase::Up, _finger); }

    // A whole gesture: press at the first point, pass through the others, lift.
    void Drag(const std::vector<Vec2>& path) {
        _finger = path.front();
        Press(_finger);
        for (size_t i = 1; i < path.size(); ++i)
            MoveTo(path[i]);
        Release();
    }
    void Begin(Vec2 p) {
        _finger = p;
        Press(p);
    }

    Vec2 At(const Station& s) const { return {s.Position().x, s.Position().y}; }
    Vec2 At(int station) const { return At(*_stations.at(static_cast<size_t>(station))); }
    // Where a finger takes hold of a line's marker or link; fails the test if none.
    Vec2 Marker(size_t line, int end) {
        auto p = MarkerGrabPoint(_engine.Physics(), LineAt(line), end);
        return p ? *p : Vec2{-9999, -9999};
    }
    Vec2 Link(size_t line, int index) {
        auto p = LinkGrabPoint(_engine.Physics(), LineAt(line), index);
        return p ? *p : Vec2{-9999, -9999};
    }

    int Built = 0;

private:
    // Before the engine: the builder lets go of it in its teardown.
    LineEvents _lineEvents;
    Engine _engine;
    Object* _linesParent = nullptr;
    Object* _stationsParent = nullptr;
    LineBuilder* _builder = nullptr;
    std::vector<Station*> _stations;
    std::vector<std::unique_ptr<Line>> _lines;
    Vec2 _finger{};
};

// The polyline a drawn section shows, read back from its pieces.
std::vector<Vec2> DrawnPolyline(const Section& section);

// Every rule the network keeps between edits, as one text per broken rule
// (empty when all hold): station sequences, links and ports at both ends,
// line counts, markers and drawings.
std::string NetworkFaults(const BuilderWorld& world);

// What a game saved now would hold that it must not: a line of one station,
// a station linked to a line that does not pass it.
std::string SavedFaults(const BuilderWorld& world);

// The ids of a line's stations, e.g. "0 1 2 0".
std::string StationIds(const Line& line);

} // namespace octo::testing
