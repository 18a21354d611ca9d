#pragma once
// Where the turned play area sits on an upright screen. The map shows the
// play area as tall as the screen is wide and the rest of the height is
// spare: it goes to the interface, so the play area stands centred in the
// band between the top corners' rows and the lines panel, as far as the
// screen allows (it never moves off the screen's ends).
#include <vector>

namespace octo {

class Camera;
class Object;
class UiRect;

// Keeps the camera's upright shift so, re-laid whenever the display changes.
// `top` are the rows of the top band, `bottom` the lines panel; the host runs
// the layout after theirs when it is created after them.
void KeepPlayAreaBetween(Object& host, Camera& camera, std::vector<const UiRect*> top, const UiRect& bottom);

// The shift for a play area `area` pixels high on a screen `height` pixels
// high whose free band runs from `freeTop` down to `freeBottom`.
float UprightShiftFor(float height, float area, float freeTop, float freeBottom);

} // namespace octo
