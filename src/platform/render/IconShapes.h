#pragma once
// The interface's pictograms, drawn as procedural sprites like every other
// sprite: the week-end choices ("locomotive" comes with the built-ins),
// the play speed buttons, the clock's hand and the lock of a closed city.
//   line          a bent line between two stops
//   interchange   a station ring grown into a wider double ring
//   carriage      two cars coupled
//   crossing      a bridge over waves
//   pause, play, speed-up     the three speed buttons
//   clock-hand    a needle from the centre towards the top (turns about the centre)
//   lock          a padlock
// All are 1 x 1, white, pivot centre.
#include <map>
#include <string>

#include "platform/render/SpriteShape.h"

namespace octo {

void AddIconShapes(std::map<std::string, SpriteShape>& shapes);

} // namespace octo
