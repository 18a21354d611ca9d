#pragma once
// The city's interface around the map: the top-left corner (the city's name,
// Restart, Menu), the top-right corner (the score and the week clock), the
// speed buttons with "Paused" and the walk-through's "Skip", and the
// walk-through's line. On small or dense screens every part grows so that a
// control stays a fingertip across and a text readable (see TouchGrowth); a
// band that then has no room for all of it side by side, or an upright
// screen, takes it in rows.
#include "platform/math/Math.h"

namespace octo {

class Canvas;
class Object;
class Text;

struct HudShape {
    float growth = 1;  // scale of every part
    bool rows = false; // the parts in rows instead of one band
};
HudShape HudShapeFor(const Canvas& canvas, Vec2 display, float pixelsPerPoint);

struct CityHud {
    Object* left = nullptr;  // anchored at the top-left corner
    Object* right = nullptr; // anchored at the top-right corner
    Object* speed = nullptr;
    Text* paused = nullptr;
    Object* skip = nullptr;
    Object* guide = nullptr;
    Text* guideText = nullptr;
};

// Lays the parts out now and again whenever the display changes.
void LayOutCityHud(Object& canvas, CityHud hud);

} // namespace octo
