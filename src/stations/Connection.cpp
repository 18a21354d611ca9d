/*
 * Keeps a link's station and line by address, so both must outlive it, and turns them into numbers
 * for saving, since an address means nothing in a later run.
 */
#include "stations/Connection.h"

#include <utility>

#include "stations/LineStops.h"
#include "stations/StationModel.h"

namespace octo {

Connection::Connection(octo::StationModel& station, std::vector<Vec3> path, octo::LineStops& line,
                       octo::Direction direction)
    : Station(&station), Path(std::move(path)), Line(&line), Direction(direction) {}

ConnectionState Connection::GetState() const {
    ConnectionState s;
    s.StationId = Station->StationId();
    s.Path = Path;
    s.LineType = Line->LineType();
    s.Direction = static_cast<int32_t>(Direction);
    return s;
}

} // namespace octo
