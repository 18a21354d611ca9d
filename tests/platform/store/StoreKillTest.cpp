// A process killed at any moment leaves a store that opens and holds the
// state of one whole frame: every key its value of that frame, never a torn one.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/store/SqliteStore.h"
#include "platform/store/TempDirectory.h"

namespace octo {
namespace {

constexpr int keyCount = 6;
constexpr size_t valueSize = 35 * 1024;

// A value whose every byte depends on key and version, so that any mix of
// two writes shows.
std::string Pattern(int key, int64_t version) {
    std::string header = "key " + std::to_string(key) + " version " + std::to_string(version) + ";";
    std::string value;
    value.reserve(valueSize);
    while (value.size() < valueSize)
        value += header;
    value.resize(valueSize);
    return value;
}

std::string Key(int key) {
    return "value" + std::to_string(key);
}

// Child: writes frame after frame until killed. Frame v sets every value to
// version v, "version" to v, and "odd" exists only in odd frames. One byte
// down the pipe per frame; the first frame is flushed before its byte.
[[noreturn]] void WriteUntilKilled(const std::string& directory, int pipeOut) {
    std::string error;
    auto store = OpenSqliteStore(directory, error);
    if (!store) _exit(3);
    for (int64_t version = 0;; ++version) {
        for (int k = 0; k < keyCount; ++k)
            store->SetString(Key(k), Pattern(k, version));
        store->SetInt("version", version);
        if (version % 2 == 1)
            store->SetString("odd", Pattern(keyCount, version));
        else
            store->DeleteKey("odd");
        store->EndFrame();
        if (version == 0) store->Flush();
        char tick = 1;
        if (write(pipeOut, &tick, 1) != 1) _exit(4); // the parent is gone
    }
}

TEST(StoreKill, SigkillLeavesOneWholeFrame) {
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDirectory dir;
        ASSERT_TRUE(dir.Valid());
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(dir.Str(), fds[1]);
        }
        close(fds[1]);

        // Let the child get some frames through, then kill it mid-work.
        const int frames = std::uniform_int_distribution<int>(1, 30)(random);
        int seen = 0;
        char tick = 0;
        while (seen < frames && read(fds[0], &tick, 1) == 1)
            ++seen;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_EQ(seen, frames) << "the child stopped early, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        std::string error;
        auto store = OpenSqliteStore(dir.Str(), error);
        ASSERT_TRUE(store) << error;
        const auto version = store->GetInt("version");
        ASSERT_TRUE(version.has_value()) << "the flushed first frame is missing";
        for (int k = 0; k < keyCount; ++k) {
            const auto value = store->GetString(Key(k));
            ASSERT_TRUE(value.has_value()) << Key(k);
            EXPECT_TRUE(*value == Pattern(k, *version))
                << Key(k) << " is not version " << *version << ": starts " << value->substr(0, 40) << ", "
                << value->size() << " bytes";
        }
        const auto odd = store->GetString("odd");
        if (*version % 2 == 1) {
            ASSERT_TRUE(odd.has_value()) << "\"odd\" missing in odd version " << *version;
            EXPECT_TRUE(*odd == Pattern(keyCount, *version)) << "\"odd\" starts " << odd->substr(0, 40);
        } else {
            EXPECT_FALSE(odd.has_value()) << "\"odd\" present in even version " << *version;
        }
    }
}

} // namespace
} // namespace octo
