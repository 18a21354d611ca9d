#pragma once
// The game's look in one place: a light paper map, dark ink, and the
// interface's colours and sizes (in reference units of a 1920x1080 canvas).
#include "platform/math/Math.h"

namespace octo::theme {

inline constexpr Rgba kPaper{0.965f, 0.957f, 0.937f, 1};
inline constexpr Rgba kInk{0.16f, 0.17f, 0.20f, 1};
inline constexpr Rgba kInkSoft{0.16f, 0.17f, 0.20f, 0.55f};
inline constexpr Rgba kCountdownTrack{0.16f, 0.17f, 0.20f, 0.12f};
inline constexpr Rgba kCard{1, 1, 1, 1};
inline constexpr Rgba kDim{0.10f, 0.11f, 0.14f, 0.55f};
inline constexpr Rgba kAccent{0.0f, 0.45f, 0.70f, 1};
inline constexpr Rgba kWarning{0.80f, 0.20f, 0.10f, 1};
inline constexpr Rgba kButtonText{1, 1, 1, 1};
inline constexpr Rgba kHudButton{0.40f, 0.43f, 0.48f, 1};  // a city's restart and menu buttons
inline constexpr Rgba kClockDay{0.98f, 0.83f, 0.35f, 1};   // the face by day, the hand by night
inline constexpr Rgba kClockNight{0.15f, 0.20f, 0.36f, 1}; // the face by night, the hand by day

inline constexpr float kStationSize = 0.72f;   // world units across a station's shape
inline constexpr float kCountdownSize = 1.35f; // the countdown ring around a station
// Across the disc that cuts a line passing under a station it does not call at.
inline constexpr float kStationClearance = 1.1f;
// The countdown ring's order inside a station: behind every line piece, so the
// lines through an overcrowded station stay whole (the stations' container
// stands 1000 in front of the map; line pieces sit at or just in front of it).
inline constexpr float kCountdownZ = 1100.0f;
// A station takes touches on its shape in front of everything; the wider ring
// around it (easier to hit with a finger) lies behind the trains, so a train
// entering or leaving the station takes the touch there, and in front of
// every line piece and end marker (the stations' container stands 1000 in
// front of the map).
inline constexpr float kStationShapeTouch = 0.4f; // radius
inline constexpr float kStationReachTouch = 0.54f;
inline constexpr float kStationReachZ = 850.0f;
// The stations' container stands this far in front of the map (its children's
// draw order and touches add to it).
inline constexpr float kStationsLayerZ = -1000.0f;
inline constexpr float kTokenSize = 0.24f;  // a waiting passenger's token
inline constexpr float kStationZ = -500.0f; // stations over every line piece
inline constexpr float kTrainLength = 0.9f; // a train's body along its way
inline constexpr float kTrainWidth = 0.5f;
inline constexpr float kTrainZ = -300.0f;  // trains over the lines, under the stations
inline constexpr float kCameraSize = 6.0f; // half the visible height at the start of a game
// Width over height of the part of the map every window shows whole; stations
// are placed inside it, so an upright or narrow window hides none of them.
inline constexpr float kPlayAreaAspect = 16.0f / 9.0f;

} // namespace octo::theme
