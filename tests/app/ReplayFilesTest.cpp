// Which logs are kept next to the saves: the last run always, the best run when beaten,
// and a kept best run that cannot be trusted is replaced rather than believed.

#include <gtest/gtest.h>

#include <unistd.h>

#include "app/Base64.h"
#include "app/QuitShortcut.h"
#include "app/ReplayFiles.h"
#include "app/ReplayHeader.h"
#include "app/RunStart.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/services/FileIO.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using engine::services::FileIO;

// The death frame is derived from the index (run 2 dies on frame 200), so the value found in a
// kept header tells which run was written there.
RunResult Finished(int index, int score) {
    RunResult run;
    run.index = index;
    run.stats.Score = score;
    run.deathFrame = 100 * index;
    return run;
}

engine::InputLog LogOf(const std::string& folder) {
    engine::Runtime runtime;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    engine::InputLog log;
    log.header = ReplayHeader::Make({1, "GameScene", engine::RuntimePlatform::LinuxPlayer, false, {}}, folder);
    log.header.merge(RunStart::Capture(runtime, input));
    return log;
}

// A failed load is returned as text instead of ending the test, so a mismatch in EXPECT_EQ prints
// the reason. A key that the header lacks makes at() throw.
std::string HeaderValue(const std::string& path, const char* key) {
    std::string error;
    const auto loaded = ReplayHeader::Load(path, error);
    return loaded ? loaded->first.header.at(key) : "unreadable: " + error;
}

// A session laid out on another screen size replays on that size; a log from before
// the size was kept replays on the default screen; a damaged size is refused.
TEST(ReplayFiles, TheScreenSizeTravelsWithTheReplay) {
    testsupport::TempFolder folder("stuntcar-replaysize");
    engine::Runtime runtime;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    engine::InputLog log;
    log.header = ReplayHeader::Make({1, "GameScene", engine::RuntimePlatform::Android, false, {}, 360, 640}, folder.Path());
    log.header.merge(RunStart::Capture(runtime, input));
    std::string error;
    auto settings = ReplayHeader::Read(log, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->width, 360);
    EXPECT_EQ(settings->height, 640);
    log.header.erase("size");
    settings = ReplayHeader::Read(log, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->width, 1280);
    EXPECT_EQ(settings->height, 720);
    log.header["size"] = "wide";
    EXPECT_FALSE(ReplayHeader::Read(log, error));
    EXPECT_NE(error.find("screen size 'wide'"), std::string::npos) << error;
}

// Scores come in as 10, 30, 20. The first beats the initial -1, 30 beats 10, and 20 does not beat
// 30, so the last run file ends up with run 3 and the best run file with run 2.
TEST(ReplayFiles, TheLastRunIsAlwaysKeptTheBestOnlyWhenBeaten) {
    testsupport::TempFolder folder("stuntcar-replayfiles");
    ReplayFiles files(folder.Path());
    EXPECT_EQ(files.bestScore(), -1);
    engine::InputLog log = LogOf(folder.Path());
    SessionJournal journal;
    std::string error;
    for (const RunResult& run : {Finished(1, 10), Finished(2, 30), Finished(3, 20)}) {
        // One entry is added per run, so the frame count of a kept log shows when it was written:
        // the best run's must have 2 frames although the journal goes on to 3.
        journal.Append({static_cast<double>(run.index), {}});
        ASSERT_TRUE(files.Keep(log, journal, run, error)) << error;
    }
    std::string why;
    const auto best = ReplayHeader::Load(files.bestRunPath(), why);
    ASSERT_TRUE(best) << why;
    EXPECT_EQ(best->first.frames.size(), 2u) << "the best run's log ends with it";
    EXPECT_EQ(HeaderValue(files.lastRunPath(), "runs"), "3");
    EXPECT_EQ(HeaderValue(files.lastRunPath(), "runScore"), "20");
    EXPECT_EQ(HeaderValue(files.bestRunPath(), "runs"), "2");
    EXPECT_EQ(HeaderValue(files.bestRunPath(), "runScore"), "30");
    EXPECT_EQ(HeaderValue(files.bestRunPath(), "runDeathFrame"), "200");

    // The next session knows the best score it has to beat.
    EXPECT_EQ(ReplayFiles(folder.Path()).bestScore(), 30);
}

// Start-up reads the kept best run's header line and nothing more: a best run far beyond
// what a whole log may be still gives its score at once.
TEST(ReplayFiles, TheKeptBestScoreIsReadFromTheHeaderAlone) {
    testsupport::TempFolder folder("stuntcar-replayfiles-header");
    {
        ReplayFiles files(folder.Path());
        engine::InputLog log = LogOf(folder.Path());
        SessionJournal journal;
        std::string error;
        ASSERT_TRUE(files.Keep(log, journal, Finished(1, 44), error)) << error;
    }
    const std::string best = folder / ReplayFiles::kBestRun;
    const std::string header = FileIO::ReadFirstLine(best, nullptr, 1u << 22).value_or("");
    ASSERT_FALSE(header.empty());
    ASSERT_EQ(::truncate(best.c_str(), 300ll * 1024 * 1024), 0);  // sparse: no disk is used
    EXPECT_EQ(ReplayFiles(folder.Path()).bestScore(), 44);
}

TEST(ReplayFiles, ADamagedBestRunCountsAsNoneAndIsReplaced) {
    testsupport::TempFolder folder("stuntcar-replayfiles-damaged");
    // The damaged file is in place before files is constructed, as it would be at the start of a
    // session. The text stops inside the JSON object, so it cannot be parsed.
    FileIO::WriteFileAtomically(folder / ReplayFiles::kBestRun, "{\"format\":\"input-log\"");
    ReplayFiles files(folder.Path());
    EXPECT_EQ(files.bestScore(), -1);
    engine::InputLog log = LogOf(folder.Path());
    std::string error;
    SessionJournal journal;
    // Score 0 is enough to replace the file, because no usable best run counts as -1 and 0 beats
    // that.
    ASSERT_TRUE(files.Keep(log, journal, Finished(1, 0), error)) << error;
    EXPECT_EQ(HeaderValue(files.bestRunPath(), "runScore"), "0");
}

// On Linux /dev/null is a device and not a folder, so nothing can be created below it, whatever
// rights the test runs with.
TEST(ReplayFiles, AFolderThatCannotBeWrittenIsAnErrorNotACrash) {
    ReplayFiles files("/dev/null/replays");
    engine::InputLog log;
    std::string error;
    SessionJournal journal;
    EXPECT_FALSE(files.Keep(log, journal, Finished(1, 5), error));
    // The message has to name the file that could not be written, so returning false alone is not
    // enough.
    EXPECT_NE(error.find("lastrun.replay"), std::string::npos) << error;
}

// A save may hold any bytes (a damaged file, a bad byte the player typed): the kept
// replay carries them exactly, so that its playback meets the same damage.
TEST(ReplayFiles, SavesThatAreNotTextTravelInTheReplayExactly) {
    testsupport::TempFolder folder("stuntcar-replayfiles-bytes");
    const std::string stats("{\"HighScore\":1234,\"Reason\":\"Cr\xffsh\"}", 35);
    const std::string settings("\x00\x80\xfe{not json\xc3", 13);
    FileIO::WriteFileAtomically(folder / "savegame.json", stats);
    FileIO::WriteFileAtomically(folder / "gamesettings.json", settings);
    ReplayFiles files(folder.Path());
    engine::InputLog log = LogOf(folder.Path());
    SessionJournal journal;
    std::string error;
    ASSERT_TRUE(files.Keep(log, journal, Finished(1, 5), error)) << error;
    const auto kept = ReplayHeader::Load(files.lastRunPath(), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->second.saves.at("savegame.json"), stats);
    EXPECT_EQ(kept->second.saves.at("gamesettings.json"), settings);
}

TEST(Base64, RoundTripsEveryLengthAndRefusesWhatIsNotBase64) {
    std::string bytes;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes) << "length " << i;
        bytes += static_cast<char>((i * 37) & 255);
    }
    EXPECT_EQ(Base64::Encode("Ma"), "TWE=");
    for (const char* bad : {"TWE", "TW=E", "T*E=", "TWE=TWE=", "===="}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

// Pressed is true for the one frame in which Q goes down while Control is held. The steps are Q
// alone, Control alone, Q added to Control, and then both still held.
TEST(QuitShortcut, ControlAndQQuitButNeitherAlone) {
    engine::Runtime runtime;
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    input.InjectKey(engine::KeyCode::Q, true);
    runtime.Frame();
    EXPECT_FALSE(QuitShortcut::Pressed(input)) << "Q alone types a letter";
    // Q is released in the same frame that Control goes down, so the later Q is a new press and
    // not the old one still held.
    input.InjectKey(engine::KeyCode::Q, false);
    input.InjectKey(engine::KeyCode::RightControl, true);
    runtime.Frame();
    EXPECT_FALSE(QuitShortcut::Pressed(input));
    input.InjectKey(engine::KeyCode::Q, true);
    runtime.Frame();
    EXPECT_TRUE(QuitShortcut::Pressed(input));
    // Nothing is injected before this frame, so both keys are still down; a check of held keys
    // alone would report the shortcut again.
    runtime.Frame();
    EXPECT_FALSE(QuitShortcut::Pressed(input)) << "once per press";
}

}  // namespace
}  // namespace app
