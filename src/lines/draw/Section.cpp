/*
 * Treats the pieces of one drawn link as a group: colour changes and returns go to each piece in
 * list order, while the corner's turn is looked up from the ports held by the stations' handlers.
 * Those ports must be set before SetCorner runs, or the corner keeps the rotation it had.
 */
#include "lines/draw/Section.h"

#include "lines/Line.h"
#include "lines/draw/Corner.h"
#include "lines/draw/Segment.h"
#include "stations/Station.h"

namespace octo {

Section::Section(octo::Line& onLine, StationModel& from, StationModel* to)
    : line(&onLine), station1(&from), station2(to) {}

bool Section::ContainsStations(const StationModel& a, const StationModel& b) const {
    // Ends are compared by address, so a null station2 matches nothing, and passing one station
    // twice matches a section that has it at either end.
    auto isEnd = [this](const StationModel& s) { return &s == station1 || &s == station2; };
    return isEnd(a) && isEnd(b);
}

void Section::SetCorner(StationModel& from, StationModel* to, bool temp) {
    Corner* corner = nullptr;
    for (Segment* piece : Segments) {
        if ((corner = dynamic_cast<Corner*>(piece))) break;
    }
    if (!corner) return;

    Route fromRoute = Route::Length;
    Route toRoute = Route::Length;
    if (to) {
        const RouteConnection* atFrom = from.Handler().FindRoute(*line, *to, temp);
        const RouteConnection* atTo = to->Handler().FindRoute(*line, from, temp);
        if (!atFrom || !atTo) return;
        fromRoute = atFrom->Route;
        toRoute = atTo->Route;
    } else {
        const RouteConnection* provisional = from.Handler().TempRoute();
        if (!provisional) return;
        fromRoute = provisional->Route;
        toRoute = provisional->TargetRoute;
    }
    corner->SetRotation(fromRoute, toRoute);
}

void Section::Update(Rgba color, bool temp, int32_t index) {
    for (Segment* piece : Segments)
        piece->SetColor(color, temp);
    Index = index;
}

void Section::Reset() {
    for (Segment* piece : Segments)
        piece->Return();
    // Without this, a second Reset would return the same pieces again.
    Segments.clear();
}

} // namespace octo
