/*
 * Checks where the game keeps its data, whether that folder can be used and what is remembered
 * about failures. The folder comes from an override or, without one, from the environment; it is
 * then created or checked, and locked while in use. The override, the kept answer, the lock and
 * the log's error counts outlive a single call, so the fixture clears the override around each
 * test and the tests compare error counts as differences. Setting another path is what makes the
 * folder be judged afresh.
 */
#include "engine/services/DataFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "ServiceTestHelpers.h"
#include "engine/services/FileIO.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::EnvGuard;
using testing::TempFolder;

class DataFolderTest : public ::testing::Test {
protected:
    // An empty path clears the override, so every test starts from the environment's default and
    // leaves no folder of its own set for the next one.
    void SetUp() override { DataFolder::SetPersistentDataPath({}); }
    void TearDown() override { DataFolder::SetPersistentDataPath({}); }
};

TEST_F(DataFolderTest, DefaultFollowsXdgThenHome) {
    {
        EnvGuard xdg("XDG_DATA_HOME", "/data/alice/");
        EnvGuard home("HOME", "/home/alice");
        // The trailing slash of the variable is dropped before the game's subfolder is joined on,
        // so the path has no double slash.
        EXPECT_EQ(DataFolder::DefaultPath(), "/data/alice/tarnwick/stuntcar");
        EXPECT_EQ(DataFolder::PersistentDataPath(), "/data/alice/tarnwick/stuntcar");
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", "relative/path");  // not absolute: ignored
        EnvGuard home("HOME", "/home/alice");
        EXPECT_EQ(DataFolder::DefaultPath(), "/home/alice/.local/share/tarnwick/stuntcar");
    }
    {
        EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
        EnvGuard home("HOME", "/home/bob");
        EXPECT_EQ(DataFolder::DefaultPath(), "/home/bob/.local/share/tarnwick/stuntcar");
    }
    {
        // No HOME: the password database's home folder, still absolute.
        EnvGuard xdg("XDG_DATA_HOME", std::nullopt);
        EnvGuard home("HOME", std::nullopt);
        const std::string path = DataFolder::DefaultPath();
        // The home folder in the password database differs between machines, so only the fixed
        // ending can be compared.
        EXPECT_TRUE(path.ends_with("/tarnwick/stuntcar")) << path;
    }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
    EnvGuard xdg("XDG_DATA_HOME", "/xdg");
    DataFolder::SetPersistentDataPath("/tmp/run-7/");
    EXPECT_EQ(DataFolder::PersistentDataPath(), "/tmp/run-7");
    EXPECT_EQ(DataFolder::PathOf("savegame.json"), "/tmp/run-7/savegame.json");
    DataFolder::SetPersistentDataPath({});
    EXPECT_EQ(DataFolder::PersistentDataPath(), "/xdg/tarnwick/stuntcar");
}

TEST_F(DataFolderTest, EnsureExistsCreatesParentsOrSaysWhy) {
    TempFolder root;
    DataFolder::SetPersistentDataPath(root / "a/b/c");
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(std::filesystem::is_directory(root / "a/b/c"));
    EXPECT_TRUE(DataFolder::EnsureExists());  // already there: fine

    // A regular file now stands where the folder should be, so the folder cannot be created there.
    FileIO::WriteFileAtomically(root / "file", "x");
    DataFolder::SetPersistentDataPath(root / "file");
    Log::SetQuiet(true);
    const auto errorsBefore = Log::GetCounts().error;
    std::string error;
    EXPECT_FALSE(DataFolder::EnsureExists(&error));
    std::string again;
    EXPECT_FALSE(DataFolder::EnsureExists(&again));  // the kept answer: said only once
    EXPECT_FALSE(DataFolder::Usable());
    Log::SetQuiet(false);
    EXPECT_NE(error.find(root / "file"), std::string::npos) << error;
    EXPECT_EQ(again, error);
    // Two failed calls and the Usable query add one logged error between them, yet the second
    // caller still receives the full text.
    EXPECT_EQ(Log::GetCounts().error, errorsBefore + 1);

    DataFolder::SetPersistentDataPath(root / "a/b/c");  // another folder is checked afresh
    EXPECT_TRUE(DataFolder::Usable());
}

// Two copies of the game on one folder would each save what they hold and lose the
// other's best score: the first holds the folder's lock, a second finds the folder in use.
TEST_F(DataFolderTest, AFolderLockedByAnotherCopyCannotBeUsedAndOursIsHeldWhileInUse) {
    TempFolder root;
    const std::string lockPath = root / DataFolder::LockFileName;
    // A flock lock belongs to the open file description, not to the process. This separate open
    // therefore conflicts with the game's own lock just as another process would.
    const int other = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);  // another copy's lock
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    DataFolder::SetPersistentDataPath(root.Path());
    Log::SetQuiet(true);
    std::string error;
    EXPECT_FALSE(DataFolder::Check(&error));
    Log::SetQuiet(false);
    EXPECT_NE(error.find("in use by another copy of the game"), std::string::npos) << error;
    // No save was attempted, but a folder that cannot be used already counts as not everything
    // saved.
    EXPECT_FALSE(DataFolder::EverythingSaved());
    ::close(other);

    // Closing the descriptor above released its lock. The same path now passes without being set
    // again, so being in use is not a lasting verdict.
    EXPECT_TRUE(DataFolder::Check());
    const int later = ::open(lockPath.c_str(), O_RDWR);
    ASSERT_GE(later, 0);
    EXPECT_NE(::flock(later, LOCK_EX | LOCK_NB), 0) << "the game holds the lock while the folder is in use";
    DataFolder::SetPersistentDataPath({});
    DataFolder::SetPersistentDataPath(root / "elsewhere");
    EXPECT_TRUE(DataFolder::Check());
    // The same descriptor that was refused before now gets the lock, after the game has moved to
    // another folder and checked it.
    EXPECT_EQ(::flock(later, LOCK_EX | LOCK_NB), 0) << "a folder no longer in use is let go";
    ::close(later);
}

TEST_F(DataFolderTest, AFailedSaveIsSaidOnceAndTellsThatNotEverythingWasSaved) {
    TempFolder root;
    DataFolder::SetPersistentDataPath(root.Path());
    EXPECT_TRUE(DataFolder::EverythingSaved());
    Log::SetQuiet(true);
    const auto errorsBefore = Log::GetCounts().error;
    // The return value tells whether this failure was the one logged: true for the first, false
    // for the second even though its text differs.
    EXPECT_TRUE(DataFolder::NoteSaveFailed("cannot save x: No space left on device"));
    EXPECT_FALSE(DataFolder::NoteSaveFailed("cannot save y: No space left on device"));
    Log::SetQuiet(false);
    EXPECT_EQ(Log::GetCounts().error, errorsBefore + 1);
    EXPECT_FALSE(DataFolder::EverythingSaved());
}

}  // namespace
}  // namespace engine::services
