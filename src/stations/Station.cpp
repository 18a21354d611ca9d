#include "stations/Station.h"

#include <algorithm>

#include "lines/Line.h"
#include "platform/core/Object.h"

namespace octo {

Station::Station() : _handler(std::make_unique<StationHandler>(*this)) {}

Station::~Station() = default;

void Station::Init(int32_t id, int32_t type, Vec3 position, float timer, bool animate) {
    _stationType = type;
    _stationId = id;
    GetObject().SetLocalPosition(position);
    _fullStationDuration = timer;
    if (animate) FireTrigger("Spawn");
}

Vec3 Station::Position() const {
    return GetObject().LocalPosition();
}

void Station::AddLine(Line& line) {
    if (std::find(_lines.begin(), _lines.end(), &line) != _lines.end()) return;
    _lines.push_back(&line);
    TintHighlight(line.Color);
    FireTrigger("Select");
}

void Station::RemoveLine(Line& line) {
    EraseLine(line);
    ShowOutline(Rgba::White(), false);
    TintHighlight(line.Color);
    FireTrigger("Deselect");
}

void Station::Remove(Line& line) {
    _handler->ClearAllConnections(line);
    EraseLine(line);
    HighlightStation(&line, false);
    TintHighlight(line.Color);
    FireTrigger("Deselect");
}

void Station::HighlightStation(const Line* line, bool active) {
    ShowOutline(line ? line->Color : Rgba::White(), active);
}

void Station::EraseLine(const Line& line) {
    std::erase(_lines, &line);
}

void Station::ShowOutline(Rgba, bool) {}

void Station::TintHighlight(Rgba) {}

void Station::FireTrigger(std::string_view) {}

} // namespace octo
