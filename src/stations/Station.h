#pragma once
// A stop of the network: its kind, id and place, the lines that call at it and
// its StationHandler with the books of links and ports.
//
// The visible side (outline, highlight tint, animation triggers) goes through
// the private visual hooks below, so that the countdown, waiting passengers,
// animator and pointer events can be added without changing the bookkeeping.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "stations/StationHandler.h"

namespace octo {

struct Line;

class Station : public Component {
public:
    // Starting capacity of waiting passengers.
    static constexpr int32_t maxPassengers = 5;

    Station();
    ~Station() override;

    // Stores kind, id and countdown length (seconds) and places the station at
    // position, local to the stations' parent. animate: spawned during play.
    void Init(int32_t id, int32_t type, Vec3 position, float timer, bool animate);

    StationHandler& Handler() { return *_handler; }
    const StationHandler& Handler() const { return *_handler; }
    // Index of the station's kind in the level's list of kinds.
    int32_t StationType() const { return _stationType; }
    // Unique within a game; the station's index in the game's list.
    int32_t StationId() const { return _stationId; }
    // Position relative to the stations' parent.
    Vec3 Position() const;
    // Lines calling here, in the order added, no duplicates.
    const std::vector<Line*>& Lines() const { return _lines; }
    float FullStationDuration() const { return _fullStationDuration; }

    // Appends a line new to the station.
    void AddLine(Line& line);
    // Drops the line from the station's lines.
    void RemoveLine(Line& line);
    // Takes the station off the line: its links here and non-temporary ports.
    void Remove(Line& line);
    // Outline in the line's colour (white for no line), shown while active.
    void HighlightStation(const Line* line, bool active);

private:
    friend class StationHandler;
    // Plain removal used by the handler when a line's last link here goes.
    void EraseLine(const Line& line);

    // Visual hooks; the drawing pass binds them to the station's images and
    // animation controller. The bookkeeping above only calls them.
    void ShowOutline(Rgba color, bool visible);
    void TintHighlight(Rgba color);
    void FireTrigger(std::string_view trigger);

    std::unique_ptr<StationHandler> _handler;
    std::vector<Line*> _lines;
    int32_t _stationType = 0;
    int32_t _stationId = 0;
    int32_t _maxPassengers = maxPassengers;
    float _fullStationDuration = 0.0f;
};

} // namespace octo
