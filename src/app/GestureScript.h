#pragma once
// A gesture script: timed single-finger gestures that drive the game like a
// player would. File format:
//   {"gestures":[{"at": T, "path": [P, ...], "duration": D, "hold": H}],
//    "events": [{"at": T, "key": "Space"}, ...]}
// P is [x, y] in world units, {"station": ID}, {"ui": "NAME"},
// {"marker": [LINE, END]} or {"link": [LINE, I]}. A recording is such a
// script in which every pointer sample has its own time (see Gesture::times)
// plus a "recording" member read by Recording.h.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/input/WindowEvent.h"
#include "platform/math/Math.h"

namespace octo {

struct WorldPoint {
    Vec2 position;
};
struct StationPoint {
    int id = 0;
};
struct UiPoint {
    std::string name;
};
// The end marker at end END (0: first station, 1: last) of line LINE.
struct MarkerPoint {
    int line = 0;
    int end = 0;
};
// The middle of link I (0: between the first two stations) of line LINE.
struct LinkPoint {
    int line = 0;
    int index = 0;
};
// The current centre of train I (0: the first placed) of line LINE.
struct TrainPoint {
    int line = 0;
    int index = 0;
};
// Where the finger goes. Everything but a world point is looked up while the
// script runs, since stations, markers and links appear during play.
using ScriptPoint = std::variant<WorldPoint, StationPoint, UiPoint, MarkerPoint, LinkPoint, TrainPoint>;

// "[1.5, -2]", "station 3", "interface element \"play\"", ... for messages.
std::string DescribePoint(const ScriptPoint& point);

struct Gesture {
    double at = 0;                 // game time of the press, seconds
    std::vector<ScriptPoint> path; // at least one point
    double duration = 0;           // game seconds spent moving along the path
    double hold = 0;               // game seconds resting at the last point before the lift
    // [x, y] points are screen pixels instead of world units ("units": "pixels").
    bool pixels = false;
    // When not empty (one per point, the first 0, never decreasing): every
    // point is one pointer sample at at + times[i], several in one frame when
    // their times fall in it; duration and hold are not used.
    std::vector<double> times{};
    // With times, what each sample is: 'd' press, 'm' move, 'u' lift. Empty:
    // the first point presses, the last lifts, those between move.
    std::string phases{};

    bool Timed() const { return !times.empty(); }
    // When the finger lifts (or a timed gesture's last sample is sent).
    double End() const { return Timed() ? at + times.back() : at + duration + hold; }
};

// A key press or a change of the window, at a game time.
struct ScriptEvent {
    enum class Kind { Key, FocusLost, Minimized, Screen };
    double at = 0;
    Kind kind = Kind::Key;
    Key key = Key::Space; // Kind::Key
    Vec2 screen{};        // Kind::Screen: the drawable's new size in pixels
};

struct GestureScript {
    std::string source;                // file name, to prefix messages
    std::vector<Gesture> gestures;     // in time order; each lifts before the next presses
    std::vector<ScriptEvent> events{}; // in time order
};

// The names keys have in scripts ("Space", "1", "2", "Escape", "F11", "M").
const char* KeyName(Key key);

// The script as text in the format the parser reads, one gesture or event a
// line. `recording`, when not empty, is the JSON text of a "recording" member.
std::string GestureScriptText(const GestureScript& script, const std::string& recording = {});

// Parses the text of a script. On failure returns nothing and sets `error` to
// one line naming `source` and the member, e.g.
// "s.json: gestures[2].path[0]: expected [x, y] or {"station": ID}".
std::optional<GestureScript> ParseGestureScript(std::string_view text, const std::string& source,
                                                std::string& error);
// A script longer than this is refused unread: no hand-written or generated
// script comes near it.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
std::optional<GestureScript> LoadGestureScript(const std::string& path, std::string& error);

} // namespace octo
