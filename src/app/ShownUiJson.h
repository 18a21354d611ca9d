#pragma once
// The active scene's touch targets and text sizes (see ShownUi) as JSON, for
// the page's test: {"pixelsPerPoint": P, "targets": [{"name", "x", "y", "w",
// "h"}], "labels": [{"name", "text", "pixels"}]}, in screen pixels.
#include <string>

namespace octo {

class Engine;

std::string ShownUiJson(Engine& engine);

} // namespace octo
