#pragma once
// Soft sounds made in code: a few notes with a quick attack and an
// exponential fade, a sine with a touch of its octave, optionally gliding in
// pitch. No sample files.
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace octo {

struct Note {
    float frequency = 440; // Hz at the start
    float start = 0;       // seconds into the clip
    float duration = 0.2f; // seconds until it has faded to silence
    float volume = 1;      // 0..1
    float glide = 1;       // frequency at the end over frequency at the start
    float overtone = 0.2f; // share of the octave above, for a rounder tone
};

// One clip holding every note, as long as the last one lasts.
AudioClip RenderNotes(const std::vector<Note>& notes, int sampleRate);

} // namespace octo
