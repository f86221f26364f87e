#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/CrashReport.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/core/SaveFiles.h"
#include "game/core/UnreadableCopies.h"

namespace fs = std::filesystem;
#include "tests/support/TempFolder.h"

using engine::services::CrashReport;

namespace {

class SaveFilesTest : public ::testing::Test {
protected:
    // Crash report entries are shared by the whole process, so they are cleared before each test;
    // otherwise a count such as Reported().size() would include failures from an earlier one.
    // Logging is silenced because many tests provoke errors on purpose, and the destructor turns
    // it on again.
    SaveFilesTest() {
        CrashReport::SetFolder({});
        CrashReport::ClearForTests();
        engine::services::Log::SetQuiet(true);
    }
    ~SaveFilesTest() override {
        engine::services::Log::SetQuiet(false);
    }

    std::string StatsPath() const { return folder + "/savegame.json"; }
    std::string SettingsPath() const { return folder + "/gamesettings.json"; }

    // Binary mode keeps the bytes exactly as given, which the later comparisons of whole texts
    // rely on.
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    // A path that cannot be opened reads as an empty string, so an empty result does not prove
    // that the file exists.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Directory order is unspecified, so the tests compare names only where a single entry is
    // expected and otherwise look at the size alone.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        return names;
    }
    // Exceptions reported since the fixture started, with the place they came from.
    static std::vector<CrashReport::Entry> Reported() {
        std::vector<CrashReport::Entry> found;
        for (const auto& entry : CrashReport::Entries()) {
            if (entry.isException) found.push_back(entry);
        }
        return found;
    }

    testsupport::TempFolder scratch{"stuntcar-savefiles"};
    // Initialised from scratch, so it must stay declared after it.
    std::string folder = scratch.Path();
};

// The mask can only be read by setting it, so it is 0 for a moment and then put back. Another
// thread creating a file in between would get the wrong mode.
mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The record must differ from a fresh one, or a test could not tell a file that was read from the
// fallback after a failure.
GameSessionStats SampleStats() {
    GameSessionStats stats;
    stats.AddScore(40, GameSessionStats::ScoreType::Airtime);
    stats.AddScore(2, GameSessionStats::ScoreType::Time);
    stats.Reason = "random";
    return stats;
}

}  // namespace

TEST_F(SaveFilesTest, MissingStatisticsGiveAFreshRecordAndWriteNothing) {
    // Having no file yet is a normal state and not an error, so nothing is reported, and the load
    // itself does not create one.
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), GameSessionStats());
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(Reported().empty());
}

TEST_F(SaveFilesTest, StatisticsRoundTripAsTheSavedText) {
    const GameSessionStats stats = SampleStats();
    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, stats));
    EXPECT_EQ(Read(StatsPath()), SaveFiles::ToText(stats.ToJson()));
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), stats);
    EXPECT_EQ(Entries(), std::vector<std::string>{"savegame.json"});  // no temporary file left
    EXPECT_TRUE(Reported().empty());
}

TEST_F(SaveFilesTest, StatisticsHoldingOnlyTheBestScoreLoadWithIt) {
    Write(StatsPath(), "\xEF\xBB\xBF{ \"HighScore\" : 321 }");  // a byte-order mark is accepted
    GameSessionStats loaded = SaveFiles::LoadSessionStats(folder);
    // Reset has to keep HighScore, or the comparison with a fresh record holding only 321 would
    // fail.
    loaded.Reset();  // as the game manager does
    GameSessionStats expected;
    expected.HighScore = 321;
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(Reported().empty());
}

TEST_F(SaveFilesTest, DamagedStatisticsAreReportedGiveFreshOnesAndStayOnDisk) {
    // The cases fail at different stages. Empty, cut-off, plain and trailing text do not parse,
    // while the quoted number and the array are valid JSON of the wrong type.
    const std::string damaged[] = {"", "{\"HighScore\": 12", "not json", "{\"HighScore\": \"12\"}", "[12]",
                                   "{\"HighScore\": 1} trailing"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        CrashReport::ClearForTests();
        Write(StatsPath(), text);
        EXPECT_EQ(SaveFiles::LoadSessionStats(folder), GameSessionStats());
        const auto reported = Reported();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].where, "SaveFiles.LoadSessionStats");
        EXPECT_NE(reported[0].text.find(StatsPath()), std::string::npos) << reported[0].text;
        EXPECT_EQ(Read(StatsPath()), text);  // a load never overwrites it
        // For the empty text this check would prove nothing, since Read also gives an empty string
        // when there is no copy.
        if (!text.empty()) {
            EXPECT_EQ(Read(StatsPath() + ".unreadable"), text);  // nor loses it later
        }
    }
}

TEST_F(SaveFilesTest, ACopyOfDamagedStatisticsOutlivesTheNextSave) {
    // The text breaks off after the comma, so the load gives a fresh record, and once the save has
    // replaced the file the 9001 survives only in the copy.
    Write(StatsPath(), "{\"HighScore\": 9001,");
    GameSessionStats fresh = SaveFiles::LoadSessionStats(folder);
    fresh.AddScore(5);
    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, fresh));
    EXPECT_EQ(Read(StatsPath() + ".unreadable"), "{\"HighScore\": 9001,");
}

TEST_F(SaveFilesTest, UnreadableStatisticsAreReported) {
    // A folder at the path makes reading fail for the superuser too, whom permission bits would
    // not stop.
    fs::create_directory(StatsPath());
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), GameSessionStats());
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_TRUE(fs::is_directory(StatsPath()));
}

TEST_F(SaveFilesTest, MissingSettingsTurnSoundOnAndAskForASave) {
    // A missing file is not treated like a damaged one: here the sound is on, whereas the type
    // default used for damaged settings has it off. The flag tells the caller to write the first
    // file.
    const SaveFiles::GameSettingsLoad loaded = SaveFiles::LoadGameSettings(folder);
    EXPECT_TRUE(loaded.fileWasMissing);
    EXPECT_TRUE(loaded.settings.AudioEnable);
    EXPECT_EQ(loaded.settings.RunCount, 0);
    EXPECT_FALSE(loaded.settings.TOSAccepted);
    EXPECT_TRUE(Entries().empty());  // the caller saves
    EXPECT_TRUE(Reported().empty());

    ASSERT_TRUE(SaveFiles::SaveGameSettings(folder, loaded.settings));
    const SaveFiles::GameSettingsLoad again = SaveFiles::LoadGameSettings(folder);
    EXPECT_FALSE(again.fileWasMissing);
    EXPECT_EQ(again.settings, loaded.settings);
}

TEST_F(SaveFilesTest, DamagedOrUnreadableSettingsGiveTheTypeDefaultsAndAreNotRewritten) {
    // The first text is cut short, the second has a member of the wrong type, and the third is
    // valid JSON but not an object.
    const std::string damaged[] = {"{\"AudioEnable\": true, ", "{\"AudioEnable\": \"yes\"}", "true"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        CrashReport::ClearForTests();
        Write(SettingsPath(), text);
        const SaveFiles::GameSettingsLoad loaded = SaveFiles::LoadGameSettings(folder);
        EXPECT_FALSE(loaded.fileWasMissing);
        EXPECT_EQ(loaded.settings, GameSettings());  // sound off, terms shown again
        const auto reported = Reported();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].where, "SaveFiles.LoadGameSettings");
        EXPECT_EQ(Read(SettingsPath()), text);
    }

    fs::remove(SettingsPath());
    fs::create_directory(SettingsPath());
    // The last pass of the loop left one entry behind, which would make the count below two.
    CrashReport::ClearForTests();
    const SaveFiles::GameSettingsLoad loaded = SaveFiles::LoadGameSettings(folder);
    EXPECT_FALSE(loaded.fileWasMissing);
    EXPECT_EQ(loaded.settings, GameSettings());
    EXPECT_EQ(Reported().size(), 1u);
}

TEST_F(SaveFilesTest, UnwritableFilesAreReportedAndTheGameGoesOn) {
    // A folder in the way is handled unlike a pipe or a link: it is not moved aside, and the save
    // fails instead.
    fs::create_directory(StatsPath());
    fs::create_directory(SettingsPath());
    EXPECT_FALSE(SaveFiles::SaveSessionStats(folder, SampleStats()));
    EXPECT_FALSE(SaveFiles::SaveGameSettings(folder, GameSettings()));
    const auto reported = Reported();
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].where, "SaveFiles.SaveSessionStats");
    EXPECT_EQ(reported[1].where, "SaveFiles.SaveGameSettings");
    EXPECT_TRUE(fs::is_directory(StatsPath()));
    EXPECT_EQ(Entries().size(), 2u);  // no temporary files left

    // A data folder that does not exist is no different.
    EXPECT_FALSE(SaveFiles::SaveGameSettings(folder + "/missing", GameSettings()));
    EXPECT_EQ(Reported().size(), 3u);
}

// What could not be saved holds for the session: the terms the player accepted do not
// come back with the next scene because the disk kept the old answer.
TEST_F(SaveFilesTest, ARecordThatCouldNotBeSavedIsWhatTheNextLoadGives) {
    Write(SettingsPath(), "{\"AudioEnable\":true,\"RunCount\":0,\"TOSAccepted\":false}");
    fs::create_directory(StatsPath());  // nothing can replace it
    engine::services::DataFolder::SetPersistentDataPath(folder);  // "said once" counts afresh
    const auto before = engine::services::Log::GetCounts().error;
    EXPECT_FALSE(SaveFiles::SaveSessionStats(folder, SampleStats()));
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder).HighScore, SampleStats().HighScore);
    EXPECT_EQ(engine::services::Log::GetCounts().error - before, 1) << "a failed save is said once";

    // The folder cannot be used at all: the game holds what it would have saved.
    SaveFiles::HoldGameSettings(folder, GameSettings{false, 2, true});
    const SaveFiles::GameSettingsLoad held = SaveFiles::LoadGameSettings(folder);
    EXPECT_TRUE(held.settings.TOSAccepted);
    EXPECT_EQ(held.settings.RunCount, 2);
    EXPECT_FALSE(held.fileWasMissing);

    // Once a save succeeds the disk speaks again.
    ASSERT_TRUE(SaveFiles::SaveGameSettings(folder, GameSettings{true, 3, true}));
    Write(SettingsPath(), "{\"RunCount\":9}");
    EXPECT_EQ(SaveFiles::LoadGameSettings(folder).settings.RunCount, 9);
    engine::services::DataFolder::SetPersistentDataPath({});
}

// Another copy of the game (or an older session) saved a better best score: a save from
// here keeps it.
TEST_F(SaveFilesTest, NoSaveLowersTheBestScoreOnDisk) {
    Write(StatsPath(), "{\"HighScore\":605}");
    GameSessionStats mine = SampleStats();
    mine.HighScore = 576;
    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, mine));
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder).HighScore, 605);
    mine.HighScore = 700;
    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, mine));
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder).HighScore, 700);
}

TEST_F(SaveFilesTest, AFailedSaveLeavesTheOldFileByteForByte) {
    const std::string old = "{\n    \"HighScore\": 99\n}\n";
    Write(StatsPath(), old);
    Write(SettingsPath(), "{\"AudioEnable\":false}");

    // A file-size limit below the new text makes the write fail part-way, as a full
    // disk would.
    struct rlimit saved {};
    // The limit applies to the whole process, so the old value is fetched first and put back
    // straight after the two saves.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {}, previous {};
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that SaveFiles can handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    struct rlimit tiny = saved;
    // Only the soft limit is lowered, because an ordinary process could not raise the hard one
    // again.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The results are stored and checked after the limit is lifted, since a failing check prints,
    // and that output may itself go to a file.
    const bool statsSaved = SaveFiles::SaveSessionStats(folder, SampleStats());
    const bool settingsSaved = SaveFiles::SaveGameSettings(folder, GameSettings{true, 7, true});
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(statsSaved);
    EXPECT_FALSE(settingsSaved);
    EXPECT_EQ(Read(StatsPath()), old);
    EXPECT_EQ(Read(SettingsPath()), "{\"AudioEnable\":false}");
    EXPECT_EQ(Entries().size(), 2u);  // the partial temporary files are gone
    EXPECT_EQ(Reported().size(), 2u);
}

TEST_F(SaveFilesTest, PipesAndLinksInPlaceOfTheSavesAreUnreadableAndMovedAsideBySaving) {
    // A named pipe without a writer would block a plain open for ever; a link could make
    // the game copy or overwrite a file that is not its own.
    Write(folder + "/elsewhere", "{\"HighScore\": 77}");
    ASSERT_EQ(mkfifo(StatsPath().c_str(), 0600), 0);
    fs::create_symlink(folder + "/elsewhere", SettingsPath());

    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), GameSessionStats());
    EXPECT_EQ(SaveFiles::LoadGameSettings(folder).settings, GameSettings());  // not the link's target
    const auto reported = Reported();
    ASSERT_EQ(reported.size(), 2u);
    // The report texts matter here. The link's target holds only HighScore, which the settings
    // ignore, so following the link would have given the same defaults.
    EXPECT_NE(reported[0].text.find("not a regular file"), std::string::npos) << reported[0].text;
    EXPECT_NE(reported[1].text.find("symbolic link"), std::string::npos) << reported[1].text;
    EXPECT_EQ(fs::symlink_status(StatsPath()).type(), fs::file_type::fifo);  // a load leaves them be

    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, SampleStats()));
    ASSERT_TRUE(SaveFiles::SaveGameSettings(folder, GameSettings{true, 1, true}));
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), SampleStats());
    EXPECT_EQ(SaveFiles::LoadGameSettings(folder).settings, (GameSettings{true, 1, true}));
    // Both entries are moved as they are, not copied, so the pipe is still a pipe and the link
    // still a link under the new name. The symlink_status call looks at the entry itself and does
    // not follow it.
    EXPECT_EQ(fs::symlink_status(StatsPath() + ".unreadable").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_symlink(SettingsPath() + ".unreadable"));
    EXPECT_EQ(Read(folder + "/elsewhere"), "{\"HighScore\": 77}");  // the target untouched
}

TEST_F(SaveFilesTest, ASaveTooLargeToBeOneIsRefusedUnreadAndKeptAside) {
    // A sparse file: reading it whole would take far more memory than the machine has.
    Write(StatsPath(), "{\"HighScore\": 5}");
    // The LL suffix makes the product 64 bits wide; 107374182400 would overflow an int. Extending
    // a file with truncate leaves a hole that takes up almost no disk space.
    constexpr off_t huge = 100LL * 1024 * 1024 * 1024;
    ASSERT_EQ(truncate(StatsPath().c_str(), huge), 0);
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), GameSessionStats());
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_NE(Reported()[0].text.find("larger than"), std::string::npos) << Reported()[0].text;
    EXPECT_FALSE(fs::exists(StatsPath() + ".unreadable"));  // not copied

    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, SampleStats()));
    // The load left the file alone, and it is the save that sets it aside, at its full length.
    EXPECT_EQ(fs::file_size(StatsPath() + ".unreadable"), static_cast<std::uintmax_t>(huge));
    EXPECT_EQ(SaveFiles::LoadSessionStats(folder), SampleStats());
}

TEST_F(SaveFilesTest, ASaveThatCannotBeReadIsMovedAsideAndReplacedByAReadableOne) {
    Write(StatsPath(), "{\"HighScore\": 9001}");
    ASSERT_EQ(chmod(StatsPath().c_str(), 0), 0);
    // The child below may have given up the superuser's rights, so the folder has to let anybody
    // create and rename files. It changes its group before its user, since afterwards it might no
    // longer be allowed to. Its exit codes 10 to 14 name the step that failed.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    // The load and the save run in a child process which, when the tests run as the
    // superuser (who can read any file), first becomes an ordinary user.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::_Exit(10);
            if (SaveFiles::LoadSessionStats(folder) != GameSessionStats()) std::_Exit(11);
            if (Reported().size() != 1u) std::_Exit(12);
            if (!SaveFiles::SaveSessionStats(folder, SampleStats())) std::_Exit(13);
            if (SaveFiles::LoadSessionStats(folder) != SampleStats()) std::_Exit(14);  // the new file reads
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // What was set aside is the original file, still with mode 0, so it has to be opened up before
    // it can be read.
    ASSERT_EQ(chmod((StatsPath() + ".unreadable").c_str(), 0600), 0);
    EXPECT_EQ(Read(StatsPath() + ".unreadable"), "{\"HighScore\": 9001}");  // the best score kept
    struct stat info {};
    ASSERT_EQ(stat(StatsPath().c_str(), &info), 0);
    // The mask takes bits away from 0644: a umask of 022 leaves 0644, and 077 leaves 0600.
    EXPECT_EQ(info.st_mode & 0777, 0644u & ~CurrentUmask());  // a normal file, not the broken mode
}

TEST_F(SaveFilesTest, EachDamageKeepsItsOwnCopyUpToThree) {
    // Loaded twice before it is saved over, the same damage is kept once.
    const std::string damages[] = {"{\"HighScore\": 1,", "{\"HighScore\": 2,", "{\"HighScore\": 3,",
                                   "{\"HighScore\": 4,"};
    for (const std::string& damage : damages) {
        Write(StatsPath(), damage);
        SaveFiles::LoadSessionStats(folder);
        // If this second load added another copy, places 0 and 1 would end up with the same text.
        SaveFiles::LoadSessionStats(folder);
        ASSERT_TRUE(SaveFiles::SaveSessionStats(folder, SampleStats()));
    }
    // The newest copy sits at index 0 and older ones move up by one. After four rounds the places
    // hold the texts with 4, 3 and 2, and the one with 1 is gone.
    EXPECT_EQ(Read(UnreadableCopies::CopyPath(StatsPath(), 0)), damages[3]);
    EXPECT_EQ(Read(UnreadableCopies::CopyPath(StatsPath(), 1)), damages[2]);
    EXPECT_EQ(Read(UnreadableCopies::CopyPath(StatsPath(), 2)), damages[1]);
    EXPECT_EQ(Entries().size(), 4u);  // the save and three copies: the oldest went
}

TEST_F(SaveFilesTest, WhenNoCopyCanBeKeptTheDamagedSaveIsNotReplaced) {
    // Copies in the way that cannot be moved: a folder with something in it at each place.
    for (int i = 0; i < UnreadableCopies::MaxCopies; ++i) {
        fs::create_directories(UnreadableCopies::CopyPath(StatsPath(), i) + "/inside");
    }
    Write(StatsPath(), "{\"HighScore\": 9001,");
    SaveFiles::LoadSessionStats(folder);
    // With no place for a copy, replacing the file would destroy the last text that holds 9001, so
    // the save gives up.
    EXPECT_FALSE(SaveFiles::SaveSessionStats(folder, SampleStats()));
    EXPECT_EQ(Read(StatsPath()), "{\"HighScore\": 9001,");
    // The load has already reported the damage, so the save's own report is looked for at the end
    // of the list.
    EXPECT_EQ(Reported().back().where, "SaveFiles.SaveSessionStats");
}
