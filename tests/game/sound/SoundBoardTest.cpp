/*
 * Checks rendered notes and the sound board against a device that keeps the clips it is handed, so
 * a test counts sounds instead of hearing them. A raised cue passes through the board to the
 * device as a clip. Time moves only when a test advances it, which decides whether a repeated cue
 * sounds again. The mute choice lives in the store, so two boards on one store share it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/sound/SoundBoard.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

class RecordingAudio final : public AudioDevice {
public:
    int SampleRate() const override { return 8000; }
    void Play(std::shared_ptr<const AudioClip> clip, float) override { clips.push_back(std::move(clip)); }
    bool IsAudible() const override { return true; }
    std::vector<std::shared_ptr<const AudioClip>> clips;
};

constexpr SoundCue kAllCues[] = {SoundCue::StationAppeared,  SoundCue::PassengerDelivered,
                                 SoundCue::LineBuilt,        SoundCue::LineCleared,
                                 SoundCue::GestureRefused,   SoundCue::WeekEnded,
                                 SoundCue::CountdownWarning, SoundCue::GameOver};

TEST(Synth, NotesFadeToSilenceAndStayInRange) {
    AudioClip clip = RenderNotes(
        {{.frequency = 440, .duration = 0.5f}, {.frequency = 660, .start = 0.25f, .duration = 0.5f}}, 8000);
    // The second note starts at 0.25 s and lasts 0.5 s, so the clip ends at 0.75 s: 0.75 * 8000 =
    // 6000 samples.
    EXPECT_EQ(clip.size(), 6000u); // as long as the last note
    float peak = 0;
    for (float v : clip)
        peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 2.0f); // two notes at most add up
    EXPECT_LT(std::abs(clip.back()), 1e-3f);
    EXPECT_TRUE(RenderNotes({}, 8000).empty());
    EXPECT_TRUE(RenderNotes({{.frequency = 440}}, 0).empty());
}

TEST(SoundBoard, EveryCueSoundsAndEachLineHasItsOwnTone) {
    for (SoundCue cue : kAllCues)
        EXPECT_FALSE(SoundBoard::NotesOf(cue, -1).empty()) << static_cast<int>(cue);
    std::set<float> pitches;
    for (int line = 0; line < 7; ++line)
        pitches.insert(SoundBoard::NotesOf(SoundCue::LineBuilt, line).front().frequency);
    // A set drops equal values, so seven entries mean that no two lines start on the same pitch.
    EXPECT_EQ(pitches.size(), 7u);
}

TEST(SoundBoard, MuteIsStoredAndSilencesEverything) {
    auto store = CreateMemoryStore();
    Time time;
    RecordingAudio audio;
    {
        SoundBoard board(audio, *store, time);
        EXPECT_FALSE(board.Muted());
        board.Raise(SoundCue::StationAppeared);
        EXPECT_EQ(audio.clips.size(), 1u);
        board.ToggleMuted();
        // Time moves on so that the second raise cannot be held back as a repeat; the unchanged
        // count is then due to the mute alone.
        time.Advance(1);
        board.Raise(SoundCue::StationAppeared);
        EXPECT_EQ(audio.clips.size(), 1u);
    }
    SoundBoard again(audio, *store, time); // the next start keeps the choice
    EXPECT_TRUE(again.Muted());
    EXPECT_EQ(store->GetInt(SoundBoard::MutedKey), 1);
    again.ToggleMuted();
    again.Raise(SoundCue::GameOver);
    // One clip came from the first board before muting, and one from this board after unmuting.
    EXPECT_EQ(audio.clips.size(), 2u);
}

TEST(SoundBoard, ABurstIsOneSoundAndASilentDeviceGetsNothing) {
    auto store = CreateMemoryStore();
    Time time;
    RecordingAudio audio;
    SoundBoard board(audio, *store, time);
    // No time passes in this loop, so the five raises count as one burst.
    for (int i = 0; i < 5; ++i)
        board.Raise(SoundCue::PassengerDelivered);
    board.Raise(SoundCue::LineBuilt, 2); // another cue is not held back
    EXPECT_EQ(audio.clips.size(), 2u);
    time.Advance(0.5f);
    board.Raise(SoundCue::PassengerDelivered);
    EXPECT_EQ(audio.clips.size(), 3u);

    auto silent = CreateNullAudio();
    // Nothing in this test muted the shared store, so the zero comes from the device and not from
    // a stored choice.
    SoundBoard quiet(*silent, *store, time);
    quiet.Raise(SoundCue::GameOver);
    EXPECT_EQ(quiet.Played(), 0);
}

} // namespace
} // namespace octo
