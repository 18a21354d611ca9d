#pragma once
// Widens the view by one unit of view size, smoothly on game time, each time
// the game asks (every tenth station), up to a ceiling.
#include "platform/core/Component.h"

namespace octo {

class Camera;

class CameraZoom : public Component {
public:
    float zoomDuration = 2.0f; // seconds of game time for one zoom-out
    Camera* camera = nullptr;
    float maxScale = 10.0f; // no zoom-out starts once the view size has reached this

    // Half the visible height in world units.
    float ViewSize() const;
    void SetViewSize(float size);
    // Starts one zoom-out unless the view is already at the ceiling.
    void Zoom();
};

} // namespace octo
