// The bot played headless through the real executable: within a minute of a
// city it draws a line and scores, breaks none of the network's rules, and the
// same seed plays the same game; in Madrid it plays like a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "app/RunOctoline.h"
#include "platform/json/JsonDocument.h"

namespace {

using octo::testing::Result;
using octo::testing::RunOctoline;

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override { dir = octo::testing::UniqueTempPath("autoplay"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Plays a fresh game and returns the saved one's text.
    std::string Play(const std::string& seed, Result& run, const std::string& city = "London",
                     const std::string& seconds = "60") {
        std::filesystem::remove_all(dir);
        run = RunOctoline("--city " + city + " --new --headless --seconds " + seconds +
                          " --autoplay --seed " + seed + " --data-dir '" + dir + "'");
        EXPECT_EQ(run.code, 0) << run.err;
        return RunOctoline("store get UserProgress --data-dir '" + dir + "'").out;
    }
    std::string dir;
};

TEST_F(AutoplayRun, BuildsAndScoresWithinAMinuteAndRepeatsWithTheSeed) {
    Result first, second, other;
    const std::string text = Play("3", first);
    const octo::JsonDocument progress = octo::ParseJsonOrNull(text);
    const octo::JsonValue saved = progress.Root();
    ASSERT_TRUE(saved.IsObject()) << text;
    size_t drawn = 0;
    for (const octo::JsonValue line : saved["_savedGame"]["lines"].Elements())
        if (line["stations"].Size() >= 2) ++drawn;
    EXPECT_GE(drawn, 1u) << text;
    EXPECT_GT(saved["_score"].Int(), 0) << text;
    EXPECT_NE(first.out.find("autoplay: 60.0 s played"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find(" 0 invariant violations"), std::string::npos) << first.out;
    EXPECT_EQ(first.err, "");

    EXPECT_EQ(Play("3", second), text);
    EXPECT_EQ(second.out, first.out);
    // Another seed is another game, so the equality above is not trivial.
    EXPECT_NE(Play("4", other), text);
}

// Whether segments ab and cd cross inside both.
bool Cross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
    const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
    const double den = rx * sy - ry * sx;
    if (den == 0) return false;
    const double t = ((cx - ax) * sy - (cy - ay) * sx) / den, u = ((cx - ax) * ry - (cy - ay) * rx) / den;
    return t > 0.01 && t < 0.99 && u > 0.01 && u < 0.99;
}

// Two minutes of Madrid: every line the city grants is drawn and has a
// train of its own, no line crosses itself, and the game goes on.
TEST_F(AutoplayRun, UsesItsLinesSpreadsItsTrainsAndKeepsLinesFromCrossingThemselves) {
    for (const std::string seed : {"1", "2"}) {
        SCOPED_TRACE("seed " + seed);
        Result run;
        const std::string text = Play(seed, run, "Madrid", "120");
        EXPECT_EQ(run.out.find("game lost"), std::string::npos) << run.out;
        const octo::JsonDocument progress = octo::ParseJsonOrNull(text);
        const octo::JsonValue saved = progress.Root();
        ASSERT_TRUE(saved.IsObject()) << text;
        std::map<int64_t, std::pair<double, double>> at;
        for (const octo::JsonValue s : saved["_savedGame"]["stations"].Elements())
            at[s["stationId"].Int()] = {s["stationPosition"]["x"].Double(),
                                        s["stationPosition"]["y"].Double()};
        const octo::JsonValue lines = saved["_savedGame"]["lines"];
        ASSERT_GE(lines.Size(), 3u);
        for (const octo::JsonValue line : lines.Elements()) {
            std::vector<int64_t> stops;
            for (const octo::JsonValue stop : line["stations"].Elements())
                stops.push_back(stop.Int());
            EXPECT_GE(stops.size(), 2u) << line.Dump();
            EXPECT_GE(line["locomotives"].Size(), 1u) << line.Dump();
            for (size_t i = 1; i < stops.size(); ++i)
                for (size_t j = i + 1; j < stops.size(); ++j) {
                    const auto a = at[stops[i - 1]], b = at[stops[i]], c = at[stops[j - 1]], d = at[stops[j]];
                    EXPECT_FALSE(
                        Cross(a.first, a.second, b.first, b.second, c.first, c.second, d.first, d.second))
                        << "links " << i - 1 << " and " << j - 1 << " of " << line.Dump();
                }
        }
    }
}

} // namespace
