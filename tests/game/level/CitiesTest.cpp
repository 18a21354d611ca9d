/*
 * Checks the shipped city files against the rules the game relies on: the fixed order of names,
 * limits on each city's content, and a difficulty that does not drop from one city to the next.
 * The tests walk CityNames() and load each city through LoadCity(), so they read the real assets
 * and a change to a city file can fail them. The last test covers failed loads and the choice of
 * assets folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "game/level/Cities.h"

namespace octo {
namespace {

TEST(Cities, TenScenesInUnlockOrder) {
    const std::vector<std::string> expected{"Madrid",    "Detroit", "Johannesburg", "London", "Kyoto",
                                            "Liverpool", "Milan",   "Montreal",     "Moscow", "Mainz"};
    EXPECT_EQ(CityNames(), expected);
    EXPECT_TRUE(IsCityName("Kyoto"));
    // Names match by exact case.
    EXPECT_FALSE(IsCityName("kyoto"));
}

TEST(Cities, EveryCityFileLoadsAndIsPlayable) {
    for (const std::string& city : CityNames()) {
        LevelLoadResult result = LoadCity(city);
        // Stops the test here on a failed load, because the lines below read through result.Level.
        ASSERT_TRUE(result.Ok()) << result.ErrorText();
        const LevelProperties& p = result.Level->Properties;
        EXPECT_EQ(result.Level->Name, city);
        EXPECT_GE(p.Lines.size(), 5u) << city;
        EXPECT_LE(p.Lines.size(), 7u) << city;
        // The line upgrade must be reachable at least once.
        EXPECT_LT(p.StartLines, static_cast<int>(p.Lines.size())) << city;
        EXPECT_GE(p.StartLocomotives, 1) << city;
        // Passengers need at least two kinds to want to travel.
        EXPECT_GE(p.StationsProperties.Stations.size(), 3u) << city;
        // The three rewards every city grants, and at most the two optional ones
        // (carriages, and crossings where the city has water).
        EXPECT_GE(result.Level->Upgrades.Upgrades.size(), 3u) << city;
        EXPECT_LE(result.Level->Upgrades.Upgrades.size(), 5u) << city;
        for (const Upgrade& upgrade : result.Level->Upgrades.Upgrades)
            if (upgrade.Type == UpgradeType::Crossing) {
                // A crossing reward is accepted only where there is water to cross; a city may
                // have water without offering the reward.
                EXPECT_FALSE(p.Water.empty()) << city;
            }
    }
}

TEST(Cities, LaterCitiesAreNoEasier) {
    // Holds the city before the current one. The first city has nothing to compare with, so it
    // only fills this in.
    LevelProperties previous;
    bool first = true;
    for (const std::string& city : CityNames()) {
        LevelLoadResult result = LoadCity(city);
        ASSERT_TRUE(result.Ok()) << result.ErrorText();
        const LevelProperties& p = result.Level->Properties;
        if (!first) {
            // Equal values pass in these comparisons, so neighbouring cities may share a setting.
            // Shorter intervals, a shorter full-station time, fewer trains and more station kinds
            // count as harder.
            EXPECT_LE(p.PassengersInterval, previous.PassengersInterval) << city;
            EXPECT_LE(p.StationsInterval, previous.StationsInterval) << city;
            EXPECT_LE(p.FullStationDuration, previous.FullStationDuration) << city;
            EXPECT_LE(p.StartLocomotives, previous.StartLocomotives) << city;
            EXPECT_GE(p.StationsProperties.Stations.size(), previous.StationsProperties.Stations.size())
                << city;
        }
        previous = p;
        first = false;
    }
    // The first city offers only the common kinds.
    LevelLoadResult madrid = LoadCity("Madrid");
    ASSERT_TRUE(madrid.Ok());
    std::set<std::string> shapes;
    for (const auto& s : madrid.Level->Properties.StationsProperties.Stations)
        shapes.insert(s.Shape);
    // The set ignores order and repeats, so only which shapes occur matters.
    EXPECT_EQ(shapes, (std::set<std::string>{"circle", "triangle", "square"}));
}

TEST(Cities, UnknownCityAndOverriddenAssetsFolder) {
    LevelLoadResult unknown = LoadCity("Atlantis");
    EXPECT_FALSE(unknown.Ok());
    EXPECT_EQ(unknown.ErrorText(), "Atlantis: not one of the ten cities");

    EXPECT_EQ(CityFilePath("Milan", "/data"), "/data/cities/Milan.json");
    LevelLoadResult elsewhere = LoadCity("Milan", "/nonexistent");
    EXPECT_EQ(elsewhere.ErrorText(),
              "/nonexistent/cities/Milan.json: file: cannot be read (No such file or directory)");

    ::setenv("OCTOLINE_ASSETS", "/somewhere/else", 1);
    // Nothing but the environment changes between these two checks, so the folder must be looked
    // up on each call and not remembered from an earlier one.
    EXPECT_EQ(AssetsDir(), "/somewhere/else");
    ::unsetenv("OCTOLINE_ASSETS");
    EXPECT_EQ(AssetsDir(), OCTOLINE_SOURCE_ASSETS);
}

} // namespace
} // namespace octo
