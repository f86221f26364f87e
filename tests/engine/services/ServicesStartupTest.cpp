#include "engine/services/ServicesStartup.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::services
