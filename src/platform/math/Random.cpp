#include "platform/math/Random.h"

#include <cmath>
#include <limits>

namespace octo {

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // Draw a 24-bit integer so both ends of the closed range are reachable.
    uint64_t bits = _engine() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    float v = min + (max - min) * t;
    return v > max ? max : v;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(_engine);
}

} // namespace octo
