#pragma once
// Stations and one line with its renderer in a headless engine, for the
// drawing tests. Screen equals world (the input system's default).
#include <cmath>
#include <vector>

#include "lines/draw/LineRenderer.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "stations/StationWorld.h"

namespace octo::testing {

class DrawWorld : public StationWorld {
public:
    DrawWorld() : line(AddLine()) {
        line.SetColor({0.2f, 0.4f, 0.9f, 1});
        Object& o = GetEngine().ActiveScene()->CreateObject("LineRenderer");
        renderer = &o.AddComponent<LineRenderer>();
        renderer->SetLine(&line);
        line.SetRenderer(renderer);
    }

    // Records the link's ports and lanes at both ends, as the builder does.
    void Link(Station& a, Station& b) { a.Handler().SetRouteToStation(line, b); }
    // A link through chosen ports, lane 0.
    void Link(Station& a, Route atA, Station& b, Route atB) {
        a.Handler().CreateRoute(line, b, atA, 0, false, false);
        b.Handler().CreateRoute(line, a, atB, 0, false, false);
    }

    Line& line;
    LineRenderer* renderer = nullptr;
};

// Direction of a port, clockwise from +y.
inline Vec2 PortDirection(Route r) {
    const float a = static_cast<float>(ToInt(r)) * 45.0f * kDeg2Rad;
    return {std::sin(a), std::cos(a)};
}

inline bool Near(Vec2 a, Vec2 b, float eps = 1e-3f) {
    return std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps;
}

} // namespace octo::testing
