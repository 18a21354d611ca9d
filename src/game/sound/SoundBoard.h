#pragma once
// Turns cues into soft generated sounds on an audio device, and keeps the
// player's mute choice in the key-value store. A cue raised again within a
// moment of itself is dropped, so a burst (many deliveries in one frame)
// stays one sound.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/sound/SoundCue.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"

namespace octo {

class KeyValueStore;
class Time;

class SoundBoard final : public SoundCues {
public:
    // Integer key: 1 when the player muted the game.
    static constexpr const char* MutedKey = "SoundMuted";

    SoundBoard(AudioDevice& device, KeyValueStore& store, const Time& time);

    void Raise(SoundCue cue, int32_t line = -1) override;
    bool Muted() const { return _muted; }
    void SetMuted(bool muted);
    void ToggleMuted() { SetMuted(!_muted); }

    // The notes a cue plays; lines share the cue's shape at their own pitch.
    static std::vector<Note> NotesOf(SoundCue cue, int32_t line);
    // How many clips went to the device (tests).
    int Played() const { return _played; }

private:
    AudioDevice& _device;
    KeyValueStore& _store;
    const Time& _time;
    bool _muted = false;
    int _played = 0;
    std::map<std::pair<SoundCue, int32_t>, std::shared_ptr<const AudioClip>> _clips;
    std::map<SoundCue, double> _lastAt; // unscaled seconds
};

} // namespace octo
