#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "platform/store/StorePacking.h"
#include "platform/store/TempDirectory.h"

namespace octo {
namespace {

std::unique_ptr<KeyValueStore> Open(const TempDirectory& dir) {
    std::string error;
    auto store = OpenSqliteStore(dir.Str(), error);
    EXPECT_TRUE(store) << error;
    EXPECT_TRUE(error.empty()) << error;
    return store;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(_dir.Valid()); }
    TempDirectory _dir;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopen) {
    const std::string binary("a\0b\xff", 4); // any bytes, not only text
    {
        auto store = Open(_dir);
        ASSERT_TRUE(store);
        store->SetString("UserProgress", "{\"_isGameSaved\":true}");
        store->SetString("Binary", binary);
        store->SetString("Empty", "");
        store->SetInt("Totalscore", 1234);
        store->SetInt("Min", INT64_MIN);
        store->EndFrame();
        store->SetInt("Max", INT64_MAX); // written after the last frame: the destructor flushes it
    }
    EXPECT_TRUE(std::filesystem::exists(_dir.Path() / "store.db"));
    auto store = Open(_dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("UserProgress"), "{\"_isGameSaved\":true}");
    EXPECT_EQ(store->GetString("Binary"), binary);
    EXPECT_EQ(store->GetString("Empty"), "");
    EXPECT_EQ(store->GetInt("Totalscore"), 1234);
    EXPECT_EQ(store->GetInt("Min"), INT64_MIN);
    EXPECT_EQ(store->GetInt("Max"), INT64_MAX);
    EXPECT_FALSE(store->HasKey("Missing"));
}

TEST_F(SqliteStoreTest, ReadsSeeWritesAndDeletesBeforeEndFrame) {
    auto store = Open(_dir);
    ASSERT_TRUE(store);
    store->SetString("s", "one");
    store->SetInt("i", 7);
    EXPECT_EQ(store->GetString("s"), "one");
    EXPECT_EQ(store->GetInt("i"), 7);
    // A type mismatch reads as absent.
    EXPECT_EQ(store->GetInt("s"), std::nullopt);
    EXPECT_EQ(store->GetString("i"), std::nullopt);
    // A key may change type.
    store->SetInt("s", 3);
    EXPECT_EQ(store->GetInt("s"), 3);
    EXPECT_EQ(store->GetString("s"), std::nullopt);
    store->DeleteKey("i");
    EXPECT_FALSE(store->HasKey("i"));
    EXPECT_EQ(store->GetInt("i"), std::nullopt);
}

// Sequences of writes to one key, some within one frame and some across
// frames; after a reopen the key holds the last state of the sequence.
TEST_F(SqliteStoreTest, LastWriteOfEachKeyReachesTheDisk) {
    struct Step {
        enum Kind { Set, Delete, EndFrame } kind;
        std::string value;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"many sets in one frame", {{Step::Set, "1"}, {Step::Set, "2"}, {Step::Set, "3"}}, "3"},
        {"set then delete in one frame", {{Step::Set, "1"}, {Step::Delete, ""}}, std::nullopt},
        {"delete then set in one frame", {{Step::Delete, ""}, {Step::Set, "2"}}, "2"},
        {"set, frame, delete", {{Step::Set, "1"}, {Step::EndFrame, ""}, {Step::Delete, ""}}, std::nullopt},
        {"delete, frame, set", {{Step::Delete, ""}, {Step::EndFrame, ""}, {Step::Set, "2"}}, "2"},
        {"delete of a missing key", {{Step::Delete, ""}}, std::nullopt},
    };
    {
        auto store = Open(_dir);
        ASSERT_TRUE(store);
        for (const auto& c : cases)
            store->SetString(c.name, "before");
        store->Flush();
        for (int frame = 0; frame < 200; ++frame) {
            store->SetString("burst", std::to_string(frame));
            if (frame % 3 == 0) store->EndFrame();
        }
        for (const auto& c : cases) {
            for (const auto& step : c.steps) {
                if (step.kind == Step::Set) store->SetString(c.name, step.value);
                if (step.kind == Step::Delete) store->DeleteKey(c.name);
                if (step.kind == Step::EndFrame) store->EndFrame();
            }
        }
        store->EndFrame();
    }
    auto store = Open(_dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("burst"), "199");
    for (const auto& c : cases)
        EXPECT_EQ(store->GetString(c.name), c.expected) << c.name;
}

TEST_F(SqliteStoreTest, FlushMakesWritesVisibleToAnotherConnection) {
    auto writer = Open(_dir);
    ASSERT_TRUE(writer);
    writer->SetString("kept", "yes");
    writer->SetInt("gone", 1);
    writer->Flush();
    writer->DeleteKey("gone");
    writer->SetInt("count", 2);
    writer->Flush();
    auto reader = Open(_dir); // the first store stays open: no destructor has flushed for us
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetString("kept"), "yes");
    EXPECT_FALSE(reader->HasKey("gone"));
    EXPECT_EQ(reader->GetInt("count"), 2);
}

// Long texts are deflated on disk and read back exactly, whichever way a key
// moves between long and short, and the file holds far less than the text.
TEST_F(SqliteStoreTest, LongTextsAreStoredDeflatedAndReadBackExactly) {
    std::string save = "{\"_score\":12,\"stations\":[";
    while (save.size() < 600 * 1024)
        save +=
            "{\"stationId\":" + std::to_string(save.size() % 997) + ",\"stationPosition\":[1.5,-2.25,0]},";
    save += "]}";
    const std::string atThreshold(kPackFrom, 'x'), belowThreshold(kPackFrom - 1, 'y');
    {
        auto store = Open(_dir);
        ASSERT_TRUE(store);
        store->SetString("UserProgress", save);
        store->SetString("at", atThreshold);
        store->SetString("below", belowThreshold);
        store->SetString("shrinks", save);
        store->SetString("grows", "short");
        store->SetString("goes", save);
        store->Flush();
        store->SetString("shrinks", "short now");
        store->SetString("grows", save);
        store->DeleteKey("goes");
    }
    EXPECT_LT(std::filesystem::file_size(_dir.Path() / "store.db"), save.size() / 2);
    auto store = Open(_dir);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->GetString("UserProgress") == save);
    EXPECT_TRUE(store->GetString("at") == atThreshold);
    EXPECT_TRUE(store->GetString("below") == belowThreshold);
    EXPECT_EQ(store->GetString("shrinks"), "short now");
    EXPECT_TRUE(store->GetString("grows") == save);
    EXPECT_FALSE(store->HasKey("goes"));
}

// A text given as the work that makes it is made once: by the disk writer,
// off the thread that gave it (on it, where there is no writer thread), or
// by a read that comes first; long or short, it reaches the disk exactly.
TEST_F(SqliteStoreTest, ATextGivenLaterIsMadeOnceByTheWriterOrTheFirstRead) {
    std::string save = "{\"stations\":[";
    while (save.size() < 40 * 1024)
        save += "{\"stationId\":" + std::to_string(save.size() % 997) + "},";
    save += "]}";
    struct Case {
        const char* what;
        bool backgroundWriter;
        bool readFirst;
        std::string text;
        bool madeElsewhere;
    };
    const Case cases[] = {
        {"writer thread, long", true, false, save, true},
        {"writer thread, short", true, false, "{\"_score\":3}", true},
        {"read first", true, true, save, false},
        {"no writer thread", false, false, save, false},
    };
    for (const Case& c : cases) {
        TempDirectory dir;
        StoreOptions options;
        options.backgroundWriter = c.backgroundWriter;
        std::string error;
        auto store = OpenSqliteStore(dir.Str(), options, error);
        ASSERT_TRUE(store) << error;
        int made = 0;
        std::thread::id by;
        store->SetStringLater("UserProgress", [&, text = c.text] {
            ++made;
            by = std::this_thread::get_id();
            return text;
        });
        if (c.readFirst) {
            EXPECT_TRUE(store->GetString("UserProgress") == c.text) << c.what;
        }
        store->EndFrame();
        store->Flush();
        EXPECT_TRUE(store->GetString("UserProgress") == c.text) << c.what;
        EXPECT_EQ(made, 1) << c.what;
        EXPECT_EQ(by != std::this_thread::get_id(), c.madeElsewhere) << c.what;
        store.reset();
        auto reopened = Open(dir);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->GetString("UserProgress") == c.text) << c.what;
    }
}

// Between the writer's turns the writes wait in memory and the store says no
// commit is due, so the game need not build what only the disk would read;
// CommitSoon makes one due at once.
TEST_F(SqliteStoreTest, CommitIsDueOnlyAtTheWritersTurnOrWhenAskedFor) {
    StoreOptions options;
    options.commitInterval = 3600; // the next spaced turn never comes in this test
    std::string error;
    auto store = OpenSqliteStore(_dir.Str(), options, error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->CommitDue()); // nothing committed yet
    store->SetInt("count", 1);
    store->Flush();
    EXPECT_FALSE(store->CommitDue());
    store->SetInt("count", 2);
    store->EndFrame();
    store->SetInt("count", 3);
    store->EndFrame();
    auto reader = Open(_dir);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetInt("count"), 1); // held back, not handed to the writer
    store->CommitSoon();
    EXPECT_TRUE(store->CommitDue());
    store->EndFrame();
    EXPECT_FALSE(store->CommitDue());
    store->Flush();
    EXPECT_EQ(Open(_dir)->GetInt("count"), 3);
}

// After a large commit the next waits in proportion to what was written,
// but never longer than the longest interval.
TEST_F(SqliteStoreTest, ALargeCommitSpacesTheNextUpToTheLongestInterval) {
    std::string large(200 * 1024, '\0');
    unsigned seed = 7;
    for (char& c : large) // bytes that do not deflate
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    struct Case {
        const char* what;
        double longest;
        bool dueAfterLarge;
    };
    for (const Case& c : {Case{"spaced by size", 3600, false}, Case{"capped at once", 0, true}}) {
        TempDirectory dir;
        StoreOptions options;
        options.commitInterval = 0;
        options.diskBytesPerSecond = 1000; // 200 KB: more than three minutes
        options.longestCommitInterval = c.longest;
        std::string error;
        auto store = OpenSqliteStore(dir.Str(), options, error);
        ASSERT_TRUE(store) << error;
        store->SetString("save", large);
        store->Flush();
        EXPECT_EQ(store->CommitDue(), c.dueAfterLarge) << c.what;
    }
}

// Without a background thread the frame's end commits, at the same spacing:
// the first batch at once, later ones when the interval has passed or the
// game asks (CommitSoon, Flush); each commit is announced.
TEST_F(SqliteStoreTest, WithoutAThreadTheFrameCommitsAtTheSameSpacing) {
    int commits = 0;
    StoreOptions options;
    options.backgroundWriter = false;
    options.commitInterval = 3600; // the spacing never runs out here
    options.afterCommit = [&commits] { ++commits; };
    std::string error;
    auto store = OpenSqliteStore(_dir.Str(), options, error);
    ASSERT_TRUE(store) << error;
    auto stored = [&](const char* key) {
        std::string readError;
        auto reader = OpenSqliteStore(_dir.Str(), readError);
        return reader && reader->GetInt(key).has_value();
    };

    store->SetInt("first", 1);
    store->EndFrame();
    EXPECT_TRUE(stored("first"));
    EXPECT_EQ(commits, 1);

    store->SetInt("spaced", 2);
    store->EndFrame();
    store->EndFrame();
    EXPECT_FALSE(stored("spaced")); // waits for its turn
    EXPECT_EQ(commits, 1);

    store->CommitSoon();
    store->EndFrame();
    EXPECT_TRUE(stored("spaced"));
    EXPECT_EQ(commits, 2);

    store->SetInt("flushed", 3);
    store->Flush();
    EXPECT_TRUE(stored("flushed"));
    EXPECT_EQ(commits, 3);

    store->SetInt("last", 4);
    store.reset(); // the last attempt on the way out
    EXPECT_TRUE(stored("last"));
}

// A file that is not an intact database is reported with its path and left
// exactly as it was.
TEST_F(SqliteStoreTest, UnreadableDatabaseIsReportedAndKept) {
    const auto file = _dir.Path() / "store.db";
    std::string damaged;
    {
        auto store = Open(_dir);
        ASSERT_TRUE(store);
        for (int i = 0; i < 20; ++i)
            store->SetString("key" + std::to_string(i), std::string(5000, 'a' + i));
    }
    const std::string whole = ReadFile(file);
    ASSERT_GT(whole.size(), 8192u);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text", std::string(3000, 'x')},
        {"zeros", std::string(8192, '\0')},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"header only", whole.substr(0, 100)},
    };
    for (const auto& [name, content] : cases) {
        std::filesystem::remove(_dir.Path() / "store.db-wal");
        std::filesystem::remove(_dir.Path() / "store.db-shm");
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << content;
        }
        // Opened to play and, as `store get` does, only to read: nothing is
        // left beside the file, and a writable directory is not called read-only.
        for (bool readOnly : {false, true}) {
            StoreOptions options;
            options.readOnly = readOnly;
            std::string error;
            ::testing::internal::CaptureStderr();
            auto store = OpenSqliteStore(_dir.Str(), options, error);
            const std::string log = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(store, nullptr) << name;
            EXPECT_NE(error.find(file.string()), std::string::npos) << name << ": " << error;
            EXPECT_EQ(ReadFile(file), content) << name;
            EXPECT_EQ(log.find("read-only"), std::string::npos) << name << ": " << log;
            EXPECT_FALSE(std::filesystem::exists(_dir.Path() / "store.db-wal")) << name << " " << readOnly;
            EXPECT_FALSE(std::filesystem::exists(_dir.Path() / "store.db-shm")) << name << " " << readOnly;
        }
    }
}

TEST_F(SqliteStoreTest, DirectoryThatCannotBeCreatedIsReported) {
    const auto blocker = _dir.Path() / "file";
    std::ofstream(blocker) << "in the way";
    for (const auto& directory : {blocker, blocker / "below"}) {
        std::string error;
        EXPECT_EQ(OpenSqliteStore(directory.string(), error), nullptr);
        EXPECT_NE(error.find(directory.string()), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(OpenSqliteStore("", error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST_F(SqliteStoreTest, CreatesMissingDirectories) {
    const auto nested = _dir.Path() / "a" / "b";
    std::string error;
    auto store = OpenSqliteStore(nested.string(), error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(std::filesystem::exists(nested / "store.db"));
}

// Sets or clears one environment variable for the test's life.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DefaultDataDirectory, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/octoline"},
        {nullptr, "/home/p", "/home/p/.local/share/octoline"},
        {"", "/home/p", "/home/p/.local/share/octoline"},
        {"relative/dir", "/home/p", "/home/p/.local/share/octoline"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), c.expected)
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

} // namespace
} // namespace octo
