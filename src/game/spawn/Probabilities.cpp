/*
 * Turns a draw into an index by walking the running sum of the weights.
 */
#include "game/spawn/Probabilities.h"

namespace octo {

float Probabilities::Total(const std::vector<float>& probabilities) {
    float total = 0;
    for (float p : probabilities)
        total += p;
    return total;
}

size_t Probabilities::IndexFor(const std::vector<float>& probabilities, float r) {
    if (probabilities.empty()) return 0;
    float running = 0;
    for (size_t j = 0; j + 1 < probabilities.size(); ++j) {
        running += probabilities[j];
        // With weights 1, 2, 1 and r = 2.5 the sums are 1 and 3, so index 1 is picked.
        if (r <= running) return j;
    }
    return probabilities.size() - 1;
}

} // namespace octo
