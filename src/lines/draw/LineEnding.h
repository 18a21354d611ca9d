#pragma once
// The cap at one end of a line: sticks out of the end station through a free
// port; dragging it extends or shortens the line.
#include <cstdint>
#include <memory>

#include "lines/draw/Segment.h"
#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"

namespace octo {

class Station;

class LineEnding : public Segment,
                   public IResettable<LineEnding>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    using Segment::Init;

    void Init(Pool<LineEnding>& pool) override;
    // Clears Station and gives the marker back to its pool.
    void Return() override;
    void Reset() override;

    octo::Line* GetLine() const { return _line; }
    // Stores the line and colours every sprite with it.
    void SetLine(octo::Line& line);

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    // The end station; null while idle in the pool.
    octo::Station* Station = nullptr;
    // Position of that end in the line's Stations when the marker was made.
    int32_t Index = 0;
    Event<LineEnding&, PointerEvent&> BeginDrag, Drag, EndDrag;

private:
    Pool<LineEnding>* _pool = nullptr;
    std::weak_ptr<const void> _poolAlive;
    octo::Line* _line = nullptr;
};

} // namespace octo
