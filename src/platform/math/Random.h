#pragma once
// The game's one random generator. Seeded from --seed so that a headless run
// with the same seed and input repeats exactly. Draws depend only on the
// 64-bit Mersenne Twister, whose output the C++ standard fixes, so a seed
// gives the same sequence with any compiler or standard library.
#include <cstdint>
#include <random>

namespace octo {

class Random {
public:
    explicit Random(uint64_t seed = 0) : _engine(seed) {}
    void Seed(uint64_t seed) { _engine.seed(seed); }
    // Uniform float in the closed range [min, max] (either order); min when
    // the range is empty or not a number.
    float Range(float min, float max);
    // Uniform integer in the half-open range [min, max); returns min when max <= min.
    int Range(int min, int max);

    // The float draw uses 24 random bits: 0 maps to 0 and kUnitBitsMax to 1,
    // so both ends of a closed range can come out.
    static constexpr uint32_t kUnitBitsMax = (1u << 24) - 1;
    static float UnitFromBits(uint32_t bits) {
        return static_cast<float>(bits & kUnitBitsMax) / static_cast<float>(kUnitBitsMax);
    }

private:
    std::mt19937_64 _engine;
};

} // namespace octo
