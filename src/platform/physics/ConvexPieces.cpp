/*
 * Cleans a collider outline and cuts it into convex, counter-clockwise pieces.
 * SplitIntoConvexPieces sets the order: drop repeated points, send a self-crossing outline to its
 * hull, reject one without area, drop collinear points, then fix the winding. The winding must
 * come before the convexity test and the ear clipping, since both read a positive cross product as
 * a convex corner. Convex outlines go to Fan and the others to Triangulate, with the hull as
 * fallback.
 */
#include "platform/physics/ConvexPieces.h"

#include <algorithm>
#include <cmath>

namespace octo {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a,
// zero when all three are in line. For (0, 0), (1, 0), (0, 1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tolerance relative to the outline's size, so pixel-sized and unit-sized
// worlds behave alike.
float Tolerance(const std::vector<Vec2>& pts) {
    // The extent is the largest absolute coordinate, so it also grows with distance from the
    // origin. An extent of 200 gives 2e-4; anything below 1 counts as 1.
    float extent = 0;
    for (Vec2 p : pts)
        extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    return std::max(extent, 1.0f) * 1e-6f;
}

// Compares with the last point kept, not the last point seen, so a run of tiny steps collapses
// until it has moved more than eps.
std::vector<Vec2> Dedupe(const std::vector<Vec2>& outline, float eps) {
    std::vector<Vec2> pts;
    for (Vec2 p : outline)
        if (pts.empty() || Distance(pts.back(), p) > eps) pts.push_back(p);
    // The outline closes on itself, so end points that match the first are duplicates too.
    while (pts.size() > 1 && Distance(pts.front(), pts.back()) <= eps)
        pts.pop_back();
    return pts;
}

// Drops collinear points until none is left (each removal may expose another).
void DropCollinear(std::vector<Vec2>& pts, float eps) {
    bool removed = true;
    while (removed && pts.size() >= 3) {
        removed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            Vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
            Vec2 next = pts[(i + 1) % pts.size()];
            // The cross product is the point's distance from the line prev-next times that line's
            // length. Scaling eps by the edge lengths therefore asks roughly whether the point
            // lies within eps of the line. A spike that doubles back on itself also counts as
            // collinear.
            float scale = Distance(prev, pts[i]) + Distance(pts[i], next);
            if (std::abs(Cross(prev, pts[i], next)) <= eps * scale) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
                break;
            }
        }
    }
}

// Looks at turns only, which is not enough for a pentagram: it turns the same way at each corner.
// The caller has already diverted self-crossing outlines.
bool IsConvexCcw(const std::vector<Vec2>& pts) {
    for (size_t i = 0; i < pts.size(); ++i)
        if (Cross(pts[i], pts[(i + 1) % pts.size()], pts[(i + 2) % pts.size()]) < 0) return false;
    return true;
}

// Counts proper crossings only: the ends of each segment must lie strictly on opposite sides of
// the other. A touching end gives a zero and does not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool SelfCrossing(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    return false;
}

void Fan(const std::vector<Vec2>& convex, int maxVertices, std::vector<std::vector<Vec2>>& pieces) {
    size_t n = convex.size();
    if (n <= static_cast<size_t>(maxVertices)) {
        pieces.push_back(convex);
        return;
    }
    // Each piece keeps vertex 0 and shares its last edge with the next piece.
    size_t step = static_cast<size_t>(maxVertices) - 2;
    // With maxVertices 8 the step is 6, so ten vertices give 0,1..7 and then 0,7,8,9. A
    // maxVertices of 2 would make the step zero and the loop endless; the caller raises it to at
    // least 3.
    for (size_t i = 1; i + 1 < n; i += step) {
        std::vector<Vec2> piece{convex[0]};
        for (size_t k = i; k <= std::min(i + step, n - 1); ++k)
            piece.push_back(convex[k]);
        pieces.push_back(std::move(piece));
    }
}

// Expects a, b, c counter-clockwise. The border counts as inside, so a vertex that merely touches
// a candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline. False if no ear is
// found (numerically awkward input); the caller then falls back to the hull.
bool Triangulate(std::vector<Vec2> pts, std::vector<std::vector<Vec2>>& pieces) {
    std::vector<std::vector<Vec2>> tris;
    while (pts.size() > 3) {
        size_t n = pts.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool blocked = false;
            for (size_t k = 0; k < n && !blocked; ++k) {
                // The ear's own corners lie on its border and would otherwise block it every time.
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                blocked = InTriangle(pts[k], a, b, c);
            }
            if (blocked) continue;
            tris.push_back({a, b, c});
            pts.erase(pts.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    // The last three points are a triangle already, so n points end as n - 2 triangles. They reach
    // `pieces` only now, which leaves it untouched when no ear is found.
    tris.push_back(pts);
    for (auto& t : tris)
        pieces.push_back(std::move(t));
    return true;
}

} // namespace

float SignedArea2(const std::vector<Vec2>& outline) {
    float a = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        Vec2 p = outline[i], q = outline[(i + 1) % outline.size()];
        // The unit square taken counter-clockwise adds 0 + 1 + 1 + 0 = 2; clockwise it gives -2.
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // unique removes only adjacent equals, which the sort has brought together.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain runs back from the second-last point. The bound k + 1 stops it from popping
    // points of the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the last entry is cut. Points all in
    // line leave just the two ends, which the caller reports as NoArea.
    hull.resize(k - 1);
    return hull;
}

OutlineResult SplitIntoConvexPieces(const std::vector<Vec2>& outline, int maxVertices,
                                    std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    maxVertices = std::max(maxVertices, 3);
    float eps = Tolerance(outline);
    std::vector<Vec2> pts = Dedupe(outline, eps);
    if (pts.size() < 3) return OutlineResult::TooFewPoints;
    // A self-crossing outline has no meaningful inside of its own; its hull
    // is the nearest usable shape.
    if (SelfCrossing(pts)) {
        std::vector<Vec2> hull = ConvexHull(pts);
        if (hull.size() < 3) return OutlineResult::NoArea;
        Fan(hull, maxVertices, pieces);
        return OutlineResult::Ok;
    }
    float area = SignedArea2(pts);
    // Undoes the factor in Tolerance to get the extent back, so the area limit grows with the
    // square of the size: an extent of 100 gives 1e-5.
    float extent = eps / 1e-6f;
    if (std::abs(area) <= 1e-9f * extent * extent) return OutlineResult::NoArea;
    DropCollinear(pts, eps);
    if (pts.size() < 3) return OutlineResult::NoArea;
    if (area < 0) std::reverse(pts.begin(), pts.end());

    if (IsConvexCcw(pts)) {
        Fan(pts, maxVertices, pieces);
    } else if (!Triangulate(pts, pieces)) {
        pieces.clear();
        Fan(ConvexHull(pts), maxVertices, pieces);
    }
    return OutlineResult::Ok;
}

const char* Describe(OutlineResult result) {
    switch (result) {
    case OutlineResult::Ok:
        return "ok";
    case OutlineResult::TooFewPoints:
        return "fewer than 3 distinct points";
    case OutlineResult::NoArea:
        return "the points enclose no area";
    }
    return "unknown";
}

} // namespace octo
