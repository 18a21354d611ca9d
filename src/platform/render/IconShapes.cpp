/*
 * Describes each icon as a function from a point in the unit square, y upwards, to a signed
 * distance that is negative inside. Parts are combined by arithmetic on distances: min joins them,
 * max keeps what they share, max with a negated distance cuts a hole, subtracting a number
 * thickens, and abs turns a disc into its outline.
 */
#include "platform/render/IconShapes.h"

#include <algorithm>
#include <cmath>

namespace octo {
namespace {

// Distance to the segment a-b.
float Segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the nearest point between the ends, which gives round caps once thickened.
    // When a equals b, t is 0 and the result is the distance to that point.
    float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

// Wraps a one-argument distance, dropping the second argument that SpriteShape passes.
SpriteShape Icon(std::function<float(Vec2)> distance) {
    SpriteShape s;
    s.distance = [d = std::move(distance)](Vec2 p, Vec2) { return d(p); };
    return s;
}

float Triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 v[3] = {a, b, c};
    return sdf::Polygon(p, v, 3);
}

} // namespace

// Assigns by name, so a shape already in the map under one of these names is replaced.
void AddIconShapes(std::map<std::string, SpriteShape>& shapes) {
    shapes["line"] = Icon([](Vec2 p) {
        // One orthogonal and one diagonal run, as the lines are drawn, with a stop at each end.
        const Vec2 a{0.14f, 0.3f}, bend{0.5f, 0.3f}, b{0.86f, 0.72f};
        float run = std::min(Segment(p, a, bend), Segment(p, bend, b)) - 0.07f;
        float stops = std::min(sdf::Circle(p, a, 0.13f), sdf::Circle(p, b, 0.13f));
        return std::min(run, stops);
    });
    shapes["interchange"] = Icon([](Vec2 p) {
        const Vec2 c{0.5f, 0.5f};
        // The outer ring covers radii 0.35 to 0.49 and the inner one 0.15 to 0.29, leaving a gap
        // of 0.06.
        float outer = std::abs(sdf::Circle(p, c, 0.42f)) - 0.07f;
        float inner = std::abs(sdf::Circle(p, c, 0.22f)) - 0.07f;
        return std::min(outer, inner);
    });
    shapes["pause"] = Icon([](Vec2 p) {
        return std::min(sdf::RoundBox(p, {0.33f, 0.5f}, {0.1f, 0.34f}, 0.03f),
                        sdf::RoundBox(p, {0.67f, 0.5f}, {0.1f, 0.34f}, 0.03f));
    });
    shapes["play"] = Icon([](Vec2 p) { return Triangle(p, {0.24f, 0.14f}, {0.24f, 0.86f}, {0.84f, 0.5f}); });
    shapes["speed-up"] = Icon([](Vec2 p) {
        return std::min(Triangle(p, {0.08f, 0.18f}, {0.08f, 0.82f}, {0.5f, 0.5f}),
                        Triangle(p, {0.5f, 0.18f}, {0.5f, 0.82f}, {0.92f, 0.5f}));
    });
    shapes["clock-hand"] = Icon([](Vec2 p) {
        return std::min(Segment(p, {0.5f, 0.5f}, {0.5f, 0.9f}) - 0.05f, sdf::Circle(p, {0.5f, 0.5f}, 0.08f));
    });
    shapes["carriage"] = Icon([](Vec2 p) {
        // Two cars coupled, as a train with its carriage is drawn.
        float front = sdf::RoundBox(p, {0.28f, 0.5f}, {0.2f, 0.16f}, 0.05f);
        float back = sdf::RoundBox(p, {0.72f, 0.5f}, {0.2f, 0.16f}, 0.05f);
        float coupling = sdf::RoundBox(p, {0.5f, 0.5f}, {0.06f, 0.03f}, 0.0f);
        return std::min({front, back, coupling});
    });
    shapes["crossing"] = Icon([](Vec2 p) {
        // A bridge: a deck on two piers over two waves.
        float deck = sdf::RoundBox(p, {0.5f, 0.62f}, {0.4f, 0.06f}, 0.02f);
        float piers = std::min(sdf::RoundBox(p, {0.3f, 0.48f}, {0.05f, 0.1f}, 0.0f),
                               sdf::RoundBox(p, {0.7f, 0.48f}, {0.05f, 0.1f}, 0.0f));
        auto wave = [&](float y) {
            // Across x from 0.1 to 0.9 the sine's argument grows by about 12.56, two full waves.
            float w = y + 0.04f * std::sin((p.x - 0.1f) * 15.7f);
            // The first term is the vertical distance to the curve; the second clips the band to x
            // from 0.1 to 0.9.
            return std::max(std::abs(p.y - w) - 0.035f, std::abs(p.x - 0.5f) - 0.4f);
        };
        return std::min({deck, piers, wave(0.3f), wave(0.16f)});
    });
    shapes["lock"] = Icon([](Vec2 p) {
        float body = sdf::RoundBox(p, {0.5f, 0.34f}, {0.32f, 0.24f}, 0.05f);
        // The shackle: the upper half of a ring above the body.
        float ring = std::abs(sdf::Circle(p, {0.5f, 0.6f}, 0.2f)) - 0.06f;
        // The max keeps only the ring above y 0.6; the two segments carry its ends, at x 0.3 and
        // 0.7, down into the body.
        float shackle = std::min({std::max(ring, 0.6f - p.y), Segment(p, {0.3f, 0.45f}, {0.3f, 0.6f}) - 0.06f,
                                  Segment(p, {0.7f, 0.45f}, {0.7f, 0.6f}) - 0.06f});
        float keyhole = sdf::Circle(p, {0.5f, 0.36f}, 0.06f);
        // The keyhole is cut last, from the joined shape: at its centre the negated distance is
        // 0.06, which counts as outside.
        return std::max(std::min(body, shackle), -keyhole);
    });
}

} // namespace octo
