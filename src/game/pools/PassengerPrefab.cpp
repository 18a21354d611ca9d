/*
 * Packs a shape name and an optional dressing step into a template; the lambda owns both, so they
 * outlast the call that supplied them.
 */
#include "game/pools/PassengerPrefab.h"

#include <utility>

#include "game/pools/Passenger.h"
#include "platform/core/Object.h"

namespace octo {

Prefab MakePassengerPrefab(std::string shape, std::function<void(Object&, Passenger&)> dress) {
    return Prefab{"Passenger", [shape = std::move(shape), dress = std::move(dress)](Object& object) {
                      Passenger& passenger = object.AddComponent<Passenger>();
                      passenger.Sprite.Name = shape;
                      if (dress) dress(object, passenger);
                  }};
}

} // namespace octo
