#pragma once
// Where the turned map sits on an upright screen. The play area is as wide
// as the screen at most, which leaves height to spare on a tall phone: it
// goes to the interface, so the part where stations are placed stands in the
// band between the top rows and the lines panel, centred there. Where that
// band is too short for it (a 9:16 screen), the map shrinks until it fits,
// so that no station ever lies under the interface. The first games'
// walk-through line is kept clear too, as far as that costs the map at most
// a tenth of its size (a 9:16 screen would lose a quarter): it may then lie
// over the top end of the map while it shows.
//
// A wide screen whose grown interface stands in rows (a phone held
// sideways) keeps its stations clear of it the same way, shrinking the map
// only as far as the band is too short and moving it only as far as it must;
// a wide screen with the interface in one band keeps the map as it is.
#include <functional>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class Camera;
class Object;
class UiRect;

struct UprightPlace {
    float scale = 1; // of the play area that fills the screen's width
    float shift = 0; // pixels down from the screen's centre
};

// On a screen `height` pixels high, a play area `area` pixels long whose
// stations lie from `keepFrom` to `keepTo` of its length (0 at its top end),
// with the band from `freeTop` down to `freeBottom` clear of the interface.
UprightPlace PlaceUpright(float height, float area, float keepFrom, float keepTo, float freeTop,
                          float freeBottom);
// The same on a wide screen, `area` being the play area's height: the least
// shrink, then the least move from the screen's centre, that puts the
// stations inside the free band.
UprightPlace PlaceBetween(float height, float area, float keepFrom, float keepTo, float freeTop,
                          float freeBottom);

// Keeps the camera's upright place so, re-laid whenever the display changes.
// `top` are the rows of the top band, `bottom` the lines panel and `stations`
// the part of the play area where stations are placed. `guideRows` count
// with the top band while `guided` says so (the first games' walk-through:
// asked at each layout, so the map does not jump as its lines come and go).
// `rows` says whether a wide display lays the interface out in rows.
// The host runs the layout after theirs when it is created after them.
struct PlayAreaBounds {
    std::vector<const UiRect*> top;
    std::vector<const UiRect*> guideRows;
    std::function<bool()> guided;
    std::function<bool(Vec2)> rows;
    const UiRect* bottom = nullptr;
    const UiRect* stations = nullptr;
    // How far beyond the stations' part a station's ring may reach, in world
    // units (the wide placement keeps that clear too).
    float reach = 0;
};
void KeepPlayAreaBetween(Object& host, Camera& camera, PlayAreaBounds bounds);

} // namespace octo
