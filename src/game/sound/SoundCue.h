#pragma once
// The moments the game marks with a sound, and the small interface it raises
// them through. What each sounds like, and whether anything is heard at all,
// is the receiver's business.
#include <cstdint>

namespace octo {

enum class SoundCue : int32_t {
    StationAppeared,
    PassengerDelivered,
    LineBuilt, // a new line, or a line grown by a station
    LineCleared,
    GestureRefused,
    WeekEnded,
    CountdownWarning, // an overcrowding countdown entering its last seconds
    GameOver,
};

class SoundCues {
public:
    virtual ~SoundCues() = default;
    // `line`: the line's number for cues about a line (each line has a tone
    // of its own); -1 otherwise.
    virtual void Raise(SoundCue cue, int32_t line = -1) = 0;
};

} // namespace octo
