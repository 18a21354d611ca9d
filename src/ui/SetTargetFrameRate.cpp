/*
 * Passes the component's frameRate to the engine's time once, at start.
 */
#include "ui/SetTargetFrameRate.h"

#include "platform/core/Engine.h"

namespace octo {

void SetTargetFrameRate::Start() {
    GetEngine().GetTime().SetTargetFrameRate(frameRate);
}

} // namespace octo
