#pragma once
// Conversions between the lines' and stations' own snapshots and the records
// of the saved game.
#include "game/save/ConnectionState.h"
#include "game/save/LineState.h"
#include "lines/Line.h"
#include "stations/Connection.h"
#include "stations/RouteConnection.h"

namespace octo {

LineState ToSave(const LineSnapshot& line);
LineSnapshot FromSave(const LineState& line);
ConnectionState ToSave(const ConnectionSnapshot& connection);
RouteConnectionState ToSave(const RouteConnectionSnapshot& route);

} // namespace octo
