/*
 * Looks for the topmost interface sprite spanning the display, hashes the commands up to it and
 * compares the hash with the previous frame's to choose between drawing, keeping and copying the
 * layer.
 */
#include "platform/render/KeptLayer.h"

#include <algorithm>

#include "platform/render/DrawListHash.h"

namespace octo {

size_t VeilEnd(const DrawList& list, Vec2 displaySize) {
    // Stopping at worldCount keeps world commands from counting as a veil; i is already one past
    // the command tested, so it can be returned as the end.
    for (size_t i = list.commands.size(); i > list.worldCount; --i) {
        const DrawCommand& c = list.commands[i - 1];
        if (c.kind != DrawCommand::Kind::Sprite || c.fill != FillMethod::None) continue;
        float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
        for (const Vec2& p : c.corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Upright: two corners on each edge.
        const bool upright = (c.corners[0].y == c.corners[1].y && c.corners[2].y == c.corners[3].y &&
                              c.corners[0].x == c.corners[3].x && c.corners[1].x == c.corners[2].x);
        if (upright && x0 <= 0 && y0 <= 0 && x1 >= displaySize.x && y1 >= displaySize.y) return i;
    }
    return 0;
}

LayerPlan KeptLayer::Plan(const DrawList& list, Vec2 displaySize) {
    const size_t end = VeilEnd(list, displaySize);
    if (end == 0) {
        Forget();
        return {};
    }
    const uint64_t look = HashDrawCommands(list, end, displaySize);
    const bool same = _seen && look == _lastLook;
    _seen = true;
    _lastLook = look;
    if (!same) {
        _kept = false;
        return {LayerPlan::Use::None, end};
    }
    // Three equal frames in a row give None, Keep, Copy. _kept turns true before the caller has
    // filled the texture, so a caller that fails to must call Forget.
    const LayerPlan plan{_kept ? LayerPlan::Use::Copy : LayerPlan::Use::Keep, end};
    _kept = true;
    return plan;
}

void KeptLayer::Forget() {
    _seen = false;
    _kept = false;
}

} // namespace octo
