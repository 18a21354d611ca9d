#pragma once
// What the line renderer tells its listeners about a touch on one of its pieces.
#include <cstdint>

namespace octo {

class LineRenderer;
struct PointerEvent;

struct SegmentEventData {
    // Position in the direct layer of the section holding the touched piece,
    // which is also the link from Stations[i] to Stations[i+1]; -1 when no
    // section holds it; always 0 for a pointer exit.
    int32_t SegmentIndex = -1;
    octo::LineRenderer* LineRenderer = nullptr;
    // The pointer event as received.
    PointerEvent* Pointer = nullptr;
};

} // namespace octo
