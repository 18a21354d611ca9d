/*
 * Checks which texts a database batch really writes, by applying batches and reading the payload
 * count after each. One connection fills the file and closes, a second loads it and runs a chain
 * of steps, and a third reads the final state back. The steps share that second connection, so
 * each depends on what the earlier ones left in the file.
 */
#include "platform/store/SqliteDatabase.h"

#include <gtest/gtest.h>

#include "platform/store/StorePacking.h"
#include "platform/store/TempDirectory.h"

namespace octo {
namespace {

// A text the file holds already, as loaded or as last committed, is left out
// of the next batch (LastPayload counts what a batch wrote); any other text,
// or one the file no longer holds, is written and read back exactly.
TEST(SqliteDatabase, ATextTheFileHoldsAlreadyIsNotWrittenAgain) {
    TempDirectory dir;
    ASSERT_TRUE(dir.Valid());
    const std::string file = (dir.Path() / "store.db").string();
    const std::string save(3 * kPackFrom, 's'), changed = save + "1";
    auto open = [&] {
        std::string error;
        auto db = SqliteDatabase::Open(file, DatabaseOptions{}, error);
        EXPECT_TRUE(db) << error;
        return db;
    };
    auto apply = [](SqliteDatabase& db, StoreBatch batch) {
        StoreProblem problem;
        EXPECT_TRUE(db.Apply(batch, problem)) << problem.message;
        return db.LastPayload();
    };
    // Builds a new value on every call, so an unchanged text has to be recognised by its content
    // and not by being the same object.
    auto text = [](const std::string& t) { return std::optional<StoreValue>(MakeStoreText(t)); };
    {
        auto db = open();
        ASSERT_TRUE(db);
        EXPECT_GT(apply(*db, {{"UserProgress", text(save)}, {"Settings", text("{}")}}), 0u);
    }
    auto db = open();
    ASSERT_TRUE(db);
    StoreValues loaded;
    std::string error;
    ASSERT_TRUE(db->LoadAll(loaded, error)) << error;

    struct Step {
        const char* what;
        StoreBatch before; // applied first, unchecked
        StoreBatch batch;
        bool writes;
    };
    // Order matters: the third step repeats the text committed by the second, and the last
    // restores "{}" after the number 3 replaced it. Deleting or replacing a value must also drop
    // the memory of its text, or the restored text would be skipped and lost.
    const Step steps[] = {
        {"the loaded long and short texts, as new copies",
         {},
         {{"UserProgress", text(save)}, {"Settings", text("{}")}},
         false},
        {"one text changed", {}, {{"UserProgress", text(changed)}, {"Settings", text("{}")}}, true},
        {"the text just committed", {}, {{"UserProgress", text(changed)}}, false},
        {"the text it held before a deletion",
         {{"UserProgress", std::nullopt}},
         {{"UserProgress", text(changed)}},
         true},
        {"a number in its place", {}, {{"Settings", std::optional<StoreValue>(int64_t{3})}}, true},
        {"the text it held before the number", {}, {{"Settings", text("{}")}}, true},
    };
    for (const Step& step : steps) {
        if (!step.before.empty()) apply(*db, step.before);
        EXPECT_EQ(apply(*db, step.batch) > 0, step.writes) << step.what;
    }
    // Closed before reopening, so the values below come from the file and not from this
    // connection's memory.
    db.reset();

    StoreValues after;
    db = open();
    ASSERT_TRUE(db && db->LoadAll(after, error)) << error;
    EXPECT_TRUE(FindValue<std::string>(after, "UserProgress") == changed);
    EXPECT_EQ(FindValue<std::string>(after, "Settings"), "{}");
}

} // namespace
} // namespace octo
