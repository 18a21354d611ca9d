#pragma once
// Compass ports of a station and the small enums that go with links.
// The numeric values are stored in saved games: never renumber them.
#include <cstdint>

namespace octo {

// The eight ports, clockwise from +y in steps of 45 degrees. Even ports are
// orthogonal, odd ports diagonal. `Length` is the count and stands for "no port".
enum class Route : int32_t {
    Top = 0,
    TopRight = 1,
    Right = 2,
    BotomRight = 3,
    Botom = 4,
    BotomLeft = 5,
    Left = 6,
    TopLeft = 7,
    Length = 8,
};

// Sense along a line's station list.
enum class Direction : int32_t { Forward = 0, Back = 1 };

// Which port entries a geometry query considers.
enum class ConnectionType : int32_t { Normal = 0, Temp = 1, Any = 2 };

constexpr int32_t kRouteCount = 8;

constexpr int32_t ToInt(Route r) {
    return static_cast<int32_t>(r);
}

// Wraps any integer onto the eight ports (negative values too).
constexpr Route RouteFromIndex(int32_t i) {
    return static_cast<Route>(((i % kRouteCount) + kRouteCount) % kRouteCount);
}

// Orthogonal ports (Top, Right, Botom, Left). `Length` counts as even.
constexpr bool IsEven(Route r) {
    return ToInt(r) % 2 == 0;
}

// One of the eight real ports (not `Length`).
constexpr bool IsPort(Route r) {
    return ToInt(r) >= 0 && ToInt(r) < kRouteCount;
}

} // namespace octo
