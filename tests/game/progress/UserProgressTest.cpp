#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/CountingStore.h"
#include "game/progress/UserProgress.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

using octo::testing::CountingStore;

GameState OneStationGame(int32_t kind) {
    GameState g;
    g.cameraSize = 5;
    g.locomotivesMax = 3;
    StationState s;
    s.stationType = kind;
    s.stationPosition = {0.5f, -1.5f, 0};
    g.stations.push_back(s);
    return g;
}

class UserProgressTest : public ::testing::Test {
protected:
    // The progress of this run, loaded from the store on first use, so a
    // case fills the store first.
    UserProgress& Current() {
        if (!_progress) _progress = UserProgress::Load(store, time);
        return *_progress;
    }
    // The end of this run: what is pending is written.
    void Close() { _progress.reset(); }
    // A new run of the application on the same store.
    UserProgress& Relaunch() {
        Close();
        return Current();
    }
    std::string Stored() const { return store.GetString(UserProgress::SaveName).value_or("<absent>"); }

    CountingStore store;
    Time time;

private:
    std::unique_ptr<UserProgress> _progress; // after the store: it writes into it as it goes
};

TEST_F(UserProgressTest, FirstStartReadsAnEmptyProgressAndLogsIt) {
    ScopedLogThreshold debug(LogLevel::Debug);
    ::testing::internal::CaptureStdout();
    UserProgress& p = Current();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "LOCAL PROGRESS:\n{}\n");
    EXPECT_EQ(p.Score(), 0);
    EXPECT_EQ(p.SavedGame(), nullptr);
    EXPECT_FALSE(store.HasKey(UserProgress::SaveName));
    EXPECT_EQ(&Current(), &p);
}

TEST_F(UserProgressTest, SavedGameAndScoreSurviveARelaunch) {
    UserProgress& p = Current();
    p.SetSavedGame(OneStationGame(2));
    p.SetScore(31);
    p.FlushPending();
    ScopedLogThreshold debug(LogLevel::Debug);
    ::testing::internal::CaptureStdout();
    UserProgress& again = Relaunch();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "LOCAL PROGRESS:\n" + Stored() + "\n");
    EXPECT_EQ(again.Score(), 31);
    ASSERT_NE(again.SavedGame(), nullptr);
    EXPECT_EQ(*again.SavedGame(), OneStationGame(2));
}

TEST_F(UserProgressTest, ScoreRaisesProgressUpdatedBeforeTheSave) {
    UserProgress& p = Current();
    std::vector<int32_t> seen;
    auto id = p.ProgressUpdated.Subscribe([&] {
        seen.push_back(p.Score());
        // The game controller saves from here: that save is the one written.
        p.SetSavedGame(OneStationGame(p.Score()));
    });
    p.SetScore(4);
    p.FlushPending();
    id.Reset();
    EXPECT_EQ(seen, std::vector<int32_t>{4});
    EXPECT_EQ(store.progressWrites, 1);
    EXPECT_NE(Stored().find(R"({"_score":4,"_isGameSaved":true,"_savedGame":{"cameraSize":5.0,)"),
              std::string::npos);
    EXPECT_NE(Stored().find(R"("stationType":4,)"), std::string::npos);
}

TEST_F(UserProgressTest, ResetForgetsGameAndScoreButKeepsTheFlag) {
    UserProgress& p = Current();
    p.SetSavedGame(OneStationGame(1));
    p.SetScore(9);
    p.FlushPending();
    int updates = 0;
    auto id = p.ProgressUpdated.Subscribe([&] { ++updates; });
    p.Reset();
    id.Reset();
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(store.HasKey(UserProgress::SaveName));
    EXPECT_EQ(p.Score(), 0);
    EXPECT_EQ(p.SavedGame(), nullptr);
    p.FlushPending(); // nothing pending after a reset
    EXPECT_FALSE(store.HasKey(UserProgress::SaveName));
    p.Save();
    p.FlushPending();
    EXPECT_EQ(Stored().rfind(R"({"_score":0,"_isGameSaved":true,"_savedGame":{"cameraSize":0.0,)", 0), 0u);
}

TEST_F(UserProgressTest, HundredSavesInAFrameWriteOnce) {
    UserProgress& p = Current();
    int builds = 0;
    for (int i = 0; i < 100; ++i) {
        p.SetScore(p.Score() + 1);
        if (i % 2 == 0) p.SetSavedGame(OneStationGame(0));
        p.RequestSave([&builds, i] {
            ++builds;
            return OneStationGame(i);
        });
    }
    EXPECT_EQ(store.progressWrites, 0);
    p.FlushPending();
    p.FlushPending();
    EXPECT_EQ(store.progressWrites, 1);
    EXPECT_EQ(builds, 1);
    ProgressRecord stored;
    ASSERT_TRUE(FromJson(Stored(), stored));
    EXPECT_EQ(stored._score, 100);
    EXPECT_EQ(stored._savedGame->stations[0].stationType, 99); // the latest request won
}

TEST_F(UserProgressTest, ReadingTheSavedGameBuildsARequestedSnapshot) {
    UserProgress& p = Current();
    p.RequestSave([] { return OneStationGame(3); });
    ASSERT_NE(p.SavedGame(), nullptr);
    EXPECT_EQ(p.SavedGame()->stations[0].stationType, 3);
    EXPECT_TRUE(p.HasPendingSave());
    p.FlushPending();
    EXPECT_EQ(store.progressWrites, 1);
}

TEST_F(UserProgressTest, ExplicitSnapshotReplacesARequestedOne) {
    UserProgress& p = Current();
    bool built = false;
    p.RequestSave([&] {
        built = true;
        return OneStationGame(3);
    });
    p.SetSavedGame(OneStationGame(1));
    p.FlushPending();
    EXPECT_FALSE(built);
    EXPECT_NE(Stored().find(R"("stationType":1,)"), std::string::npos);
}

// The store may make the text long after the flush, on another thread and
// after the progress is gone: it is the record as it stood at the flush, in
// the very bytes of the record's own text, whatever the game did since.
TEST(UserProgressLaterText, IsTheRecordAsFlushed) {
    class KeepingStore final : public octo::testing::ForwardingStore {
    public:
        void SetStringLater(const std::string& key, std::function<std::string()> make) override {
            if (key == UserProgress::SaveName) makers.push_back(std::move(make));
        }
        std::vector<std::function<std::string()>> makers;
    };
    KeepingStore store;
    Time time;
    auto progress = UserProgress::Load(store, time);
    progress->SetSavedGame(OneStationGame(2));
    progress->SetScore(5);
    progress->FlushPending();
    progress->SetScore(6);
    progress->RequestSave([] { return OneStationGame(7); });
    progress->FlushPending();
    progress->SetSavedGame(std::nullopt);
    progress->SetScore(8);
    progress.reset();
    ASSERT_EQ(store.makers.size(), 3u);

    ProgressRecord first{5, true, OneStationGame(2)}, second{6, true, OneStationGame(7)}, last{8, false, {}};
    EXPECT_EQ(store.makers[0](), ToJson(first));
    EXPECT_EQ(store.makers[1](), ToJson(second));
    EXPECT_EQ(store.makers[2](), ToJson(last));
}

TEST_F(UserProgressTest, ClosingWritesWhatIsPending) {
    Current().SetScore(12);
    Close();
    EXPECT_EQ(store.progressWrites, 1);
    EXPECT_EQ(store.flushes, 1);
    EXPECT_EQ(Current().Score(), 12);
}

// Unusable stored texts: kept under the backup key, and play goes on with a new progress.
TEST_F(UserProgressTest, UnusableStoredTextIsBackedUpAndANewProgressBegins) {
    const char* cases[] = {
        "{\"_score\":12,\"_isGameSaved\":tru", // cut short
        "not json at all",                     // garbage
        "[1,2,3]",                             // not an object
        R"({"_score":5,"_isGameSaved":true})", // flag without a game
        R"({"_isGameSaved":1})",               // a flag that is a number
        R"({"_score":5,"_isGameSaved":true,"_savedGame":{"stations":[{"stationType":"2"}]}})", // a string
                                                                                               // kind
        R"({"_score":5,"_isGameSaved":true,"_savedGame":{"stations":[{"stationId":0,)"
        R"("connections":[{"StationId":4}]}]}})", // a link to no station
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        store.SetString(UserProgress::SaveName, text);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        UserProgress& p = Relaunch();
        ::testing::internal::GetCapturedStdout();
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("UserProgress.corrupt"), std::string::npos) << log;
        EXPECT_EQ(store.GetString(UserProgress::CorruptSaveName), std::optional<std::string>(text));
        EXPECT_FALSE(store.HasKey(UserProgress::SaveName));
        EXPECT_EQ(p.Score(), 0);
        EXPECT_EQ(p.SavedGame(), nullptr);
    }
}

// A second damaged save must not take the place of the first one's copy:
// the newest is under the backup key, the older ones numbered after it.
TEST_F(UserProgressTest, EveryDamagedTextIsKeptTheLastTenInOrder) {
    auto damaged = [](int i) { return "{\"_score\":" + std::to_string(i) + ",\"_isGameSaved\":tru"; };
    auto kept = [&](int n) {
        const std::string key = n == 0 ? std::string(UserProgress::CorruptSaveName)
                                       : std::string(UserProgress::CorruptSaveName) + "." + std::to_string(n);
        return store.GetString(key);
    };
    ::testing::internal::CaptureStderr();
    for (int i = 1; i <= 12; ++i) {
        store.SetString(UserProgress::SaveName, damaged(i));
        Relaunch();
        if (i == 2) {
            EXPECT_EQ(kept(0), damaged(2));
            EXPECT_EQ(kept(1), damaged(1)) << "the first damaged text was overwritten";
        }
    }
    // The same damaged text opened again does not push the others out.
    store.SetString(UserProgress::SaveName, damaged(12));
    Relaunch();
    ::testing::internal::GetCapturedStderr();
    for (int n = 0; n < UserProgress::kKeptDamaged; ++n)
        EXPECT_EQ(kept(n), damaged(12 - n)) << n;
    EXPECT_EQ(kept(UserProgress::kKeptDamaged), std::nullopt);
}

TEST_F(UserProgressTest, NonTextUnderTheKeyIsBackedUp) {
    store.SetInt(UserProgress::SaveName, 77);
    ::testing::internal::CaptureStderr();
    UserProgress& p = Current();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(store.GetString(UserProgress::CorruptSaveName), std::optional<std::string>("77"));
    EXPECT_EQ(p.SavedGame(), nullptr);
}

// A member of the wrong kind cannot be resumed exactly: the text is kept aside
// before anything else is stored, and the log names every such member.
TEST_F(UserProgressTest, WrongKindsOfMembersAreBackedUpBeforeAnythingIsStored) {
    const std::string text = R"({"_score":"many","_isGameSaved":true,"_savedGame":)"
                             R"({"cameraSize":7,"stations":[{"stationTimer":"half"}]}})";
    store.SetString(UserProgress::SaveName, text);
    ::testing::internal::CaptureStderr();
    UserProgress& p = Current();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("'_score'"), std::string::npos) << log;
    EXPECT_NE(log.find("'_savedGame.stations[0].stationTimer'"), std::string::npos) << log;
    EXPECT_EQ(store.GetString(UserProgress::CorruptSaveName), std::optional<std::string>(text));
    EXPECT_EQ(p.SavedGame(), nullptr);
    // A new game saved now leaves the backup as it was.
    p.SetSavedGame(OneStationGame(0));
    p.FlushPending();
    EXPECT_EQ(store.GetString(UserProgress::CorruptSaveName), std::optional<std::string>(text));
}

TEST_F(UserProgressTest, ControllerCanQuarantineALoadedGame) {
    UserProgress& p = Current();
    p.SetSavedGame(OneStationGame(14));
    p.SetScore(3);
    p.FlushPending();
    const std::string before = Stored();
    UserProgress& again = Relaunch();
    again.RequestSave([] { return OneStationGame(15); }); // a save already begun from the bad game
    ::testing::internal::CaptureStderr();
    again.QuarantineCorrupt("station kind 14 is not in this level");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("station kind 14 is not in this level"), std::string::npos) << log;
    EXPECT_EQ(store.GetString(UserProgress::CorruptSaveName), std::optional<std::string>(before));
    EXPECT_FALSE(store.HasKey(UserProgress::SaveName));
    EXPECT_EQ(again.SavedGame(), nullptr);
    EXPECT_EQ(again.Score(), 0);
    EXPECT_FALSE(again.HasPendingSave());
}

TEST_F(UserProgressTest, PlaySpeedFollowsTheChosenSpeedThroughPauses) {
    UserProgress& p = Current();
    std::vector<State> events;
    auto a = p.PlayGame.Subscribe([&](State s) { events.push_back(s); });
    auto b = p.PauseGame.Subscribe([&](State s) { events.push_back(s); });
    auto c = p.SpeedUpGame.Subscribe([&](State s) { events.push_back(s); });
    enum class Op { Play, Pause, PauseOff, SpeedUp };
    const struct {
        Op op;
        float scale;
        State raised;
    } steps[] = {
        {Op::SpeedUp, 2, State::SpeedUp}, {Op::Pause, 0, State::Pause}, {Op::PauseOff, 2, State::SpeedUp},
        {Op::Play, 1, State::Play},       {Op::Pause, 0, State::Pause}, {Op::PauseOff, 1, State::Play},
        {Op::SpeedUp, 2, State::SpeedUp}, {Op::Pause, 0, State::Pause},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        events.clear();
        switch (steps[i].op) {
        case Op::Play:
            p.Play();
            break;
        case Op::Pause:
            p.Pause();
            break;
        case Op::PauseOff:
            p.PauseOff();
            break;
        case Op::SpeedUp:
            p.SpeedUp();
            break;
        }
        EXPECT_EQ(time.Scale(), steps[i].scale) << "step " << i;
        EXPECT_EQ(events, std::vector<State>{steps[i].raised}) << "step " << i;
    }
    // The chosen double speed outlives a new game in the same run.
    EXPECT_TRUE(p.IsSpeedUp());
    time.SetScale(1);
    p.PauseOff();
    EXPECT_EQ(time.Scale(), 2);
    a.Reset();
    b.Reset();
    c.Reset();
}

TEST(UserProgressEngine, SavesOfAFrameAreWrittenAtItsEnd) {
    auto owned = std::make_unique<CountingStore>();
    CountingStore& store = *owned;
    Engine engine({CreateHeadlessDisplay(), std::move(owned), nullptr, 1});
    engine.RegisterScene("t", [](Scene&) {});
    engine.LoadScene("t");
    std::unique_ptr<UserProgress> progress = UserProgress::Load(engine);
    UserProgress& p = *progress;
    for (int i = 0; i < 20; ++i)
        p.SetScore(i);
    EXPECT_EQ(store.progressWrites, 0);
    engine.Step(1 / 60.f);
    EXPECT_EQ(store.progressWrites, 1);
    engine.Step(1 / 60.f);
    EXPECT_EQ(store.progressWrites, 1);
    p.Pause();
    EXPECT_EQ(engine.GetTime().Scale(), 0);
    progress.reset();
    engine.Step(1 / 60.f); // no longer subscribed: nothing to flush, nothing dangling
}

// A game that changes in every frame builds its snapshot and text only when
// the store will commit them: at the writer's turn, after a pause, and on the
// way out.
TEST(UserProgressEngine, SnapshotWaitsForTheStoresTurn) {
    auto owned = std::make_unique<CountingStore>();
    CountingStore& store = *owned;
    Engine engine({CreateHeadlessDisplay(), std::move(owned), nullptr, 1});
    engine.RegisterScene("t", [](Scene&) {});
    engine.LoadScene("t");
    std::unique_ptr<UserProgress> progress = UserProgress::Load(engine);
    UserProgress& p = *progress;
    int builds = 0;
    auto changeAndStep = [&] {
        p.RequestSave([&builds] {
            ++builds;
            return OneStationGame(builds);
        });
        engine.Step(1 / 60.f);
    };
    store.due = false;
    for (int i = 0; i < 10; ++i)
        changeAndStep();
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(store.progressWrites, 0);
    p.Pause();
    changeAndStep();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(store.progressWrites, 1);
    changeAndStep();
    EXPECT_EQ(builds, 1);
    store.due = true;
    changeAndStep();
    EXPECT_EQ(builds, 2);
    store.due = false;
    changeAndStep();
    engine.Shutdown();
    EXPECT_EQ(builds, 3); // the quit writes what waited
    EXPECT_EQ(store.progressWrites, 3);
}

} // namespace
} // namespace octo
