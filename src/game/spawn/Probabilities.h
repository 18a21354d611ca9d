#pragma once
// The weighted random draw. Weights are relative and need not add up to 1;
// `values` and `probabilities` must have the same, non-zero length (not
// checked here: level files are checked when loaded).
#include <cstddef>
#include <vector>

#include "platform/math/Random.h"

namespace octo {

class Probabilities {
public:
    // Sum of the weights, added in index order in float, as the draw adds them.
    static float Total(const std::vector<float>& probabilities);

    // The index a draw `r` in [0, Total] picks. A draw exactly on a running sum
    // belongs to the earlier entry (so r == 0 picks index 0 even at weight 0);
    // the last entry is never tested and takes whatever the others leave.
    static size_t IndexFor(const std::vector<float>& probabilities, float r);

    template <typename T>
    static T GetRandomValue(Random& random, const std::vector<T>& values,
                            const std::vector<float>& probabilities) {
        float r = random.Range(0.0f, Total(probabilities));
        return values[IndexFor(probabilities, r)];
    }

    // `count` independent draws; a value may come up more than once.
    template <typename T>
    static std::vector<T> GetRandomValues(Random& random, const std::vector<T>& values,
                                          const std::vector<float>& probabilities, int count) {
        std::vector<T> out;
        out.reserve(count > 0 ? static_cast<size_t>(count) : 0);
        for (int i = 0; i < count; ++i)
            out.push_back(GetRandomValue(random, values, probabilities));
        return out;
    }
};

} // namespace octo
