#pragma once
// The SDL display: a real window, or an offscreen software canvas for
// benchmarks and image checks. No SDL types leak out of here.
#include <memory>
#include <string>

#include "platform/render/Display.h"

namespace octo {

// A resizable, high-DPI aware window (fullscreen if asked) with an accelerated
// renderer, falling back to software. nullptr with a reason on failure.
std::unique_ptr<Display> CreateSdlDisplay(const DisplayConfig& config, std::string& error);

// Draws into a width x height software surface: no window, no video driver
// and no input (Poll reports nothing); IsHeadless() is true, yet Render and
// SaveScreenshot work.
std::unique_ptr<Display> CreateOffscreenSdlDisplay(int width, int height, std::string& error);

} // namespace octo
