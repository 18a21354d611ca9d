#include "scenes/UprightRiders.h"

#include "platform/core/Assert.h"
#include "platform/core/Object.h"

namespace octo {

void UprightRiders::LateUpdate() {
    if (!OCTO_ASSERT(Seats, "the train template did not wire the riders' seats")) return;
    const Quat upright = Seats->Rotation().Inverse();
    for (size_t i = 0; i < Seats->ChildCount(); ++i)
        if (Object* token = Seats->Child(i); !(token->LocalRotation() == upright))
            token->SetLocalRotation(upright);
}

} // namespace octo
