#pragma once
// The template of a passenger token wanting one station kind.
#include <functional>
#include <string>

#include "platform/core/Prefab.h"

namespace octo {

class Object;
class Passenger;

// An object "Passenger" with a Passenger showing `shape`. `dress` runs last,
// to add the drawing, wire Sprite.SetColor and set the two colours.
Prefab MakePassengerPrefab(std::string shape, std::function<void(Object&, Passenger&)> dress = {});

} // namespace octo
