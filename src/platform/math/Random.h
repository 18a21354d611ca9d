#pragma once
// The game's one random generator. Seeded from --seed so that a headless run
// with the same seed and input repeats exactly.
#include <cstdint>
#include <random>

namespace octo {

class Random {
public:
    explicit Random(uint64_t seed = 0) : _engine(seed) {}
    void Seed(uint64_t seed) { _engine.seed(seed); }
    // Uniform float in the closed range [min, max].
    float Range(float min, float max);
    // Uniform integer in the half-open range [min, max); returns min when max <= min.
    int Range(int min, int max);

private:
    std::mt19937_64 _engine;
};

} // namespace octo
