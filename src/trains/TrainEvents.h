#pragma once
// Trains as they start running and as they are taken off, raised by whoever
// runs them and heard by what follows single trains (drags, sounds).
#include "platform/core/Event.h"

namespace octo {

class Locomotive;

struct TrainEvents {
    // A train starts running (make it draggable).
    Event<Locomotive&> LocomotiveAdded;
    // Just before a train is taken off (stop following it).
    Event<Locomotive&> LocomotiveRemoved;
};

} // namespace octo
