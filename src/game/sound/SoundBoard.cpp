/*
 * Plays a short synthesized clip for each cue raised, unless the board is muted, the device is not
 * audible or the same cue has just played. Raise looks up the clip in a cache and on a miss builds
 * it from NotesOf, which takes the pitch of line cues from LinePitch. The mute flag is read from
 * the store at construction and written back on each change.
 */
#include "game/sound/SoundBoard.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

namespace {

constexpr double kRepeatGap = 0.08; // seconds within which a cue is not repeated
constexpr float kVolume = 0.35f;    // the whole board: quiet beside other programs

// A pentatonic ladder from A4: any two lines sound well together.
float LinePitch(int32_t line) {
    static constexpr int kSteps[] = {0, 2, 4, 7, 9};
    // Negative numbers, such as the -1 of cues without a line, use the first tone.
    const int n = line < 0 ? 0 : line;
    const int semitones = kSteps[n % 5] + 12 * ((n / 5) % 2);
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

} // namespace

SoundBoard::SoundBoard(AudioDevice& device, KeyValueStore& store, const Time& time)
    : _device(device), _store(store), _time(time) {
    // With no stored value the game starts with sound on.
    _muted = _store.GetInt(MutedKey).value_or(0) != 0;
}

void SoundBoard::SetMuted(bool muted) {
    _muted = muted;
    _store.SetInt(MutedKey, muted ? 1 : 0);
}

std::vector<Note> SoundBoard::NotesOf(SoundCue cue, int32_t line) {
    const float pitch = LinePitch(line);
    switch (cue) {
    case SoundCue::StationAppeared:
        return {{.frequency = 660, .duration = 0.35f, .volume = 0.5f, .glide = 1.0f},
                {.frequency = 990, .start = 0.07f, .duration = 0.3f, .volume = 0.3f}};
    case SoundCue::PassengerDelivered:
        return {{.frequency = 1320, .duration = 0.12f, .volume = 0.35f, .overtone = 0.1f}};
    case SoundCue::LineBuilt:
        // The second note is a fifth above the line's own pitch.
        return {{.frequency = pitch, .duration = 0.3f, .volume = 0.55f},
                {.frequency = pitch * 1.5f, .start = 0.09f, .duration = 0.35f, .volume = 0.45f}};
    case SoundCue::LineCleared:
        return {{.frequency = pitch, .duration = 0.4f, .volume = 0.5f, .glide = 0.7f}};
    case SoundCue::GestureRefused:
        return {{.frequency = 220, .duration = 0.16f, .volume = 0.5f, .overtone = 0.5f},
                {.frequency = 196, .start = 0.1f, .duration = 0.18f, .volume = 0.45f, .overtone = 0.5f}};
    case SoundCue::WeekEnded:
        return {{.frequency = 523.25f, .duration = 0.5f, .volume = 0.45f},
                {.frequency = 659.25f, .start = 0.12f, .duration = 0.5f, .volume = 0.4f},
                {.frequency = 783.99f, .start = 0.24f, .duration = 0.7f, .volume = 0.4f}};
    case SoundCue::CountdownWarning:
        return {{.frequency = 880, .duration = 0.14f, .volume = 0.45f, .overtone = 0.35f},
                {.frequency = 880, .start = 0.22f, .duration = 0.14f, .volume = 0.45f, .overtone = 0.35f}};
    case SoundCue::GameOver:
        return {{.frequency = 392, .duration = 0.6f, .volume = 0.5f},
                {.frequency = 311.13f, .start = 0.25f, .duration = 0.7f, .volume = 0.45f},
                {.frequency = 261.63f, .start = 0.5f, .duration = 1.2f, .volume = 0.45f, .glide = 0.98f}};
    }
    return {};
}

void SoundBoard::Raise(SoundCue cue, int32_t line) {
    // Leaving before the time is recorded means a cue nobody heard does not hold back the next
    // one.
    if (_muted || !_device.IsAudible()) return;
    const double now = _time.UnscaledNow();
    auto last = _lastAt.find(cue);
    // A dropped cue does not renew the gap: raised at 0, 0.05 and 0.09 s, the first and third
    // play. The gap is kept per cue, so two lines built at the same moment make one sound.
    if (last != _lastAt.end() && now - last->second < kRepeatGap) return;
    _lastAt[cue] = now;
    const bool perLine = cue == SoundCue::LineBuilt || cue == SoundCue::LineCleared;
    // Cues that don't depend on the line share one clip under -1, whatever number the caller
    // passes.
    const auto key = std::make_pair(cue, perLine ? line : -1);
    auto& clip = _clips[key];
    // Rendering happens once per key; the board then keeps the clip for its lifetime.
    if (!clip)
        clip = std::make_shared<const AudioClip>(RenderNotes(NotesOf(cue, key.second), _device.SampleRate()));
    _device.Play(clip, kVolume);
    ++_played;
}

} // namespace octo
