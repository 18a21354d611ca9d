/*
 * Turns a script's point into a screen position. Stations, markers, links and trains are looked up
 * in world units and then projected, while interface elements already come in pixels.
 */
#include "app/ScriptTargets.h"

namespace octo {

PointResolver MakePointResolver(ScriptTargets targets) {
    return [t = std::move(targets)](const ScriptPoint& point, std::string& error) -> std::optional<Vec2> {
        auto world = [&](std::optional<Vec2> p) -> std::optional<Vec2> {
            // A lookup function that is not set arrives here as an empty point too, so both cases
            // give the same error.
            if (!p) {
                error = "unknown " + DescribePoint(point);
                return std::nullopt;
            }
            return t.worldToScreen(*p);
        };
        if (const auto* w = std::get_if<WorldPoint>(&point)) return t.worldToScreen(w->position);
        if (const auto* s = std::get_if<StationPoint>(&point))
            return world(t.stationCentre ? t.stationCentre(s->id) : std::nullopt);
        if (const auto* m = std::get_if<MarkerPoint>(&point))
            return world(t.marker ? t.marker(m->line, m->end) : std::nullopt);
        if (const auto* l = std::get_if<LinkPoint>(&point))
            return world(t.link ? t.link(l->line, l->index) : std::nullopt);
        if (const auto* tr = std::get_if<TrainPoint>(&point))
            return world(t.train ? t.train(tr->line, tr->index) : std::nullopt);
        // The last kind left. std::get throws on any other, so a new kind of point needs its own
        // branch above.
        const auto& ui = std::get<UiPoint>(point);
        std::optional<Vec2> screen = t.uiElement ? t.uiElement(ui.name) : std::nullopt;
        // A hidden element gives no point either, but `error` stays untouched, which tells it from
        // an unknown name.
        if (!screen && !(t.uiHidden && t.uiHidden(ui.name))) error = "unknown " + DescribePoint(point);
        return screen;
    };
}

} // namespace octo
