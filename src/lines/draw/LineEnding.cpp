/*
 * A pooled end marker that passes the pointer's drags on as its own events, naming itself, so that
 * the line builder can tell which end is being pulled.
 */
#include "lines/draw/LineEnding.h"

#include "game/pools/Pool.h"
#include "lines/Line.h"

namespace octo {

void LineEnding::Init(Pool<LineEnding>& pool) {
    _pool = &pool;
    _poolAlive = pool.AliveToken();
}

void LineEnding::Return() {
    // Cleared even when the pool is already gone.
    Station = nullptr;
    if (_pool && !_poolAlive.expired()) _pool->Return(*this);
}

void LineEnding::Reset() {
    Segment::Reset();
}

void LineEnding::SetLine(octo::Line& line) {
    _line = &line;
    Line = &line;
    SetSpritesColor(line.Color());
}

void LineEnding::OnBeginDrag(PointerEvent& event) {
    if (BeginDrag.HasSubscribers()) BeginDrag.Raise(*this, event);
}

void LineEnding::OnDrag(PointerEvent& event) {
    if (Drag.HasSubscribers()) Drag.Raise(*this, event);
}

void LineEnding::OnEndDrag(PointerEvent& event) {
    if (EndDrag.HasSubscribers()) EndDrag.Raise(*this, event);
}

} // namespace octo
