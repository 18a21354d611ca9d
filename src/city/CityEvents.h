#pragma once
// The events of one game in one city. The controller owns them and hands
// each part to whoever raises or listens, so they live and die with the game.
#include "game/week/StockEvents.h"
#include "lines/LineEvents.h"
#include "trains/TrainEvents.h"

namespace octo {

struct CityEvents {
    LineEvents Lines;
    StockEvents Stock;
    TrainEvents Trains;
};

} // namespace octo
