// The game's moments reach the sound board: a resumed or new game starts
// quietly, then stations, lines, countdowns and the loss each make their cue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/CityRun.h"
#include "city/CitySounds.h"
#include "game/sound/SoundBoard.h"
#include "lines/Line.h"
#include "platform/audio/Synth.h"
#include "platform/core/Scene.h"
#include "stations/Station.h"

namespace octo {
namespace {

using testing::CityRun;

// Hears which cues a city run plays by standing in for the audio device. A clip carries no cue
// name, so each one played is matched against the cues rendered afresh, and its name goes into a
// list the test owns. The tests drive a headless run through its controller, lines and stations,
// step some frames, then compare that list, so both which cues sounded and their order are
// checked.
class RecordingAudio final : public AudioDevice {
public:
    explicit RecordingAudio(std::vector<std::string>& heard) : _heard(heard) {}
    // Must equal the rate given to RenderNotes in Name, or no clip would compare equal.
    int SampleRate() const override { return 8000; }
    bool IsAudible() const override { return true; }
    void Play(std::shared_ptr<const AudioClip> clip, float) override { _heard.push_back(Name(*clip)); }

private:
    static std::string Name(const AudioClip& clip) {
        const std::pair<SoundCue, const char*> cues[] = {
            {SoundCue::StationAppeared, "station"},  {SoundCue::PassengerDelivered, "delivered"},
            {SoundCue::LineBuilt, "line"},           {SoundCue::LineCleared, "cleared"},
            {SoundCue::GestureRefused, "refused"},   {SoundCue::WeekEnded, "week"},
            {SoundCue::CountdownWarning, "warning"}, {SoundCue::GameOver, "over"}};
        for (auto [cue, name] : cues) {
            const bool perLine = cue == SoundCue::LineBuilt || cue == SoundCue::LineCleared;
            for (int line = perLine ? 0 : -1; line < (perLine ? 8 : 0); ++line)
                if (RenderNotes(SoundBoard::NotesOf(cue, line), 8000) == clip)
                    return perLine ? std::string(name) + std::to_string(line) : std::string(name);
        }
        // An unmatched clip still leaves an entry, so an unexpected sound fails the comparison
        // instead of vanishing.
        return "?";
    }
    std::vector<std::string>& _heard;
};

TEST(CitySounds, EachMomentOfAGameMakesItsCue) {
    // Declared before the run so that it outlives the audio device, which keeps a reference to it.
    std::vector<std::string> heard;
    CityRun run(
        [](LevelProperties& p) {
            p.StartStations = 3;
            p.FullStationDuration = 5;
            p.PassengersInterval = 1000;
            p.StationsInterval = 1000;
        },
        std::nullopt, 1, {1280, 720}, std::make_unique<RecordingAudio>(heard));
    run.Start();
    run.Run(0.5f);
    EXPECT_TRUE(heard.empty()) << "the first stations come in silence";

    run.controller->SpawnStation();
    run.Run(0.5f);
    ASSERT_EQ(heard, std::vector<std::string>{"station"});

    Line& line = *run.controller->Lines().front();
    line.SetStations({run.controller->Stations()[0], run.controller->Stations()[1]});
    run.Run(0.5f);
    line.ClearStations();
    run.Run(0.5f);
    run.controller->Stations()[2]->Refuse(); // a gesture refused there
    run.Run(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"station", "line0", "cleared0", "refused"}));

    heard.clear();
    Station& full = *run.controller->Stations().front();
    for (int i = 0; i < 5; ++i)
        run.controller->SpawnPassenger(&full, (full.StationType() + 1) % 3);
    // Rounds to 15 frames, 1.875 s, just short of the 2 s mark where three of the five seconds
    // remain; the next four frames reach 2.375 s.
    run.Run(1.9f);
    EXPECT_TRUE(heard.empty());
    run.Run(0.5f); // the countdown's last three seconds
    EXPECT_EQ(heard, std::vector<std::string>{"warning"});
    run.Run(3.5f);
    EXPECT_TRUE(run.controller->IsGameOver());
    EXPECT_EQ(heard, (std::vector<std::string>{"warning", "over"}));

    // Muted: nothing more, and the choice is stored.
    CitySounds* sounds = run.engine.ActiveScene()->FindComponent<CitySounds>();
    ASSERT_NE(sounds, nullptr);
    sounds->Board().ToggleMuted();
    sounds->Cues().Raise(SoundCue::GestureRefused);
    // Still just "warning" and "over" from before the mute.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(run.store.GetInt(SoundBoard::MutedKey), 1);
}

TEST(CitySounds, TheWeeksEndSoundsWhenItsDialogOpens) {
    std::vector<std::string> heard;
    CityRun run(
        [](LevelProperties& p) {
            p.PassengersInterval = 1000;
            p.StationsInterval = 1000;
        },
        std::nullopt, 1, {1280, 720}, std::make_unique<RecordingAudio>(heard));
    run.Start();
    // With the start-up frame this reaches 69.125 s, and the next two seconds cross 70.
    run.Run(69);
    EXPECT_TRUE(heard.empty());
    run.Run(2); // the seventh night ends at 70 s
    EXPECT_EQ(heard, std::vector<std::string>{"week"});
}

} // namespace
} // namespace octo
