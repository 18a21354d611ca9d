/*
 * Renders notes by adding each one's enveloped wave onto a silent buffer sized to the latest note
 * end, so overlapping notes sum.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace octo {

AudioClip RenderNotes(const std::vector<Note>& notes, int sampleRate) {
    if (sampleRate <= 0) return {};
    float length = 0;
    for (const Note& n : notes)
        length = std::max(length, n.start + n.duration);
    AudioClip clip(static_cast<size_t>(std::ceil(length * static_cast<float>(sampleRate))), 0.0f);
    const float rate = static_cast<float>(sampleRate);
    for (const Note& n : notes) {
        if (n.duration <= 0 || n.frequency <= 0) continue;
        const size_t first = static_cast<size_t>(n.start * rate);
        const size_t count = static_cast<size_t>(n.duration * rate);
        // Short notes rise for a quarter of their length: 0.02 s gives 0.005 s instead of 0.008 s.
        const float attack = std::min(0.008f, n.duration * 0.25f);
        double phase = 0;
        for (size_t i = 0; i < count && first + i < clip.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float along = t / n.duration;
            // With a glide of 2, 440 Hz passes about 622 Hz halfway and nears 880 Hz at the end.
            const float frequency = n.frequency * std::pow(n.glide, along);
            // Summing the phase step by step keeps the wave continuous while the frequency
            // changes.
            phase += 2.0 * kPi * frequency / rate;
            // Quick rise, then a fade that reaches silence exactly at the end.
            const float rise = std::min(1.0f, t / attack);
            const float fade = std::exp(-4.0f * along) * (1 - along);
            const float wave =
                static_cast<float>(std::sin(phase) + n.overtone * std::sin(2 * phase)) / (1 + n.overtone);
            clip[first + i] += wave * rise * fade * n.volume;
        }
    }
    return clip;
}

} // namespace octo
