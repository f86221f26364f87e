// The shared log writers: the debug log, JSON-lines files and the crash-report log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServiceTestHelpers.h"
#include "engine/services/CrashReport.h"
#include "engine/services/JsonLines.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::ReadJsonLines;
using testing::TempFolder;

// Quiet mode silences the output only: the counters and the last line keep moving, which other
// tests rely on when they count errors while quiet.
TEST(Log, CountsEvenWhenQuiet) {
    Log::SetQuiet(true);
    // Other tests have logged before, so the check compares two snapshots instead of absolute
    // numbers.
    const Log::Counts before = Log::GetCounts();
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::Error("four");
    const Log::Counts after = Log::GetCounts();
    Log::SetQuiet(false);
    EXPECT_EQ(after.info, before.info + 1);
    EXPECT_EQ(after.warning, before.warning + 1);
    EXPECT_EQ(after.error, before.error + 2);
    EXPECT_EQ(Log::LastLine(), "four");
}

TEST(JsonLinesFile, AppendsOneObjectPerLine) {
    TempFolder folder;
    JsonLinesFile file;
    file.SetPath(folder.Path(), "log.jsonl");
    EXPECT_EQ(file.Path(), folder / "log.jsonl");
    EXPECT_TRUE(file.Append({{"n", 1}}));
    // The line break has to be escaped in the file. Written raw, it would split this object over
    // two lines and the count of three would be wrong.
    EXPECT_TRUE(file.Append({{"text", "line\nbreak and \"quotes\""}}));
    // The JSON library throws on invalid UTF-8 unless told otherwise, so the writer has to ask for
    // replacement.
    EXPECT_TRUE(file.Append({{"bad", std::string("\xff\xfe")}}));  // invalid UTF-8 is replaced, not lost
    const auto lines = ReadJsonLines(folder / "log.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["n"], 1);
    EXPECT_EQ(lines[1]["text"], "line\nbreak and \"quotes\"");
    EXPECT_TRUE(lines[2].contains("bad"));
}

TEST(JsonLinesFile, EmptyFolderDisablesAndFailureWarnsOnce) {
    JsonLinesFile disabled;
    // An empty folder turns the file off. Append then reports success although nothing is written,
    // so callers need not treat it as an error.
    disabled.SetPath({}, "log.jsonl");
    EXPECT_TRUE(disabled.Append({{"n", 1}}));
    EXPECT_EQ(disabled.Path(), "");

    TempFolder folder;
    JsonLinesFile broken;
    // The folder is not created on demand, so both appends fail and return false, but only the
    // first one logs a warning.
    broken.SetPath(folder / "missing", "log.jsonl");
    Log::SetQuiet(true);
    const auto warnings = Log::GetCounts().warning;
    EXPECT_FALSE(broken.Append({{"n", 1}}));
    EXPECT_FALSE(broken.Append({{"n", 2}}));
    EXPECT_EQ(Log::GetCounts().warning, warnings + 1);
    Log::SetQuiet(false);
}

TEST(JsonLinesFile, RotatesAtItsSizeKeepingOnePreviousFile) {
    TempFolder folder;
    JsonLinesFile file;
    file.SetPath(folder.Path(), "log.jsonl");
    EXPECT_EQ(file.PreviousPath(), folder / "log.jsonl.1");
    file.SetMaxBytes(100);
    // Thirty lines are more than two files of 100 bytes can hold, so the file rotates more than
    // once and the oldest lines are dropped.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(file.Append({{"n", i}}));  // 9 or 10 bytes a line
    const auto current = ReadJsonLines(folder / "log.jsonl");
    const auto previous = ReadJsonLines(folder / "log.jsonl.1");
    EXPECT_LE(std::filesystem::file_size(folder / "log.jsonl"), 100u);
    EXPECT_LE(std::filesystem::file_size(folder / "log.jsonl.1"), 100u);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    // The newest lines, in order and none lost across the rotation; older ones are gone.
    EXPECT_EQ(current.back()["n"], 29);
    // The last number in the previous file and the first in the current one are neighbours, so no
    // line was lost between the two.
    EXPECT_EQ(previous.back()["n"].get<int>() + 1, current.front()["n"].get<int>());
    auto names = folder.List();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"log.jsonl", "log.jsonl.1"}));

    // A line longer than the limit still goes out, alone in a fresh file.
    ASSERT_TRUE(file.Append({{"long", std::string(300, 'x')}}));
    EXPECT_EQ(ReadJsonLines(folder / "log.jsonl").size(), 1u);
}

TEST(JsonLinesFile, PipesAndLinksAreRefusedWithoutBlocking) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe.jsonl").c_str(), 0600), 0);  // no reader: a blocking open would hang
    // The target does not exist, so opening the file through the link would create it.
    std::filesystem::create_symlink(folder / "target", folder / "link.jsonl");
    Log::SetQuiet(true);
    for (const char* name : {"pipe.jsonl", "link.jsonl"}) {
        // A new object for each name, so the first failure has no effect on the second.
        JsonLinesFile file;
        file.SetPath(folder.Path(), name);
        EXPECT_FALSE(file.Append({{"n", 1}})) << name;
    }
    Log::SetQuiet(false);
    EXPECT_FALSE(std::filesystem::exists(folder / "target"));  // the link was not followed
}

TEST(JsonLinesFile, ConcurrentAppendsStayWhole) {
    TempFolder folder;
    JsonLinesFile file;
    file.SetPath(folder.Path(), "log.jsonl");
    // Four threads with 100 lines each of about 3000 characters would mix their pieces if a line
    // went out in several writes.
    const std::string payload(3000, 'p');  // lines well over a stdio buffer
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, because the loop changes it while the threads
        // run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) file.Append({{"t", t}, {"i", i}, {"p", payload}});
        });
    }
    // All threads must be done before the files are read, or the count would come up short.
    for (auto& thread : threads) thread.join();
    // 1.2 MB in all: the file was rotated once on the way.
    EXPECT_EQ(ReadJsonLines(folder / "log.jsonl").size() + ReadJsonLines(folder / "log.jsonl.1").size(), 400u);
}

// Gives each test an empty crash report that writes to its own temporary folder.
class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        CrashReport::ClearForTests();
        CrashReport::SetFolder(_folder.Path());
        Log::SetQuiet(true);
    }
    void TearDown() override {
        // Detaches the file before the temporary folder goes away, so later reports do not try to
        // write there.
        CrashReport::SetFolder({});
        CrashReport::ClearForTests();
        Log::SetQuiet(false);
    }
    TempFolder _folder;
};

TEST_F(CrashReportTest, RecordsExceptionsAndLinesInMemoryAndFile) {
    CrashReport::LogException(std::runtime_error("wheel missing"), "VehicleBody.Update");
    try {
        // An int is not a std::exception and has no message to take, so the entry gets a fixed
        // text instead.
        throw 42;
    } catch (...) {
        CrashReport::LogException(std::current_exception(), "handler");
    }
    CrashReport::LogException(std::exception_ptr{}, "nothing");  // no exception: nothing recorded
    CrashReport::Log("axle lost");

    const auto entries = CrashReport::Entries();
    // Four calls were made, but the one with the null exception pointer leaves no entry.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].isException);
    EXPECT_EQ(entries[0].text, "wheel missing");
    EXPECT_EQ(entries[0].where, "VehicleBody.Update");
    EXPECT_EQ(entries[1].text, "unknown exception");
    EXPECT_FALSE(entries[2].isException);

    const auto lines = ReadJsonLines(_folder / "crash-report.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "non-fatal");
    EXPECT_EQ(lines[0]["where"], "VehicleBody.Update");
    EXPECT_EQ(lines[2]["kind"], "log");
    EXPECT_EQ(lines[2]["text"], "axle lost");
    // A plain log line has no place of origin, and the field is left out instead of being written
    // empty.
    EXPECT_FALSE(lines[2].contains("where"));
}

TEST_F(CrashReportTest, KeepsOnlyTheMostRecentEntriesInMemory) {
    for (std::size_t i = 0; i < CrashReport::MaxEntries + 5; ++i) CrashReport::Log("line " + std::to_string(i));
    const auto entries = CrashReport::Entries();
    ASSERT_EQ(entries.size(), CrashReport::MaxEntries);
    EXPECT_EQ(entries.front().text, "line 5");
    EXPECT_EQ(entries.back().text, "line " + std::to_string(CrashReport::MaxEntries + 4));
}

}  // namespace
}  // namespace engine::services
