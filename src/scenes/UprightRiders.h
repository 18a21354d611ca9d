#pragma once
// Passengers aboard a train sit in seats that turn with it, but each token
// stays upright, so a square never reads as a diamond on a diagonal leg.
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace octo {

class LayoutGroup;
class Object;

class UprightRiders : public Component {
public:
    Object* Seats = nullptr; // set in the template: the tokens' parent
    // Set in the template: what lays the tokens out on Seats. A token's turn
    // changes only there (unturned) and here, so the tokens are looked at
    // only after a layout or a turn of the seats. Without it, every frame.
    LayoutGroup* Layout = nullptr;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool _watching = false; // told of every layout
    bool _laidOut = true;   // a layout came since the tokens were last turned
    Quat _upright{};        // the turn they were given then
};

} // namespace octo
