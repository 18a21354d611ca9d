// The menu and the accumulated score: which cities the total opens, the
// total a game leaves, and Continue with the question before a saved game is
// dropped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "city/CityRun.h"
#include "game/level/Cities.h"
#include "game/progress/BestScore.h"
#include "game/progress/CityUnlock.h"
#include "game/progress/TotalScore.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"
#include "platform/render/UiRaycast.h"
#include "platform/render/UiRect.h"
#include "platform/tween/TweenSystem.h"
#include "scenes/MenuScene.h"
#include "ui/DropDownMenu.h"
#include "ui/ScoreCounter.h"

namespace octo {
namespace {

using testing::CityRun;
using testing::CountingStore;

// The menu in an engine of its own, over a store the test fills first.
class Menu {
public:
    // Ownership of the store moves into the engine, and the reference stays usable for as long as
    // the engine lives. The store is filled before the progress is loaded and the menu built, so
    // both see the test's values.
    explicit Menu(const std::function<void(KeyValueStore&)>& fill = {})
        : _owned(std::make_unique<CountingStore>()), store(*_owned),
          engine({CreateHeadlessDisplay(), std::move(_owned), nullptr, 1}) {
        if (fill) fill(store);
        _progress = UserProgress::Load(engine);
        // Fed pointer samples find their element through this raycaster. It uses the same display
        // size as Tap, so the point Tap computes lands on the element it names.
        engine.Input().SetUiRaycaster([this](octo::Scene& scene, Vec2 screen) {
            return RaycastUi(scene, screen, engine.GetDisplay().Size());
        });
        engine.RegisterScene("Menu", [this](Scene& scene) { BuildMenuScene(scene, *_progress); });
        // Cities get empty scenes: opening one changes the scene's name, but no city code runs
        // that could touch the store.
        for (const std::string& city : CityNames())
            engine.RegisterScene(city, [](Scene&) {});
        engine.LoadScene("Menu");
        engine.Step(1.0f / 60);
    }
    // The menu scene was built with a reference to the progress, so the engine has to shut down
    // first. Left to the implicit order, the progress would go first, being the last member
    // declared.
    ~Menu() {
        engine.Shutdown();
        _progress.reset();
    }
    Object* Find(const std::string& name) { return engine.ActiveScene()->Find(name); }
    // An element that doesn't exist counts as not shown, and so does one whose parent is inactive.
    bool Shown(const std::string& name) {
        Object* o = Find(name);
        return o && o->ActiveInHierarchy();
    }
    // The element must exist and carry a Button, as neither lookup is checked.
    Button& ButtonNamed(const std::string& name) { return *Find(name)->GetComponent<Button>(); }
    // A tap on the element, delivered in a frame as a player's is.
    void Tap(const std::string& name) {
        Vec2 at = Find(name)->GetComponent<UiRect>()->ScreenRect(engine.GetDisplay().Size()).Center();
        // Press and release are both queued at the element's centre before the step, so one frame
        // handles the whole tap.
        engine.Input().Feed({PointerSample::Phase::Down, at});
        engine.Input().Feed({PointerSample::Phase::Up, at});
        engine.Step(1.0f / 60);
    }
    std::set<std::string> OpenCities() {
        std::set<std::string> open;
        for (const std::string& city : CityNames())
            if (ButtonNamed(city).Interactable()) open.insert(city);
        return open;
    }
    std::string SceneName() { return engine.ActiveScene()->Name(); }

private:
    // Members are initialised in the order they are declared. This pointer has to come before the
    // reference, and the reference before the engine, because the engine's initialiser moves the
    // pointer away and leaves it empty.
    std::unique_ptr<CountingStore> _owned;

public:
    CountingStore& store;
    Engine engine;

private:
    std::unique_ptr<UserProgress> _progress;
};

TEST(MenuTest, TotalScoreOpensCitiesStrictlyAboveTheirThresholds) {
    struct Case {
        int64_t total;
        std::set<std::string> open;
    };
    // The pairs sit on either side of a threshold: 500 opens nothing new, 501 opens Detroit. A
    // total of 1001 passes the two cities at 1000, and 10001 passes the highest threshold, 10000.
    const Case cases[] = {
        {0, {"Madrid"}},
        {500, {"Madrid"}},
        {501, {"Madrid", "Detroit"}},
        {1001, {"Madrid", "Detroit", "Johannesburg", "London"}},
        {10001, {CityNames().begin(), CityNames().end()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("total " + std::to_string(c.total));
        Menu menu([&](KeyValueStore& s) { s.SetInt(kTotalScoreKey, c.total); });
        EXPECT_EQ(menu.OpenCities(), c.open);
        EXPECT_EQ(menu.Find("total-score")->GetComponent<Text>()->GetText(), std::to_string(c.total));
        // The lock must be the exact opposite of the open button, so a city showing both or
        // neither fails.
        for (const std::string& city : CityNames())
            EXPECT_EQ(menu.Shown(city + "-lock"), c.open.count(city) == 0) << city;
    }
}

TEST(MenuTest, TotalThatIsNotANumberCountsAsZeroAndIsKept) {
    ::testing::internal::CaptureStderr();
    // Loading the bad total is expected to report on stderr, so the capture has to surround the
    // menu's construction.
    Menu menu([](KeyValueStore& s) { s.SetString(kTotalScoreKey, "lots"); });
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Totalscore"), std::string::npos) << err;
    EXPECT_EQ(menu.OpenCities(), std::set<std::string>{"Madrid"});
    // Showing the menu must not replace the unreadable text with the 0 it counts as.
    EXPECT_EQ(menu.store.GetString(kTotalScoreKey), "lots");
}

TEST(MenuTest, ScoreOfAGameIsAddedToTheTotalAndALostGameKeepsIt) {
    CityRun run([](LevelProperties& p) {
        p.FullStationDuration = 1;
        p.PassengersInterval = 1000;
    });
    run.store.SetInt(kTotalScoreKey, 40);
    run.Start();
    // Three single points take the stored total from 40 to 43 while the game is still running.
    for (int i = 0; i < 3; ++i)
        run.Progress().SetScore(run.Progress().Score() + 1);
    EXPECT_EQ(run.store.GetInt(kTotalScoreKey), 43);
    Station& full = *run.controller->Stations().front();
    for (int i = 0; i < 5; ++i)
        full.AddPassenger((full.StationType() + 1) % 3);
    // The full-station duration is 1, so two seconds are enough to lose the game.
    run.Run(2);
    ASSERT_TRUE(run.controller->IsGameOver());
    EXPECT_EQ(run.engine.ActiveScene()->FindComponent<DropDownMenu>()->state(), State::Pause)
        << "the speed control follows the stop at game over";
    // Quitting after the loss must not add the game's 3 points again, which would give 46.
    run.Quit();
    EXPECT_EQ(run.store.GetInt(kTotalScoreKey), 43);
}

// Scores and totals stay at their largest numbers instead of wrapping, and
// never go below 0, whatever the store held.
TEST(MenuTest, ScoresAndTotalsSaturateAndNeverGoNegative) {
    constexpr int32_t kMaxScore = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMaxTotal = std::numeric_limits<int64_t>::max();
    struct Case {
        int32_t savedScore;
        int64_t storedTotal;
        int32_t score; // after one more point
        int64_t total;
    };
    // A negative saved score counts as 0, so -5 becomes 1 after the point and the total goes from
    // 100 to 101. The total is also at least the score: a stored 5 rises to the largest score
    // although the score itself can't grow, and -50 beside a score of 3 ends at 4. In the last
    // case both numbers reach their limits with the same point.
    const Case cases[] = {
        {-5, 100, 1, 101},
        {kMaxScore, 5, kMaxScore, kMaxScore},
        {kMaxScore, kMaxTotal, kMaxScore, kMaxTotal},
        {3, -50, 4, 4},
        {kMaxScore - 1, kMaxTotal - 1, kMaxScore, kMaxTotal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.savedScore) + " " + std::to_string(c.storedTotal));
        ::testing::internal::CaptureStderr();
        CityRun run({}, "{\"_score\":" + std::to_string(c.savedScore) + ",\"_isGameSaved\":false}");
        run.store.SetInt(kTotalScoreKey, c.storedTotal);
        run.Start();
        run.Progress().AddPoint();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.Progress().Score(), c.score);
        EXPECT_EQ(run.store.GetInt(kTotalScoreKey), c.total);
    }
}

TEST(MenuTest, NothingScoresAfterTheLossInTheFrameOfTheLoss) {
    CityRun run([](LevelProperties& p) {
        p.FullStationDuration = 1;
        p.PassengersInterval = 1000;
    });
    run.store.SetInt(kTotalScoreKey, 40);
    run.Start();
    // These 5 points belong to the game before the loss and bring the total to 40 + 5 = 45.
    run.Progress().SetScore(5);
    Station& full = *run.controller->Stations().front();
    for (int i = 0; i < 5; ++i)
        full.AddPassenger((full.StationType() + 1) % 3);
    // A train departing in the very frame the countdown completes, after it.
    run.engine.Tweens().Delay(1, [&run] {
        UserProgress& progress = run.Progress();
        progress.SetScore(progress.Score() + 1);
    });
    run.Run(2);
    ASSERT_TRUE(run.controller->IsGameOver());
    EXPECT_EQ(run.store.GetInt(kTotalScoreKey), 45) << "the total keeps the lost game's points";
    // A score set after the loss must not write the saved game back either.
    EXPECT_FALSE(run.store.Progress().has_value()) << "the lost game leaves nothing to resume";
}

// The total grows by the change in score, not by the score itself. The first game leaves 105;
// setting the resumed score from 5 to 6 adds 1 and gives 106, where counting the whole score again
// would give 111.
TEST(MenuTest, ResumedGameDoesNotCountItsScoreTwice) {
    std::string saved;
    {
        CityRun first;
        first.store.SetInt(kTotalScoreKey, 100);
        first.Start();
        first.Progress().SetScore(5);
        first.Quit();
        ASSERT_EQ(first.store.GetInt(kTotalScoreKey), 105);
        saved = first.store.Progress().value();
    }
    CityRun again({}, saved);
    // The second run has a store of its own, so the total the first one left is carried over by
    // hand.
    again.store.SetInt(kTotalScoreKey, 105);
    again.Start();
    again.Progress().SetScore(6);
    EXPECT_EQ(again.store.GetInt(kTotalScoreKey), 106);
}

TEST(MenuTest, BadTotalIsNotOverwrittenUntilTheScoreChanges) {
    CityRun run;
    run.store.SetString(kTotalScoreKey, "12x");
    run.Start();
    // Time passing without a change of score must leave the bad text as it is. The first point
    // then replaces it, counting from 0, so the total becomes 1.
    run.Run(1);
    EXPECT_EQ(run.store.GetString(kTotalScoreKey), "12x");
    run.Progress().SetScore(1);
    EXPECT_EQ(run.store.GetInt(kTotalScoreKey), 1);
}

TEST(MenuTest, TotalAtTheLimitOfItsNumberStaysThere) {
    // The largest total stays put when 3 points are added, while the smallest one counts as 0 and
    // ends at 3.
    for (int64_t stored : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        SCOPED_TRACE(stored);
        CityRun run;
        run.store.SetInt(kTotalScoreKey, stored);
        run.Start();
        run.Progress().SetScore(3);
        EXPECT_EQ(run.store.GetInt(kTotalScoreKey), stored > 0 ? stored : 3) << "never wraps around";
    }
}

// A busy network: every frame something in the game saves and scores, as
// trains departing do; once asked, it taps the city's restart button first.
class BusyNetwork : public Component {
public:
    // The game and progress pointers are used in every Update, so they have to be set before the
    // next frame runs. The button is needed only once tapRestart is set.
    GameController* game = nullptr;
    UserProgress* progress = nullptr;
    Button* restart = nullptr;
    bool tapRestart = false;

protected:
    void Update() override {
        if (tapRestart) {
            // Clearing the flag first makes this a single tap, even though Update runs each frame.
            tapRestart = false;
            restart->HandlePointerDown();
            restart->HandlePointerUp(true);
        }
        // Saving and scoring go on after the tap within the same Update. The old game thus still
        // writes its progress and one more point once the restart has been asked for, which is the
        // situation the restart test needs.
        game->UpdateProgress();
        progress->SetScore(progress->Score() + 1);
    }
};

// The old game is made to differ from a new one in both stations and score: five stations against
// three, and a score above 0. If the last frame's save brought the old game back, the station
// count would show it.
TEST(MenuTest, RestartInABusyFrameBeginsANewGameAndKeepsEveryPointInTheTotal) {
    // The long interval keeps further stations from appearing on their own, so the count stays at
    // five.
    CityRun run([](LevelProperties& p) { p.StationsInterval = 1000; });
    run.store.SetInt(kTotalScoreKey, 100);
    run.Start();
    run.SpawnStationsUpTo(5);
    ASSERT_EQ(run.controller->Stations().size(), 5u);
    BusyNetwork& busy = run.engine.ActiveScene()->CreateObject("busy").AddComponent<BusyNetwork>();
    busy.game = run.controller;
    busy.progress = &run.Progress();
    Object* restart = run.engine.ActiveScene()->Find("restart");
    ASSERT_TRUE(restart && restart->ActiveInHierarchy()) << "the city's own restart button";
    Object* confirm = run.engine.ActiveScene()->Find("confirm");
    ASSERT_TRUE(confirm) << "the restart asks first";
    // The component's button is the confirming one, not the city's restart button. The test
    // presses restart itself further down, and the component answers the question inside its busy
    // frame.
    busy.restart = confirm->GetComponent<Button>();
    run.Run(1);
    restart->GetComponent<Button>()->HandlePointerDown();
    restart->GetComponent<Button>()->HandlePointerUp(true);
    ASSERT_TRUE(confirm->ActiveInHierarchy());
    run.Run(CityRun::kFrame);
    // The score is read before the last busy frame. That frame adds one point to the old game,
    // hence score + 1 on top of the 100 in the total.
    const int32_t score = run.Progress().Score();
    ASSERT_GT(score, 0);

    busy.tapRestart = true;
    run.Run(CityRun::kFrame); // the tap, one more point of the old game, and the scene change
    run.Run(CityRun::kFrame); // the new scene's start-up
    EXPECT_EQ(run.controller->Stations().size(), 3u) << "a new game, not the one left";
    EXPECT_EQ(run.Progress().Score(), 0);
    EXPECT_EQ(run.store.GetInt(kTotalScoreKey), 100 + score + 1) << "the last point counts once";
}

// A stored game of `city` and its score, as a city scene leaves them.
void StoreGameOf(KeyValueStore& store, const std::string& city) {
    // A real game is started, saved and quit, and its text is copied into the given store. The
    // city name is written separately, so the stored game carries whatever name the caller passes.
    CityRun run;
    run.Start();
    run.controller->UpdateProgress();
    run.Run(CityRun::kFrame);
    run.Quit();
    // Reading with value() throws if the run saved nothing, so a test can't go on with an empty
    // save.
    store.SetString(UserProgress::SaveName, run.store.Progress().value());
    store.SetString(UserProgress::SavedCityName, city);
}

TEST(MenuTest, ContinueOpensTheSavedCityWithoutDroppingItsGame) {
    Menu none;
    // Without a saved game the button isn't created at all, so the lookup itself returns null.
    EXPECT_EQ(none.Find("continue"), nullptr) << "nothing saved, nothing to continue";

    Menu menu([](KeyValueStore& s) { StoreGameOf(s, "Madrid"); });
    ASSERT_TRUE(menu.Shown("continue"));
    EXPECT_EQ(menu.Find("continue-caption")->GetComponent<Text>()->GetText(), "Continue Madrid");
    menu.Tap("continue");
    EXPECT_EQ(menu.SceneName(), "Madrid");
    EXPECT_TRUE(menu.store.HasKey(UserProgress::SaveName));
}

TEST(MenuTest, AnotherCityAsksOnceBeforeTheSavedGameIsDropped) {
    // A total of 600 is above Detroit's threshold of 500, so its button can be tapped; the saved
    // game is Madrid's.
    Menu menu([](KeyValueStore& s) {
        StoreGameOf(s, "Madrid");
        s.SetInt(kTotalScoreKey, 600);
    });
    EXPECT_FALSE(menu.Shown("confirmation"));
    menu.Tap("Detroit");
    EXPECT_EQ(menu.SceneName(), "Menu");
    ASSERT_TRUE(menu.Shown("confirmation"));
    menu.Tap("cancel");
    EXPECT_FALSE(menu.Shown("confirmation"));
    EXPECT_TRUE(menu.store.HasKey(UserProgress::SaveName)) << "cancel keeps the saved game";

    // The second round shows that the question comes up again after a cancel, and that only
    // confirming drops the game.
    menu.Tap("Detroit");
    menu.Tap("confirm");
    EXPECT_EQ(menu.SceneName(), "Detroit");
    // The saved game and the name of its city must go together, or one would be left without the
    // other.
    EXPECT_FALSE(menu.store.HasKey(UserProgress::SaveName));
    EXPECT_FALSE(menu.store.HasKey(UserProgress::SavedCityName));
}

// A new game in a city whose level cannot load keeps the stored game: the
// player sees the broken city, goes back, and still has the game to continue.
TEST(MenuTest, ANewGameInABrokenCityKeepsTheSavedGame) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // copy.
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("octoline_menu_assets_" + std::to_string(getpid()));
    std::filesystem::remove_all(assets);
    std::filesystem::copy(OCTOLINE_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    // A lone brace replaces the copied level and can't be parsed as JSON. The temporary stream
    // closes at the end of the statement, so the file is complete before the menu opens.
    std::ofstream(assets / "cities" / "Detroit.json") << "{";
    // The variable is set before the menu exists and cleared after the inner block has destroyed
    // it, so the menu's whole life sees the damaged copy. The copy can be deleted only after that.
    setenv("OCTOLINE_ASSETS", assets.c_str(), 1);
    {
        Menu menu([](KeyValueStore& s) {
            StoreGameOf(s, "Madrid");
            s.SetInt(kTotalScoreKey, 600);
        });
        menu.Tap("Detroit");
        menu.Tap("confirm");
        EXPECT_EQ(menu.SceneName(), "Detroit");
        EXPECT_TRUE(menu.store.HasKey(UserProgress::SaveName));
    }
    unsetenv("OCTOLINE_ASSETS");
    std::filesystem::remove_all(assets);
}

// The station count tells which game is running. The saved game has 4 stations and the level of
// the second run starts with 3, so 4 means resumed and 3 means begun anew.
TEST(MenuTest, OpeningACityResumesOnlyItsOwnGame) {
    struct Case {
        std::string savedCity;
        bool resumed;
    };
    for (const Case& c : {Case{"Madrid", true}, Case{"Kyoto", false}, Case{"", true}}) {
        SCOPED_TRACE("saved in '" + c.savedCity + "'");
        std::string saved;
        {
            CityRun first([](LevelProperties& p) { p.StartStations = 4; });
            first.Start();
            first.controller->UpdateProgress();
            first.Run(CityRun::kFrame);
            first.Quit();
            saved = first.store.Progress().value();
            EXPECT_EQ(first.store.GetString(UserProgress::SavedCityName), "Madrid");
        }
        // The level differs from the saved game's on purpose; with equal counts the two outcomes
        // would look the same.
        CityRun run([](LevelProperties& p) { p.StartStations = 3; }, saved, 1, {1280, 720}, nullptr,
                    c.savedCity);
        run.Start();
        EXPECT_EQ(run.controller->Stations().size(), c.resumed ? 4u : 3u);
    }
}

TEST(MenuTest, CitiesATotalOpensAreNamedInTheirOrder) {
    struct Case {
        int64_t before, after;
        std::vector<std::string> opened;
    };
    // A city counts as opened when its threshold is passed between the two totals: 500 to 501
    // opens Detroit, while 600 to 700 passes no threshold. From 10001 on nothing is left to open.
    for (const Case& c :
         {Case{0, 500, {}}, Case{500, 501, {"Detroit"}}, Case{999, 1001, {"Johannesburg", "London"}},
          Case{400, 2100, {"Detroit", "London", "Kyoto", "Johannesburg"}}, Case{600, 700, {}},
          Case{10001, 20000, {}}}) {
        std::vector<std::string> expected = c.opened;
        // In the order of the cities' list.
        std::vector<std::string> ordered;
        // The cases may list their cities in any order. Walking the full list and keeping the
        // expected names gives the order the function has to return.
        for (const std::string& city : CityNames())
            if (std::find(expected.begin(), expected.end(), city) != expected.end()) ordered.push_back(city);
        EXPECT_EQ(CitiesOpenedBetween(c.before, c.after), ordered) << c.before << " to " << c.after;
    }
    EXPECT_EQ(ScoreCounter::OpenedWording({"Detroit"}), "Detroit is open");
    EXPECT_EQ(ScoreCounter::OpenedWording({"Johannesburg", "London"}), "Johannesburg and London are open");
    EXPECT_EQ(ScoreCounter::OpenedWording({"A", "B", "C"}), "A, B and C are open");
}

// A game's score keeps the city's best as it rises; the city's button shows
// it, and a city opened since the menu last showed is named there once.
TEST(MenuTest, ButtonsShowTheBestScoreAndANewCityIsNamedOnce) {
    // The run is held by pointer so that it can be ended before the menus below are created.
    std::unique_ptr<CityRun> run = std::make_unique<CityRun>(testing::Quiet);
    run->store.SetInt(kTotalScoreKey, 490);
    run->store.SetInt(kMenuTotalSeenKey, 490);
    run->store.SetInt(std::string(kBestScorePrefix) + "Madrid", 7);
    run->Start();
    Object& notice = *run->engine.ActiveScene()->Find("city-opened");
    // From 490, the eleventh point brings the total to 501 and opens Detroit. The eighth is the
    // first to beat the stored best of 7, and the twelfth leaves a best of 12 and a total of 502.
    for (int32_t score = 1; score <= 12; ++score)
        run->Progress().SetScore(score);
    run->Run(CityRun::kFrame);
    EXPECT_EQ(ReadBestScore(run->store, "Madrid"), 12);
    EXPECT_EQ(notice.GetComponent<Text>()->GetText(), "Detroit is open") << "the total passed 500";
    // One second more than the notice lasts, so its text must have been cleared by then.
    run->Run(ScoreCounter::kNoticeSeconds + 1);
    EXPECT_EQ(notice.GetComponent<Text>()->GetText(), "") << "for a moment only";
    KeepBestScore(run->store, "Madrid", 3); // a game scoring less keeps the best
    EXPECT_EQ(ReadBestScore(run->store, "Madrid"), 12);
    // The total is copied out now, because the store can't be read once the run is gone.
    const int64_t total = *run->store.GetInt(kTotalScoreKey);
    run.reset();

    auto fill = [total](KeyValueStore& s) {
        // The menu last showed at 490 and the total is now 502, so Detroit's threshold of 500 lies
        // between them and the city counts as new.
        s.SetInt(kTotalScoreKey, total);
        s.SetInt(kMenuTotalSeenKey, 490);
        s.SetInt(std::string(kBestScorePrefix) + "Madrid", 12);
    };
    Menu first(fill);
    EXPECT_EQ(first.Find("Madrid-best")->GetComponent<Text>()->GetText(), "best 12");
    EXPECT_EQ(first.Find("Detroit-best")->GetComponent<Text>()->GetText(), "not played yet");
    EXPECT_EQ(first.Find("Kyoto-best"), nullptr) << "locked: the lock and its total instead";
    EXPECT_NE(first.Find("city-opened")->GetComponent<Text>()->GetText().find("Detroit"), std::string::npos);
    // Once shown, the menu stores the current total as the one seen. The next comparison then
    // starts at 502, so Detroit isn't announced again.
    EXPECT_EQ(first.store.GetInt(kMenuTotalSeenKey), total);
    // Every name at one size, whatever its length or lock.
    std::set<float> sizes;
    for (const std::string& city : CityNames())
        sizes.insert(first.Find(city + "-caption")->GetComponent<Text>()->FontSize());
    // A set keeps equal sizes once, so a single entry means that all captions share one size.
    EXPECT_EQ(sizes.size(), 1u);
}

TEST(MenuTest, ThresholdsOfEveryLockedCity) {
    // The thresholds the player is told (README), city by city.
    const std::pair<const char*, int64_t> thresholds[] = {
        {"Detroit", 500},   {"Johannesburg", 1000}, {"Kyoto", 2000},  {"Liverpool", 2500}, {"Milan", 3000},
        {"Montreal", 5000}, {"Moscow", 7000},       {"London", 1000}, {"Mainz", 10000},
    };
    for (const auto& [city, threshold] : thresholds) {
        EXPECT_EQ(UnlockThreshold(city), threshold) << city;
        // The threshold itself isn't enough: Detroit is closed at 500 and opens at 501.
        EXPECT_FALSE(IsCityOpen(city, threshold)) << city;
        EXPECT_TRUE(IsCityOpen(city, threshold + 1)) << city;
    }
    // Madrid has no threshold and is open from 0. A missing threshold alone doesn't open a city,
    // though: an unknown name stays closed whatever the total.
    EXPECT_FALSE(UnlockThreshold("Madrid").has_value());
    EXPECT_TRUE(IsCityOpen("Madrid", 0));
    EXPECT_FALSE(IsCityOpen("Atlantis", 1'000'000));
    EXPECT_FALSE(IsCityOpen("madrid", 1'000'000)) << "names are exact";
}

} // namespace
} // namespace octo
