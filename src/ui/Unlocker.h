#pragma once
// The menu's city buttons the total has opened, made interactable. The
// unlocked state is not stored; it is worked out from the total each time the
// menu starts.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace octo {

class Button;

class unlocker : public Component {
public:
    // One button per lockable city, by city name. Buttons are only ever made
    // interactable here; their first state comes from the scene.
    std::vector<std::pair<std::string, Button*>> cities;

protected:
    void Start() override;
};

} // namespace octo
