/*
 * Decides whether the straight run between two points meets water, and bases both the total over
 * existing lines and the price of one link on that test.
 */
#include "lines/Crossings.h"

#include "lines/Line.h"
#include "stations/Station.h"

namespace octo {

bool NeedsCrossing(const Water& water, Vec2 a, Vec2 b) {
    return !water.empty() && CrossesWater(water, a, b);
}

bool NeedsCrossing(const Water& water, const Station& a, const Station& b) {
    return &a != &b && NeedsCrossing(water, a.Position().XY(), b.Position().XY());
}

int32_t CountCrossings(const Water& water, const std::vector<Line*>& lines) {
    if (water.empty()) return 0;
    int32_t count = 0;
    for (const Line* line : lines) {
        if (!line) continue;
        // Writing i + 1 on the left keeps an empty list from wrapping size() - 1. A, B, C, A gives
        // three links, the closing one included.
        for (size_t i = 0; i + 1 < line->Stations().size(); ++i)
            if (line->Stations()[i] && line->Stations()[i + 1] &&
                NeedsCrossing(water, *line->Stations()[i], *line->Stations()[i + 1]))
                ++count;
    }
    return count;
}

int32_t CrossingRule::Cost(const Station& a, const Station& b) const {
    // Active() comes first because it rules out a null water before the dereference.
    return Active() && NeedsCrossing(*water, a, b) ? 1 : 0;
}

int32_t CrossingRule::Cost(Vec2 a, Vec2 b) const {
    return Active() && NeedsCrossing(*water, a, b) ? 1 : 0;
}

} // namespace octo
