#include "platform/physics/PolygonCollider.h"

#include "platform/log/Log.h"
#include "platform/physics/ConvexPieces.h"

namespace octo {

// The backend's limit on vertices per convex piece.
constexpr int kMaxPieceVertices = 8;

PolygonCollider::PolygonCollider(std::vector<Vec2> points) {
    if (!points.empty()) SetPoints(std::move(points));
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    _problem.clear();
    OutlineResult result = SplitIntoConvexPieces(_points, kMaxPieceVertices, _pieces);
    if (result != OutlineResult::Ok) {
        _pieces.clear();
        _problem = std::string("polygon collider outline of ") + std::to_string(_points.size()) +
                   " points is unusable: " + Describe(result);
        LogWarning() << _problem;
    }
    MarkShapeDirty();
}

void PolygonCollider::BuildOutline(Vec2 scale, ColliderOutline& out) const {
    // A non-uniform or negative scale keeps every piece convex; the world
    // fixes the winding.
    for (const auto& piece : _pieces) {
        std::vector<Vec2> scaled;
        scaled.reserve(piece.size());
        for (Vec2 p : piece)
            scaled.push_back({(p.x + Offset().x) * scale.x, (p.y + Offset().y) * scale.y});
        out.polygons.push_back(std::move(scaled));
    }
}

} // namespace octo
