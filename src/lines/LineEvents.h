#pragma once
// What happens to a city's set of lines as a whole, raised by whoever owns the
// lines and heard by the builder and the interface.
#include <vector>

#include "platform/core/Event.h"

namespace octo {

class Line;

struct LineEvents {
    // A line was added or one's stations changed: every line, in colour order.
    Event<const std::vector<Line*>&> LinesChanged;
};

} // namespace octo
