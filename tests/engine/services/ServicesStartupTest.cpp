#include "engine/services/ServicesStartup.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ServiceTestHelpers.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileIO.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::ReadJsonLines;
using testing::TempFolder;

class ServicesStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Analytics::ResetForTests();
        CrashReport::ClearForTests();
    }
    void TearDown() override {
        DataFolder::SetPersistentDataPath({});
        CrashReport::SetFolder({});
        Analytics::ResetForTests();
        Log::SetQuiet(false);
    }
};

TEST_F(ServicesStartupTest, LogsGoToTheDataFolder) {
    TempFolder root;
    const std::string folder = root / "data/dir";
    ASSERT_TRUE(ServicesStartup::Start(folder));
    EXPECT_EQ(DataFolder::PersistentDataPath(), folder);
    CrashReport::Log("hello");
    Analytics::LogEvent(Analytics::EventLevelStart);
    EXPECT_EQ(ReadJsonLines(folder + "/crash-report.jsonl").size(), 1u);
    EXPECT_EQ(ReadJsonLines(folder + "/analytics.jsonl").size(), 1u);
}

TEST_F(ServicesStartupTest, UnusableFolderKeepsLogsInMemory) {
    TempFolder root;
    FileIO::WriteFileAtomically(root / "blocker", "x");
    EXPECT_FALSE(ServicesStartup::Start(root / "blocker/data"));
    Analytics::LogEvent(Analytics::EventAppOpen);
    CrashReport::Log("still recorded");
    EXPECT_EQ(Analytics::Events().size(), 1u);
    EXPECT_EQ(CrashReport::Entries().size(), 1u);
    EXPECT_EQ(root.List(), std::vector<std::string>{"blocker"});
}

TEST_F(ServicesStartupTest, TemporaryFilesOfSavesKilledHalfWayAreRemoved) {
    TempFolder root;
    const pid_t child = fork();  // a process that has ended stands for the killed game
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string leftOver = root / ("savegame.json.tmp-" + std::to_string(child) + "-0");
    FileIO::WriteFileAtomically(leftOver, "{\"HighScore\":");
    FileIO::WriteFileAtomically(root / "savegame.json", "{}");
    ASSERT_TRUE(ServicesStartup::Start(root.Path()));
    EXPECT_FALSE(std::filesystem::exists(leftOver));
    EXPECT_TRUE(std::filesystem::exists(root / "savegame.json"));
}

}  // namespace
}  // namespace engine::services
