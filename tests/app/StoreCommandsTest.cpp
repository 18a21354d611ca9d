/*
 * Runs store commands against a store in memory and checks the exit code, the printed text and the
 * stored value. Command builds the request, StoreRun executes it, and the tests look at the
 * streams or directly into the store.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/StoreCommands.h"
#include "platform/store/KeyValueStore.h"

namespace octo {
namespace {

// The store lasts for the whole test, so a later command sees what earlier ones wrote.
struct StoreRun {
    std::unique_ptr<KeyValueStore> store = CreateMemoryStore();
    std::ostringstream out, err;
    // Empties both streams first, so they hold the output of the latest command only.
    int Run(StoreCommand command) {
        out.str("");
        err.str("");
        return RunStoreCommand(command, *store, out, err);
    }
};

// The defaults suit Get and Delete, which need just a key. For a File value, `text` is the path to
// read.
StoreCommand Command(StoreCommand::Action action, const std::string& key,
                     StoreCommand::ValueKind kind = StoreCommand::ValueKind::Text,
                     const std::string& text = "", int64_t number = 0) {
    StoreCommand c;
    c.action = action;
    c.key = key;
    c.kind = kind;
    c.text = text;
    c.number = number;
    return c;
}
StoreCommand Get(const std::string& key) {
    return Command(StoreCommand::Action::Get, key);
}

TEST(StoreCommands, SetGetAndDeleteEachKindOfValue) {
    StoreRun s;
    EXPECT_EQ(s.Run(Command(StoreCommand::Action::Set, "UserProgress", StoreCommand::ValueKind::Text,
                            "{\"score\":3}")),
              0);
    EXPECT_EQ(s.Run(Command(StoreCommand::Action::Set, "Totalscore", StoreCommand::ValueKind::Int, "", -42)),
              0);
    EXPECT_EQ(s.store->GetInt("Totalscore"), -42);

    EXPECT_EQ(s.Run(Get("UserProgress")), 0);
    EXPECT_EQ(s.out.str(), "{\"score\":3}\n");
    EXPECT_EQ(s.Run(Get("Totalscore")), 0);
    EXPECT_EQ(s.out.str(), "-42\n");

    std::string path = ::testing::TempDir() + "/store_value_" + std::to_string(getpid()) + ".json";
    std::ofstream(path, std::ios::binary) << "line one\nline two";
    // Replaces the earlier text with the file's contents, line break included and nothing added.
    EXPECT_EQ(s.Run(Command(StoreCommand::Action::Set, "UserProgress", StoreCommand::ValueKind::File, path)),
              0);
    EXPECT_EQ(s.store->GetString("UserProgress"), "line one\nline two");

    EXPECT_EQ(s.Run(Command(StoreCommand::Action::Delete, "UserProgress")), 0);
    EXPECT_FALSE(s.store->HasKey("UserProgress"));
}

TEST(StoreCommands, MissingKeyOrFileIsAnErrorNamingIt) {
    StoreRun s;
    EXPECT_EQ(s.Run(Get("Nope")), 1);
    EXPECT_EQ(s.out.str(), "");
    EXPECT_EQ(s.err.str(), "octoline: store get: no key 'Nope'\n");

    // An unreadable file must fail before the store is touched, so the key does not appear with an
    // empty value.
    EXPECT_EQ(
        s.Run(Command(StoreCommand::Action::Set, "k", StoreCommand::ValueKind::File, "/nonexistent/v.json")),
        1);
    EXPECT_NE(s.err.str().find("/nonexistent/v.json"), std::string::npos);
    EXPECT_FALSE(s.store->HasKey("k"));
}

} // namespace
} // namespace octo
