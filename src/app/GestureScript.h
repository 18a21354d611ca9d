#pragma once
// A gesture script: timed single-finger gestures that drive the game like a
// player would. File format:
//   {"gestures":[{"at": T, "path": [P, ...], "duration": D, "hold": H}]}
// P is [x, y] in world units, {"station": ID}, {"ui": "NAME"},
// {"marker": [LINE, END]} or {"link": [LINE, I]}.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
};

struct GestureScript {
    std::string source;            // file name, to prefix messages
    std::vector<Gesture> gestures; // in time order; each lifts before the next presses
};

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
