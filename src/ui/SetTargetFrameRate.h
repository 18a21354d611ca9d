#pragma once
// Sets the application's frame rate when a scene starts.
#include "platform/core/Component.h"

namespace octo {

class SetTargetFrameRate : public Component {
public:
    int frameRate = 60;

protected:
    void Start() override;
};

} // namespace octo
