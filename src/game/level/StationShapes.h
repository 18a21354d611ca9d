#pragma once
// The sprite names a station kind may be drawn with. Level files are checked
// against this list so a misspelt shape is caught when the city is loaded,
// not as an invisible station.
#include <span>
#include <string_view>

namespace octo {

std::span<const std::string_view> StationShapes();
bool IsStationShape(std::string_view name);

} // namespace octo
