// Every seed and every reproducer the fuzzers found, replayed through the
// same entry points as the fuzzers, so that a regression fails here without
// any fuzzing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzEntryPoints.h"

namespace octo::fuzz {
namespace {

using Entry = std::string (*)(std::string_view);

void Replay(const char* corpus, Entry entry) {
    const std::filesystem::path dir = std::filesystem::path(OCTOLINE_FUZZ_CORPORA) / corpus;
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int files = 0;
    for (const auto& file : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(file.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(entry(text.str()), "") << file.path().filename();
        ++files;
    }
    EXPECT_GT(files, 0) << "empty corpus " << dir;
}

TEST(FuzzCorpus, SaveResume) {
    Replay("save", SaveResume);
}
TEST(FuzzCorpus, LevelFile) {
    Replay("level", LevelFile);
}
TEST(FuzzCorpus, GestureScript) {
    Replay("script", GestureScriptFile);
}
TEST(FuzzCorpus, Settings) {
    Replay("settings", SettingsFile);
}

} // namespace
} // namespace octo::fuzz
