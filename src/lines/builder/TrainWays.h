#pragma once
// What the line builder asks of a line's trains: whether a train's current leg
// still exists, whether it runs between two stations, and a one-shot notice
// that its way changed (called back when it next reaches a station). The
// trains fill these in; until they do, the questions are never asked because
// no line holds a train, and empty answers are the safe ones (on its way, not
// between those stations, notice dropped).
#include <functional>
#include <utility>

namespace octo {

class Locomotive;
class StationModel;

struct TrainWays {
    // The train's leg from its current to its next station is still a link of its line.
    std::function<bool(Locomotive&)> onWay;
    // The train's current leg runs between these two stations, either way.
    std::function<bool(Locomotive&, StationModel&, StationModel&)> onWayBetween;
    // The train keeps following its old way and calls onArrived at its next station.
    std::function<void(Locomotive&, std::function<void()> onArrived)> onLineChanged;

    bool OnWay(Locomotive& train) const { return !onWay || onWay(train); }
    bool OnWay(Locomotive& train, StationModel& station1, StationModel& station2) const {
        return onWayBetween && onWayBetween(train, station1, station2);
    }
    void OnLineChanged(Locomotive& train, std::function<void()> onArrived) const {
        if (onLineChanged) onLineChanged(train, std::move(onArrived));
    }
};

} // namespace octo
