#include "game/save/GameStateCheck.h"

#include <cmath>

namespace octo {
namespace {

constexpr int32_t kPortCount = 8; // compass ports Top..TopLeft
constexpr int32_t kMaxLane = 2;   // lanes 0 (middle), 1 and 2 beside it
constexpr int32_t kDirectionCount = 2;

std::string At(const char* list, size_t index) {
    return std::string(list) + '[' + std::to_string(index) + ']';
}

class Checker {
public:
    explicit Checker(const GameState& s)
        : _stations(static_cast<int64_t>(s.stations.size())), _lines(static_cast<int64_t>(s.lines.size())) {}

    std::optional<std::string> fault;

    void Station(const std::string& where, int32_t id) {
        if (!fault && (id < 0 || id >= _stations))
            fault = where + " " + std::to_string(id) + " is not a station";
    }
    void Line(const std::string& where, int32_t type) {
        if (!fault && (type < 0 || type >= _lines))
            fault = where + " " + std::to_string(type) + " is not a line";
    }
    void Range(const std::string& where, int32_t value, int32_t min, int32_t max) {
        if (!fault && (value < min || value > max))
            fault = where + " " + std::to_string(value) + " is outside " + std::to_string(min) + ".." +
                    std::to_string(max);
    }
    void Finite(const std::string& where, Vec3 v) {
        if (!fault && !(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)))
            fault = where + " is not a finite position";
    }

private:
    int64_t _stations;
    int64_t _lines;
};

} // namespace

std::optional<std::string> FindSaveFault(const GameState& state) {
    Checker c(state);
    if (state.stations.empty()) return std::string("the saved game has no station");
    c.Range("locomotivesMax", state.locomotivesMax, 0, INT32_MAX);
    c.Range("stationsUpgrade", state.stationsUpgrade, 0, INT32_MAX);
    c.Range("clock.cycles", state.clock.cycles, 0, INT32_MAX);

    for (size_t i = 0; i < state.stations.size() && !c.fault; ++i) {
        const StationState& s = state.stations[i];
        const std::string at = At("stations", i);
        if (s.stationId != static_cast<int32_t>(i))
            return at + ".stationId " + std::to_string(s.stationId) + " does not match its position";
        c.Range(at + ".stationType", s.stationType, 0, INT32_MAX);
        c.Range(at + ".maxPassengers", s.maxPassengers, 0, INT32_MAX);
        c.Finite(at + ".stationPosition", s.stationPosition);
        for (size_t k = 0; k < s.passengers.size(); ++k)
            c.Range(at + "." + At("passengers", k), s.passengers[k], 0, INT32_MAX);
        for (size_t k = 0; k < s.connections.size(); ++k) {
            const ConnectionState& link = s.connections[k];
            const std::string lat = at + "." + At("connections", k);
            c.Station(lat + ".StationId", link.StationId);
            c.Line(lat + ".LineType", link.LineType);
            c.Range(lat + ".Direction", link.Direction, 0, kDirectionCount - 1);
        }
        for (size_t k = 0; k < s.routeConnections.size(); ++k) {
            const RouteConnectionState& port = s.routeConnections[k];
            const std::string pat = at + "." + At("routeConnections", k);
            c.Station(pat + ".StationId", port.StationId);
            c.Line(pat + ".LineType", port.LineType);
            c.Range(pat + ".Route", port.Route, 0, kPortCount - 1);
            c.Range(pat + ".Index", port.Index, -1, kMaxLane);
        }
    }

    for (size_t i = 0; i < state.lines.size() && !c.fault; ++i) {
        const LineState& line = state.lines[i];
        const std::string at = At("lines", i);
        if (line.lineType != static_cast<int32_t>(i))
            return at + ".lineType " + std::to_string(line.lineType) + " does not match its position";
        for (size_t k = 0; k < line.stations.size(); ++k)
            c.Station(at + "." + At("stations", k), line.stations[k]);
        for (size_t k = 0; k < line.locomotives.size(); ++k) {
            const LocomotiveState& train = line.locomotives[k];
            const std::string tat = at + "." + At("locomotives", k);
            c.Station(tat + ".currentStationId", train.currentStationId);
            if (train.nextStationID != -1) c.Station(tat + ".nextStationID", train.nextStationID);
            c.Range(tat + ".direction", train.direction, 0, kDirectionCount - 1);
            c.Range(tat + ".maxPassengers", train.maxPassengers, 0, INT32_MAX);
            for (size_t m = 0; m < train.stations.size(); ++m)
                c.Station(tat + "." + At("stations", m), train.stations[m]);
        }
        for (size_t k = 0; k < line.tempSections.size(); ++k) {
            const TempSectionState& section = line.tempSections[k];
            const std::string sat = at + "." + At("tempSections", k);
            if (section.tempStation != -1) c.Station(sat + ".tempStation", section.tempStation);
            for (size_t m = 0; m < section.tempStations.size(); ++m)
                c.Station(sat + "." + At("tempStations", m), section.tempStations[m]);
        }
    }
    return c.fault;
}

} // namespace octo
