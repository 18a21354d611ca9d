// Runs the built executable the way a player or a script would.
#include <gtest/gtest.h>

#include <fstream>

#include "app/RunOctoline.h"

namespace {

using octo::testing::Result;
using octo::testing::RunOctoline;

// A path of its own for each call keeps one run's saved data out of another's; the quotes keep the
// path one argument.
std::string DataDir() {
    return "--data-dir '" + octo::testing::UniqueTempPath("data") + "'";
}

TEST(Binary, HelpListsTheOptionsAndSucceeds) {
    Result r = RunOctoline("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--city NAME"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("store get KEY"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

TEST(Binary, WrongArgumentGivesOneLineAndAFailingExit) {
    Result r = RunOctoline("--window huge");
    // A bad command line exits with 2, while the failures after parsing in the tests below exit
    // with 1.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "octoline: --window: expected WIDTHxHEIGHT in pixels (e.g. 1280x720), got 'huge'\n");
}

TEST(Binary, HeadlessRunQuitsAfterItsSeconds) {
    Result r = RunOctoline("--headless --seconds 0.5 --seed 3 " + DataDir());
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST(Binary, MalformedAdsKeyStopsTheStartNamingTheSetting) {
    Result r = RunOctoline("--headless --seconds 0.5 " + DataDir(), "OCTOLINE_ADS_APP_KEY=0123ABCD");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("adsAppKey"), std::string::npos) << r.err;
}

TEST(Binary, ScriptWithAnUnknownStationStopsTheRun) {
    std::string script = octo::testing::UniqueTempPath("script") + ".json";
    // The temporary stream is destroyed at the end of this statement, so the script is flushed and
    // closed before the executable opens it.
    std::ofstream(script) << R"({"gestures":[{"at": 0.25, "path": [{"station": 999}]}]})";
    // Two seconds leave room for the gesture at 0.25 to come up, so the run reaches the unknown
    // station.
    Result r = RunOctoline("--headless --seconds 2 --script '" + script + "' " + DataDir());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("gestures[0].path[0]: unknown station 999"), std::string::npos) << r.err;
    // The first newline must also be the last character, so the error is exactly one line. The
    // check above has already shown that the text is not empty.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

} // namespace
