#include "platform/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/IconShapes.h"

namespace octo {
namespace {

using Shape = std::function<float(Vec2, Vec2)>;

std::vector<Vec2> RegularPolygon(int sides, float radius, Vec2 centre, float startDegrees = 90) {
    std::vector<Vec2> v;
    for (int i = 0; i < sides; ++i) {
        float a = (startDegrees + 360.0f * i / sides) * kDeg2Rad;
        v.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return v;
}

Shape PolygonShape(std::vector<Vec2> v) {
    return [v = std::move(v)](Vec2 p, Vec2) { return sdf::Polygon(p, v.data(), static_cast<int>(v.size())); };
}

// A polygon whose visual weight matches the circle: centred in the unit box.
Shape CentredPolygon(int sides, float radius) {
    auto v = RegularPolygon(sides, radius, {0.5f, 0.5f});
    // Odd polygons sit low in their circle; lift them so they look centred.
    float minY = 1, maxY = 0;
    for (Vec2 q : v)
        minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
    float lift = 0.5f - 0.5f * (minY + maxY);
    for (Vec2& q : v)
        q.y += lift;
    return PolygonShape(std::move(v));
}

Shape Star() {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 == 0 ? 0.52f : 0.23f;
        float a = (90.0f + 36.0f * i) * kDeg2Rad;
        v.push_back({0.5f + r * std::cos(a), 0.53f + r * std::sin(a)});
    }
    return PolygonShape(std::move(v));
}

Shape Drop() {
    // A disc with a point above it, joined along the tangents: one outline
    // (the arc sampled finely), so its inside has no seam where the two
    // parts meet.
    const Vec2 c{0.5f, 0.37f}, apex{0.5f, 0.97f};
    const float r = 0.33f;
    const float d = (apex - c).Length();
    const float tangent = std::acos(r / d); // from the apex direction to each tangent point
    std::vector<Vec2> v{apex};
    constexpr int kArcPoints = 48;
    const float from = 90 * kDeg2Rad + tangent, to = 90 * kDeg2Rad + 2 * kPi - tangent;
    for (int i = 0; i <= kArcPoints; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kArcPoints;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return PolygonShape(std::move(v));
}

Shape Corner() {
    // A mitred join as a polygon: one arm along +x, one towards (-1, +1), both of
    // the line's thickness, meeting at the pivot. The miter points lie on the
    // bisector of the bend.
    const Vec2 c{0.25f, 0.25f};
    const float half = kLineThickness * 0.5f, arm = 0.2f;
    const Vec2 a{1, 0};
    const Vec2 b = Vec2{-1, 1}.Normalized();
    const Vec2 bis = (a + b).Normalized();
    const float miter = half / std::sqrt(1 - Dot(bis, a) * Dot(bis, a));
    const Vec2 nb{-b.y, b.x}; // points away from the inside of the bend
    std::vector<Vec2> v{c + Vec2{arm, -half},    c + Vec2{arm, half},     c + bis * miter,
                        c + b * arm - nb * half, c + b * arm + nb * half, c - bis * miter};
    return PolygonShape(std::move(v));
}

Shape Marker() {
    // Box 0.5 x 0.75: stem from the top centre down, T-bar along the bottom.
    const float t = kLineThickness;
    return [t](Vec2 p, Vec2 box) {
        float stem = sdf::RoundBox(p, {box.x * 0.5f, box.y * 0.5f + t * 0.25f},
                                   {t * 0.5f, box.y * 0.5f - t * 0.25f}, 0);
        float bar = sdf::RoundBox(p, {box.x * 0.5f, t * 0.5f}, {box.x * 0.5f, t * 0.5f}, t * 0.2f);
        return std::min(stem, bar);
    };
}

// The same art as geometry, so it is drawn as an even stroke with both edges
// anti-aliased whatever its angle (see SoftPolygon).
std::vector<SoftPolygon> BarPolygons() {
    // Soft along both sides, hard at the ends where the next piece of the run
    // (or the station) takes over.
    return {{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0b0101u}};
}

std::vector<SoftPolygon> CornerPolygons() {
    // The two bars of a bend end square at the bend point; this fills the
    // wedge between their ends on the outside of the bend up to the mitre
    // point, so their outer edges run on to meet there. Box 0.5 x 0.5, bend
    // point at the centre, arms along +x and towards (-1, +1).
    const Vec2 c{0.25f, 0.25f};
    const float h = kLineThickness * 0.5f;
    const float t = std::tan(22.5f * kDeg2Rad);
    const float d = std::sqrt(0.5f);
    const Vec2 endA = c + Vec2{0, -h};          // outer corner of the +x arm's end
    const Vec2 mitre = c + Vec2{-t * h, -h};    // where the two outer edges meet
    const Vec2 endB = c + Vec2{-d * h, -d * h}; // outer corner of the other arm's end
    return {{{c, endA, mitre, endB}, 0b0110u}};
}

std::vector<SoftPolygon> MarkerPolygons() {
    // Box 0.5 x 0.75: the stem from the origin (top centre) down into the bar.
    const float t = kLineThickness;
    const float x0 = 0.25f - t * 0.5f, x1 = 0.25f + t * 0.5f;
    return {{{{0, 0}, {0.5f, 0}, {0.5f, t}, {0, t}}, ~0u},
            {{{x0, t * 0.5f}, {x1, t * 0.5f}, {x1, 0.75f}, {x0, 0.75f}}, ~0u}};
}

SpriteShape Filled(Shape distance) {
    SpriteShape s;
    s.distance = std::move(distance);
    return s;
}

SpriteShape Outlined(Shape distance) {
    SpriteShape s = Filled(std::move(distance));
    s.outline = 0.09f;
    return s;
}

} // namespace

SpriteLibrary::SpriteLibrary() {
    const Vec2 mid{0.5f, 0.5f};
    std::vector<std::pair<std::string, Shape>> stationShapes{
        {"circle", [mid](Vec2 p, Vec2) { return sdf::Circle(p, mid, 0.5f); }},
        {"triangle", CentredPolygon(3, 0.56f)},
        {"square",
         [mid](Vec2 p, Vec2) {
             return sdf::RoundBox(p, mid, {0.44f, 0.44f}, 0.05f);
         }},
        {"diamond", PolygonShape({{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}})},
        {"pentagon", CentredPolygon(5, 0.52f)},
        {"hexagon", CentredPolygon(6, 0.5f)},
        {"star", Star()},
        {"cross",
         [mid](Vec2 p, Vec2) {
             return std::min(sdf::RoundBox(p, mid, {0.48f, 0.17f}, 0.04f),
                             sdf::RoundBox(p, mid, {0.17f, 0.48f}, 0.04f));
         }},
        {"drop", Drop()},
    };
    for (auto& [name, shape] : stationShapes) {
        _shapes[name + "-outline"] = Outlined(shape);
        _shapes[name] = Filled(shape);
    }
    // A waiting passenger is a dozen pixels across on a small window: there a
    // disc and a hexagon read alike. Their tokens part ways: a smaller disc,
    // and a wider hexagon lying on a flat side with its corners out.
    _shapes["circle-token"] = Filled([mid](Vec2 p, Vec2) { return sdf::Circle(p, mid, 0.4f); });
    _shapes["hexagon-token"] = Filled(PolygonShape(RegularPolygon(6, 0.5f, mid, 0)));
    _shapes["fill-circle"] = _shapes["circle"];
    _shapes["ring"] = Filled([mid](Vec2 p, Vec2) { return std::abs(sdf::Circle(p, mid, 0.43f)) - 0.07f; });

    auto rounded = [](float fraction) {
        SpriteShape s = Filled([fraction](Vec2 p, Vec2 box) {
            return sdf::RoundBox(p, box * 0.5f, box * 0.5f, fraction * std::min(box.x, box.y));
        });
        s.stretch = true;
        return s;
    };
    _shapes["rounded-rect"] = rounded(0.25f);
    _shapes["card"] = rounded(0.07f); // large panels: a gentle corner at any size
    _shapes["locomotive"] = rounded(0.22f);
    _shapes["white"] = rounded(0.0f);

    SpriteShape bar = Filled([](Vec2 p, Vec2 box) { return std::abs(p.y - box.y * 0.5f) - box.y * 0.5f; });
    bar.pivot = {0, 0.5f};
    bar.uniformX = true;
    bar.softX = false;
    bar.polygons = BarPolygons();
    _shapes["bar"] = bar;

    SpriteShape corner = Filled(Corner());
    corner.designSize = {0.5f, 0.5f};
    corner.polygons = CornerPolygons();
    _shapes["corner"] = corner;

    SpriteShape marker = Filled(Marker());
    marker.designSize = {0.5f, 0.75f};
    marker.pivot = {0.5f, 1.0f};
    marker.polygons = MarkerPolygons();
    _shapes["marker"] = marker;

    AddIconShapes(_shapes);
}

bool SpriteLibrary::Register(const std::string& name, SpriteShape shape) {
    if (!shape.distance && !shape.inside) return false;
    _shapes[name] = std::move(shape);
    return true;
}

const SpriteShape* SpriteLibrary::Find(const std::string& name) const {
    auto it = _shapes.find(name);
    return it == _shapes.end() ? nullptr : &it->second;
}

int SpriteLibrary::TexelBucket(float pixels) {
    static constexpr std::array<int, 14> kSteps{8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768};
    for (int s : kSteps)
        if (pixels <= s) return s;
    return 1024;
}

} // namespace octo
