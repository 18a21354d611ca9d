#pragma once
// A stop of the network as the player sees and touches it: the scene
// component over a StationModel (kind, id, place, lines, books of links and
// ports, waiting passengers, capacity). It shows the waiting tokens laid out
// beside it, the overcrowding countdown that ends the game, the outline and
// tint of the lines it serves, and plays its animation triggers; it turns
// pointer events into its own events for the line builder and times a long
// press of a finger resting on it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/save/StationState.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/input/PointerHandlers.h"
#include "platform/math/Math.h"
#include "stations/StationHandler.h"
#include "stations/StationIndex.h"
#include "stations/StationModel.h"

namespace octo {

class LineStops;
class Animator;
class Image;
class Object;
class LayoutGroup;
class Passenger;
class PassengersFactory;
class Timer;

class Station : public Component,
                public StationModel,
                public IBeginDragHandler,
                public IDragHandler,
                public IEndDragHandler,
                public IPointerEnterHandler,
                public IPointerUpHandler,
                public IPointerExitHandler {
    // What Update reads in every frame, first, beside the bases' fields: a
    // large city updates thousands of stations a frame.
    bool _isPointerDown = false;
    bool _longPressTriggered = false;
    bool _laidOut = false; // the tokens were laid out at least once
    bool _layoutUpgraded = false;
    uint32_t _layoutPortsVersion = 0;
    double _shakeStart = -1; // real time the shake began; -1 when still

public:
    static constexpr double _durationThreshold = 0.25; // long-press and lockout time, seconds

    // Set in the station's template. Each may be missing: a bare station,
    // as the route and line-editing tests make, keeps its rules and shows
    // nothing, so these are checked where used rather than asserted.
    LayoutGroup* PassengersLayout = nullptr;
    octo::Timer* Timer = nullptr;
    Image* Outline = nullptr;   // shown in a line's colour while the builder highlights the station
    Image* Highlight = nullptr; // tinted with the colour of the line last added or removed
    // Shown once the station is upgraded.
    Image* UpgradeMark = nullptr;
    // A disc of the map's colour between the lines and the shape, shown while
    // a drawn link passes under a station that serves no line: the line is
    // seen to break around it instead of calling at it.
    Image* Clearance = nullptr;
    // The station's shape, shaken when a gesture is refused here.
    Object* Body = nullptr;

    Event<Station&, PointerEvent&> BeginDrag;
    Event<Station&, PointerEvent&> Drag;
    Event<Station&, PointerEvent&> EndDrag;
    Event<Station&, PointerEvent&> PointerEnter;
    Event<Station&, PointerEvent&> PointerExit;
    Event<Station&, PointerEvent&> PointerUp;
    Event<Station&> FullStationTimeOver;
    Event<Station&> LongPress;
    Event<> StationUpgraded;
    // A gesture was refused here (raised by Refuse, for the sound).
    Event<> Refused;

    Station();
    ~Station() override;

    // The station that shows a model met through the books of links and
    // ports: every model in a game is a station's. Null for null.
    static Station* Of(StationModel* model) { return static_cast<Station*>(model); }
    static const Station* Of(const StationModel* model) { return static_cast<const Station*>(model); }

    // Stores kind, id and countdown length (seconds) and places the station at
    // position, local to the stations' parent. animate: spawned during play.
    void Init(int32_t id, int32_t type, Vec3 position, float timer, bool animate);

    // Appends a line new to the station, tinted and selected.
    void AddLine(LineStops& line);
    // Drops the line from the station's lines.
    void RemoveLine(LineStops& line);
    // Takes the station off the line: its links here and non-temporary ports.
    void Remove(LineStops& line);
    // Outline in the line's colour (white for no line), shown while active.
    void HighlightStation(const LineStops* line, bool active);
    // Marks the station that would receive an upgrade ("Grow"/"Less").
    void HighlightStation(bool value);
    // A faint ring while the mouse rests on the station; a line's highlight
    // (HighlightStation with a line) takes over from it.
    void ShowHover(bool on);

    // Raises the capacity once, from 5 to 8.
    void UpgradeStation();

    // Starts timing a long press; onComplete runs once if the finger stays.
    void PointedDown(std::function<void(Station&)> onComplete);
    // A short shake of the shape: the answer to a gesture refused here (no
    // free line, the station's line limit, no free port).
    void Refuse();
    // A link of a line it does not serve passes under it (see Clearance).
    void SetUnderLine(bool under);
    bool IsUnderLine() const { return _underLine; }
    bool IsShaking() const { return _shakeStart >= 0; }
    bool IsLongPressTiming() const { return _isPointerDown; }
    bool IsLongPressLocked() const { return _longPressTriggered; }

    StationState GetState() const;
    // Restores capacity, countdown fill, links and ports; the lines and
    // stations are the game's restored lists.
    void SetState(const StationState& state, const std::vector<LineStops*>& lines,
                  const StationIndex& stations);

    void OnBeginDrag(PointerEvent& e) override { BeginDrag.Raise(*this, e); }
    void OnDrag(PointerEvent& e) override { Drag.Raise(*this, e); }
    void OnEndDrag(PointerEvent& e) override { EndDrag.Raise(*this, e); }
    void OnPointerEnter(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerExit(PointerEvent& e) override;

protected:
    void Awake() override;
    // Sleeps while the tokens stand laid out for the ports and capacity of
    // now, and no shake or long press is under way.
    void Update() override;
    void PortsOrCapacityChanged() override { WakeUpdate(); }

private:
    void ShowOutline(Rgba color, bool visible);
    void TintHighlight(Rgba color);
    void ShowUpgradeMark();
    void FireTrigger(std::string_view trigger);
    void StartCountdown();
    // Raises LongPress once a finger has rested long enough, then locks out
    // a new one for as long again.
    void TimeLongPress();
    // The queue changed: tokens laid out, the countdown started or stopped.
    void ShowArrived(Passenger& passenger);
    void ShowLeft(Passenger& passenger);
    // Lays the waiting tokens out on a side of the station no link or end
    // marker leaves from, clear of an upgraded station's rim (checked every
    // frame; links and markers come and go with every edit, but the entries
    // are walked only when the model's ports version moved: otherwise a large
    // city's every station would read its entries in every frame).
    void PlaceTokensClear();
    void Shake();
    PassengersFactory& Factory();
    double Now() const;

    Animator* _animator = nullptr;
    PassengersFactory* _factory = nullptr;
    bool _isHighlighted = false;
    double _startPressTime = 0;
    double _holdTime = 0;
    // The template's token grid, taken on first use, and the ports (bit per
    // port) and rim it was last laid out for.
    struct TokenLayout {
        Vec2 offset, spacing;
    };
    std::optional<TokenLayout> _tokenLayout;
    uint32_t _markerPorts = 0;
    bool _underLine = false;
    uint32_t _linkPorts = 0;
    bool _hoverShown = false;
    Vec3 _bodyRest{};
};

} // namespace octo
