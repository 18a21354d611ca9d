#pragma once
// Saved state of one train.
#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace octo {

class Archive;

struct LocomotiveState {
    int32_t currentStationId = 0;
    int32_t nextStationID = -1; // -1: no station ahead
    std::vector<Vec3> path;     // remaining path; empty when the train had none to save
    Vec3 position;              // world coordinates
    Vec3 anchoredPosition;      // in the train's container, z written as 0
    Quat rotation;              // in the train's container
    int32_t direction = 0;      // 0 forward, 1 back along the line
    int32_t maxPassengers = 0;
    std::vector<int32_t> passengers; // wanted kinds aboard, in boarding order
    // The train's own station list. The owner fills it only together with a
    // non-empty path, so a train without a path saves "stations":[].
    std::vector<int32_t> stations;
    // Carriages hung on the train (0 or 1); each adds maxPassengers seats.
    int32_t carriages = 0;
    friend bool operator==(const LocomotiveState&, const LocomotiveState&) = default;
};

void Describe(Archive& a, LocomotiveState& s);

} // namespace octo
