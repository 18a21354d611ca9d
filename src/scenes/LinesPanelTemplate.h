#pragma once
// The lines panel of a city (line buttons and the two counters) and the drags
// that start from its counters, with their ghosts on the map.
#include <string>

namespace octo {

class Object;
class Scene;
class LinesPanel;
class LocomotiveDragFromButton;
class StationDragFromButton;

struct LinesPanelParts {
    LinesPanel* panel = nullptr;
    LocomotiveDragFromButton* locomotiveDragFromButton = nullptr;
    StationDragFromButton* stationDragFromButton = nullptr;
    // The object holding the drags, for further train drags.
    Object* drags = nullptr;
    // The container of the ghosts, behind everything for touches.
    Object* ghosts = nullptr;
};

// The panel goes along the bottom edge of `canvas`, inside the strip the
// stations' spawn area leaves free.
LinesPanelParts BuildLinesPanel(Scene& scene, Object& canvas);

} // namespace octo
