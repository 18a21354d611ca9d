#pragma once
// Crossings over water: a link whose straight run between its two stations
// meets the city's water holds one crossing from the player's stock, however
// its bend is drawn, and gives it back when it goes. The stock left is what
// was granted less what the links hold, so every edit (building, extending,
// re-routing, shortening, clearing) keeps it right by itself. The line
// builder asks here before it makes a link; the game controller fills it in.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/level/Water.h"
#include "platform/math/Math.h"

namespace octo {

class Station;
class Line;

// Whether the link a-b needs a crossing over `water`.
bool NeedsCrossing(const Water& water, Vec2 a, Vec2 b);
bool NeedsCrossing(const Water& water, const Station& a, const Station& b);
// The crossings the lines' links hold.
int32_t CountCrossings(const Water& water, const std::vector<Line*>& lines);

struct CrossingRule {
    // The city's water; none: every link is free.
    const Water* water = nullptr;
    // The crossings still in stock.
    std::function<int32_t()> left;

    bool Active() const { return water && !water->empty(); }
    int32_t Left() const { return left ? left() : 0; }
    // 1 when the link a-b needs a crossing, else 0; always 0 without water.
    int32_t Cost(const Station& a, const Station& b) const;
    int32_t Cost(Vec2 a, Vec2 b) const;
    // Whether an edit that takes `extra` more crossings (less when negative) can be made.
    bool Affords(int32_t extra) const { return extra <= 0 || extra <= Left(); }
};

} // namespace octo
