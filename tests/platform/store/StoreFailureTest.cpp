// Saves that cannot reach the disk (a full disk, a lock another process
// holds) are never lost silently: the store says why, keeps the newest state
// in memory, retries, and clears the problem once a commit succeeds. And the
// disk sees the newest state about twice a second, not once a frame.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "platform/store/TempDirectory.h"

namespace octo {
namespace {

using namespace std::chrono_literals;

// Bytes that deflate to no less, so that a value takes its full size on disk.
std::string Incompressible(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

std::unique_ptr<KeyValueStore> Open(const TempDirectory& dir, StoreOptions options) {
    std::string error;
    auto store = OpenSqliteStore(dir.Str(), options, error);
    EXPECT_TRUE(store) << error;
    return store;
}

std::optional<std::string> ReadBack(const TempDirectory& dir, const std::string& key) {
    std::string error;
    StoreOptions options;
    options.readOnly = true;
    auto store = OpenSqliteStore(dir.Str(), options, error);
    EXPECT_TRUE(store) << error;
    return store ? store->GetString(key) : std::nullopt;
}

// Waits for the writer thread to get `done` true. No limit of its own: how
// long the thread takes depends on the machine's load, and a store that never
// gets there is ended by the suite's per-test timeout, which names the test.
template <typename F> void Eventually(F done) {
    while (!done())
        std::this_thread::sleep_for(10ms);
}

// Another process's connection holding the write lock.
class LockHolder {
public:
    explicit LockHolder(const TempDirectory& dir) {
        sqlite3_open((dir.Path() / "store.db").c_str(), &_db);
        locked = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    void Release() {
        if (_db) sqlite3_close(_db); // rolls the empty transaction back
        _db = nullptr;
    }
    ~LockHolder() { Release(); }
    bool locked = false;

private:
    sqlite3* _db = nullptr;
};

class StoreFailureTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_dir.Valid()); }
    TempDirectory _dir;
};

TEST_F(StoreFailureTest, AFullDiskIsReportedAsSuchAndTheNewestStateIsCommittedOnceItFits) {
    StoreOptions options;
    options.maxPageCount = 40; // about 160 KB with the log folded in
    auto store = Open(_dir, options);
    ASSERT_TRUE(store);
    store->SetString("save", "first");
    store->Flush();
    ASSERT_FALSE(store->Problem());

    store->SetString("save", Incompressible(400 * 1024, 1));
    store->Flush();
    auto problem = store->Problem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, StoreProblem::Kind::DiskFull);
    EXPECT_NE(problem->message.find("full"), std::string::npos) << problem->message;
    EXPECT_EQ(problem->message.find("I/O"), std::string::npos) << problem->message;
    EXPECT_EQ(ReadBack(_dir, "save"), "first"); // the last committed whole state

    // The newest state wins over the one that did not fit.
    store->SetString("save", "third");
    store->Flush();
    EXPECT_FALSE(store->Problem());
    EXPECT_EQ(ReadBack(_dir, "save"), "third");
}

TEST_F(StoreFailureTest, ALockedStoreIsRetriedUntilTheLockGoesWithoutAnotherWrite) {
    StoreOptions options;
    options.busyTimeoutMs = 20;
    options.commitInterval = 0.05;
    auto store = Open(_dir, options);
    ASSERT_TRUE(store);
    LockHolder other(_dir);
    ASSERT_TRUE(other.locked);

    store->SetString("save", "played");
    store->Flush();
    auto problem = store->Problem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->kind, StoreProblem::Kind::Busy);
    EXPECT_STREQ(ProblemWords(problem->kind), "store busy");

    other.Release();
    Eventually([&] { return !store->Problem(); });
    EXPECT_EQ(ReadBack(_dir, "save"), "played");
}

// A text the writer makes is made once and kept through a failed commit: what
// reaches the disk once the lock goes is that text, not a second making.
TEST_F(StoreFailureTest, ATextMadeByTheWriterIsKeptThroughAFailedCommit) {
    StoreOptions options;
    options.busyTimeoutMs = 20;
    options.commitInterval = 0.05;
    auto store = Open(_dir, options);
    ASSERT_TRUE(store);
    store->SetString("save", "first");
    store->Flush();
    LockHolder other(_dir);
    ASSERT_TRUE(other.locked);

    int made = 0;
    store->SetStringLater("save", [&made] { return "made " + std::to_string(++made); });
    store->Flush();
    ASSERT_TRUE(store->Problem());
    EXPECT_EQ(store->Problem()->kind, StoreProblem::Kind::Busy);
    EXPECT_EQ(store->GetString("save"), "made 1");

    other.Release();
    Eventually([&] { return !store->Problem(); });
    EXPECT_EQ(ReadBack(_dir, "save"), "made 1");
    EXPECT_EQ(made, 1);
}

// A frame that saves 35 KB sixty times a second commits twice a second, not
// sixty times: the writer is given a clock the test steps a frame at a time,
// and commits at the frame's end, so each commit's frame is known exactly.
TEST_F(StoreFailureTest, CommitsAreSpacedNotOnePerFrame) {
    std::chrono::steady_clock::time_point now{};
    int frame = 0;
    std::vector<int> committedAt;
    StoreOptions options;
    options.backgroundWriter = false;
    options.now = [&now] { return now; };
    options.afterCommit = [&] { committedAt.push_back(frame); };
    auto store = Open(_dir, options);
    ASSERT_TRUE(store);
    const std::string value(35 * 1024, 'v');
    for (; frame < 90; ++frame, now += 16'667us) {
        store->SetString("save", value + std::to_string(frame));
        store->EndFrame();
    }
    // The first at once, then one per half second of frames (35 KB at the
    // disk's pace would allow far more often).
    EXPECT_EQ(committedAt, (std::vector<int>{0, 30, 60}));
    // The frame a stored value was written in (the 35 KB before it would
    // only drown a failure's message).
    auto frameOf = [&value](const std::optional<std::string>& stored) {
        const bool ours = stored && stored->size() > value.size() && stored->starts_with(value);
        return ours ? stored->substr(value.size()) : "(other)";
    };
    EXPECT_EQ(frameOf(ReadBack(_dir, "save")), "60");
    store->Flush();
    EXPECT_EQ(frameOf(store->GetString("save")), "89");
    EXPECT_EQ(frameOf(ReadBack(_dir, "save")), "89");
}

TEST_F(StoreFailureTest, CommitSoonDoesNotWaitForTheInterval) {
    StoreOptions options;
    options.commitInterval = 60; // only CommitSoon can get the second write out
    auto store = Open(_dir, options);
    ASSERT_TRUE(store);
    store->SetString("save", "one");
    store->EndFrame(); // the first commit goes at once
    Eventually([&] { return ReadBack(_dir, "save") == "one"; });
    store->SetString("save", "paused");
    store->EndFrame();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(ReadBack(_dir, "save"), "one");
    store->CommitSoon();
    store->EndFrame();
    Eventually([&] { return ReadBack(_dir, "save") == "paused"; });
}

// A real small disk. Commits every frame keep the log bounded (it once grew
// until quit and took the free space); when the disk does fill, the failure
// is called a full disk, and once space is back the newest state is saved
// without waiting for another write.
TEST_F(StoreFailureTest, OnASmallDiskTheLogStaysBoundedAndAFullDiskRecovers) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    const std::string disk = _dir.Str() + "/disk";
    std::filesystem::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{disk};

    std::string error;
    StoreOptions options;
    options.commitInterval = 0.01;
    options.diskBytesPerSecond = 0; // no longer pause after a large commit
    auto store = OpenSqliteStore(disk + "/data", options, error);
    ASSERT_TRUE(store) << error;
    std::string value = Incompressible(48 * 1024, 3);
    auto frame = [&](int n) {
        store->SetString("save", value + std::to_string(n));
        store->EndFrame();
        std::this_thread::sleep_for(20ms); // each frame's commit goes out before the next
    };
    // 60 commits of 48 KB would log 2.9 MB on this 1 MB disk.
    for (int n = 0; n < 60; ++n) {
        frame(n);
        ASSERT_FALSE(store->Problem()) << "frame " << n << ": " << store->Problem()->message;
    }

    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    // The log and the database have room for what they held, not for more.
    value = Incompressible(200 * 1024, 2);
    for (int n = 60; n < 70; ++n)
        frame(n);
    auto problem = store->Problem();
    ASSERT_TRUE(problem) << "the disk did not fill";
    EXPECT_EQ(problem->kind, StoreProblem::Kind::DiskFull) << problem->message;
    EXPECT_EQ(problem->message.find("I/O"), std::string::npos) << problem->message;

    std::filesystem::remove(disk + "/filler");
    Eventually([&] { return !store->Problem(); });
    store.reset();
    StoreOptions readOnly;
    readOnly.readOnly = true;
    auto reader = OpenSqliteStore(disk + "/data", readOnly, error);
    ASSERT_TRUE(reader) << error;
    EXPECT_TRUE(reader->GetString("save") == value + "69") << "the last frame's save is not on disk";
}

TEST_F(StoreFailureTest, AReadOnlyStoreReadsAndNeverCreates) {
    {
        auto store = Open(_dir, StoreOptions{});
        store->SetString("kept", "yes");
    }
    StoreOptions readOnly;
    readOnly.readOnly = true;
    auto reader = Open(_dir, readOnly);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetString("kept"), "yes");
    reader->SetString("kept", "no");
    reader->Flush();
    EXPECT_TRUE(reader->Problem());
    EXPECT_EQ(ReadBack(_dir, "kept"), "yes");

    TempDirectory empty;
    std::string error;
    auto none = OpenSqliteStore(empty.Str(), readOnly, error);
    ASSERT_TRUE(none) << error;
    EXPECT_FALSE(none->HasKey("kept"));
    EXPECT_FALSE(std::filesystem::exists(empty.Path() / "store.db"));
}

} // namespace
} // namespace octo
