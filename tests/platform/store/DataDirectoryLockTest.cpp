// One game per data directory, whatever happens to the files in it while it runs.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDirectory.h"
#include "platform/store/DataDirectoryLock.h"

namespace octo {
namespace {

using Outcome = DataDirectoryLock::Outcome;

TEST(DataDirectoryLock, ASecondHolderIsRefusedEvenWhenTheLockFileWasDeleted) {
    TempDirectory dir;
    ASSERT_TRUE(dir.Valid());
    std::unique_ptr<DataDirectoryLock> first;
    std::string error;
    ASSERT_EQ(DataDirectoryLock::Acquire(dir.Str(), first, error), Outcome::Locked) << error;

    std::unique_ptr<DataDirectoryLock> second;
    EXPECT_EQ(DataDirectoryLock::Acquire(dir.Str(), second, error), Outcome::HeldElsewhere);
    // The first holder is still alive here. A lock resting on this file alone would be lost,
    // because the next caller could create and lock a fresh one.
    std::filesystem::remove(dir.Path() / "store.lock");
    // Cleared so that the message checked below can only come from the refusal after the deletion.
    error.clear();
    EXPECT_EQ(DataDirectoryLock::Acquire(dir.Str(), second, error), Outcome::HeldElsewhere)
        << "a deleted lock file let a second copy in";
    EXPECT_NE(error.find("another copy of the game"), std::string::npos) << error;

    // Destroying the holder releases the lock, so the same directory can be acquired again.
    first.reset();
    EXPECT_EQ(DataDirectoryLock::Acquire(dir.Str(), second, error), Outcome::Locked) << error;
}

} // namespace
} // namespace octo
