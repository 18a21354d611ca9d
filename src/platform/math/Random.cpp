#include "platform/math/Random.h"

#include <algorithm>

namespace octo {

float Random::Range(float min, float max) {
    if (!(max != min) || max != max || min != min) return min;
    float t = UnitFromBits(static_cast<uint32_t>(_engine() >> 40));
    float v = min + (max - min) * t;
    // Rounding may step just past an end.
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Unbiased draw by rejection; written out rather than left to a standard
    // distribution, whose algorithm differs between libraries.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw;
    do
        draw = _engine();
    while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

} // namespace octo
