#include "scenes/UprightRiders.h"

#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "stations/LayoutGroup.h"

namespace octo {

void UprightRiders::Start() {
    if (!Layout) return;
    Layout->Refreshed = [this] { _laidOut = true; };
    _watching = true;
}

void UprightRiders::LateUpdate() {
    if (!OCTO_ASSERT(Seats, "the train template did not wire the riders' seats")) return;
    const Quat upright = Seats->Rotation().Inverse();
    // A large city has hundreds of trains: most frames neither turn their
    // seats nor lay their tokens out anew.
    if (_watching && !_laidOut && upright == _upright) return;
    for (size_t i = 0; i < Seats->ChildCount(); ++i)
        if (Object* token = Seats->Child(i); !(token->LocalRotation() == upright))
            token->SetLocalRotation(upright);
    _laidOut = false;
    _upright = upright;
}

} // namespace octo
