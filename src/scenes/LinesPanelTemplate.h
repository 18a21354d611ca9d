#pragma once
// The lines panel of a city (line buttons and the two counters) and the drags
// that start from its counters, with their ghosts on the map.
#include <string>

namespace octo {

class Object;
class Scene;
class LinesPanel;
class GameController;
class LocomotiveDragFromButton;
class LocomotiveDragFromLine;
class StationDragFromButton;
class CarriageDragFromButton;

struct LinesPanelParts {
    LinesPanel* panel = nullptr;
    LocomotiveDragFromButton* locomotiveDragFromButton = nullptr;
    LocomotiveDragFromLine* locomotiveDragFromLine = nullptr;
    StationDragFromButton* stationDragFromButton = nullptr;
    CarriageDragFromButton* carriageDragFromButton = nullptr; // only with carriages
    // The object holding the drags, for further train drags.
    Object* drags = nullptr;
    // The container of the ghosts, behind everything for touches.
    Object* ghosts = nullptr;
};

// The counters a city shows beyond the spare trains and station upgrades.
struct LinesPanelCounters {
    bool carriages = false; // the city offers carriages
    bool crossings = false; // the city has water
};

// The panel goes along the bottom edge of `canvas`, inside the strip the
// stations' spawn area leaves free.
LinesPanelParts BuildLinesPanel(Scene& scene, Object& canvas, LinesPanelCounters counters = {});
// Hands the panel and the drags to the game, and makes its trains draggable
// as they start running. Before the game's first frame.
void ConnectLinesPanel(const LinesPanelParts& parts, GameController& game);

} // namespace octo
