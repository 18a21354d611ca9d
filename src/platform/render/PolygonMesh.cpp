#include "platform/render/PolygonMesh.h"

#include <algorithm>
#include <cmath>

namespace octo {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += Cross(p[j], p[i]);
    return 0.5f * a;
}

// The point offset from vertex v by d0 along the normal n0 of the edge coming
// in and by d1 along the normal n1 of the edge going out: where the two moved
// edges cross.
Vec2 OffsetCorner(Vec2 v, Vec2 n0, float d0, Vec2 n1, float d1) {
    const float det = Cross(n0, n1);
    if (std::fabs(det) < 1e-4f) return v + n0 * d0; // straight on: no corner to cut
    const Vec2 x{(d0 * n1.y - d1 * n0.y) / det, (n0.x * d1 - n1.x * d0) / det};
    return v + x;
}

} // namespace

float EdgeCoverage(float edge) {
    return std::clamp(0.5f - edge, 0.0f, 1.0f);
}

void AppendSoftPolygon(const SoftPolygon& polygon, Vec2 origin, Vec2 axisX, Vec2 axisY, Mesh& mesh) {
    const size_t n = polygon.points.size();
    if (n < 3) return;
    std::vector<Vec2> p;
    std::vector<bool> soft;
    p.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 b = polygon.points[i];
        p.push_back(origin + axisX * b.x + axisY * b.y);
        soft.push_back(((polygon.softEdges >> i) & 1u) != 0);
    }
    const float area = SignedArea(p);
    if (!(std::fabs(area) > 1e-6f)) return; // nothing on screen
    // Outward normals: for positive area the outside of edge (a, b) is to its right.
    const float side = area > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> normal(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 e = p[(i + 1) % n] - p[i];
        const float len = e.Length();
        normal[i] = len > 1e-6f ? Vec2{e.y, -e.x} * (side / len) : Vec2{};
    }
    // The rim may take a little under half the shape's narrowest width, so the
    // core never turns inside out.
    float narrowest = 1e9f;
    for (size_t i = 0; i < n; ++i) {
        if (normal[i].x == 0 && normal[i].y == 0) continue;
        float depth = 0;
        for (const Vec2& q : p)
            depth = std::max(depth, -Dot(q - p[i], normal[i]));
        narrowest = std::min(narrowest, depth);
    }
    const float rim = std::clamp(0.45f * narrowest, 0.0f, kRimHalfWidth);

    auto ring = [&](float softOffset) {
        std::vector<Vec2> r(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t in = (i + n - 1) % n;
            const float d0 = soft[in] ? softOffset : kHardOverlap;
            const float d1 = soft[i] ? softOffset : kHardOverlap;
            r[i] = OffsetCorner(p[i], normal[in], d0, normal[i], d1);
        }
        return r;
    };
    const std::vector<Vec2> inner = ring(-rim);
    const std::vector<Vec2> outer = ring(rim);

    // Triangles are listed so that no two in a row make an upright
    // rectangle: SDL's software renderer would take such a pair for a plain
    // image copy and stretch the ramp the wrong way. The core is a fan around
    // its centre, and each rim's two halves are apart.
    const int base = static_cast<int>(mesh.vertices.size());
    Vec2 centre{};
    for (const Vec2& v : inner)
        centre = centre + v;
    mesh.vertices.push_back({centre / static_cast<float>(n), -rim});
    for (const Vec2& v : inner)
        mesh.vertices.push_back({v, -rim});
    for (const Vec2& v : outer)
        mesh.vertices.push_back({v, rim});
    const int innerBase = base + 1, outerBase = base + 1 + static_cast<int>(n);
    auto at = [n](int ringBase, size_t i) { return ringBase + static_cast<int>(i % n); };
    for (size_t i = 0; i < n; ++i)
        mesh.indices.insert(mesh.indices.end(), {base, at(innerBase, i), at(innerBase, i + 1)});
    for (int half = 0; half < 2; ++half)
        for (size_t i = 0; i < n; ++i) {
            if (!soft[i]) continue;
            const int a = at(innerBase, i), b = at(innerBase, i + 1);
            const int c = at(outerBase, i + 1), d = at(outerBase, i);
            if (half == 0)
                mesh.indices.insert(mesh.indices.end(), {a, b, c});
            else
                mesh.indices.insert(mesh.indices.end(), {a, c, d});
        }
}

} // namespace octo
