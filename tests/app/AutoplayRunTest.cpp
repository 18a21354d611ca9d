// The bot played headless through the real executable: within a minute of a
// city it draws a line and scores, breaks none of the network's rules, and the
// same seed plays the same game.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/RunOctoline.h"

namespace {

using octo::testing::Result;
using octo::testing::RunOctoline;

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override { dir = octo::testing::UniqueTempPath("autoplay"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Plays a fresh game and returns the saved one's text.
    std::string Play(const std::string& seed, Result& run) {
        std::filesystem::remove_all(dir);
        run = RunOctoline("--city London --new --headless --seconds 60 --autoplay --seed " + seed +
                          " --data-dir '" + dir + "'");
        EXPECT_EQ(run.code, 0) << run.err;
        return RunOctoline("store get UserProgress --data-dir '" + dir + "'").out;
    }
    std::string dir;
};

TEST_F(AutoplayRun, BuildsAndScoresWithinAMinuteAndRepeatsWithTheSeed) {
    Result first, second, other;
    const std::string text = Play("3", first);
    nlohmann::json saved = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << text;
    size_t drawn = 0;
    for (const auto& line : saved["_savedGame"]["lines"])
        if (line["stations"].size() >= 2) ++drawn;
    EXPECT_GE(drawn, 1u) << text;
    EXPECT_GT(saved["_score"].get<int>(), 0) << text;
    EXPECT_NE(first.out.find("autoplay: 60.0 s played"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find(" 0 invariant violations"), std::string::npos) << first.out;
    EXPECT_EQ(first.err, "");

    EXPECT_EQ(Play("3", second), text);
    EXPECT_EQ(second.out, first.out);
    // Another seed is another game, so the equality above is not trivial.
    EXPECT_NE(Play("4", other), text);
}

} // namespace
