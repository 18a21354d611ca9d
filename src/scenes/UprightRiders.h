#pragma once
// Passengers aboard a train sit in seats that turn with it, but each token
// stays upright, so a square never reads as a diamond on a diagonal leg.
#include "platform/core/Component.h"

namespace octo {

class Object;

class UprightRiders : public Component {
public:
    Object* Seats = nullptr; // set in the template: the tokens' parent

protected:
    void LateUpdate() override;
};

} // namespace octo
