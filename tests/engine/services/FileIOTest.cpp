/*
 * Checks reading, replacing and tidying files against a real temporary folder, mostly by causing
 * the failure itself: a folder in the way, a size limit, links, pipes and dead writers. A save
 * must either put the complete new contents in place or throw and leave the old file as it was,
 * and the folder listing afterwards shows that no temporary file stayed behind. Reads return an
 * empty optional with a reason instead of throwing. Some tests change state of the whole process,
 * such as the file size limit and a signal handler, and must restore it before going on.
 */
#include "engine/services/FileIO.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <thread>

#include "ServiceTestHelpers.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::ReadText;
using testing::TempFolder;

TEST(FileIO, WritesAndReadsWholeFiles) {
    TempFolder folder;
    const std::string path = folder / "savegame.json";
    // The explicit length of 6 is needed because the text holds a null byte; built from the
    // literal alone the string would end after "a".
    const std::string binary("a\0b\nc\xff", 6);
    FileIO::WriteFileAtomically(path, binary);
    EXPECT_EQ(FileIO::ReadWholeFile(path), binary);
    FileIO::WriteFileAtomically(path, "{\"BestScore\": 12}");
    EXPECT_EQ(FileIO::ReadWholeFile(path), "{\"BestScore\": 12}");
    FileIO::WriteFileAtomically(path, "");
    // An empty file reads as an empty string, which differs from the empty optional of a failed
    // read.
    EXPECT_EQ(FileIO::ReadWholeFile(path), "");
    EXPECT_TRUE(FileIO::FileExists(path));
    EXPECT_EQ(folder.List(), std::vector<std::string>{"savegame.json"});  // no temporary files left
}

TEST(FileIO, TheFirstLineIsReadAloneAndOnlyWhenWholeAndShortEnough) {
    TempFolder folder;
    const std::string path = folder / "log";
    struct Case {
        const char* text;
        std::size_t max;
        std::optional<std::string> line;
    };
    // The limit counts the line without its newline: "header" passes with 6 and fails with 5.
    // "head" without a newline is refused as unfinished although it is short enough, while a
    // leading newline gives a valid empty line.
    const Case cases[] = {{"head\nbody\n", 16, "head"}, {"\nbody", 16, ""},  {"head", 16, std::nullopt},
                          {"header\n", 6, "header"},    {"header\n", 5, std::nullopt}};
    for (const Case& c : cases) {
        FileIO::WriteFileAtomically(path, c.text);
        std::string error;
        EXPECT_EQ(FileIO::ReadFirstLine(path, &error, c.max), c.line) << c.text << " / " << c.max;
        if (!c.line) {
            EXPECT_NE(error.find("first line"), std::string::npos) << error;
        }
    }
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(FileIO::ReadFirstLine(folder / "pipe", nullptr, 16)) << "a pipe is not read, nor waited for";
}

TEST(FileIO, ReadingReportsWhy) {
    TempFolder folder;
    std::string error;
    EXPECT_EQ(FileIO::ReadWholeFile(folder / "missing.json", &error), std::nullopt);
    EXPECT_NE(error.find(folder / "missing.json"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // A folder exists but is not a regular file, so it needs its own reason, and FileExists
    // answers false for it too.
    EXPECT_EQ(FileIO::ReadWholeFile(folder.Path(), &error), std::nullopt);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(FileIO::FileExists(folder.Path()));
    EXPECT_EQ(FileIO::ReadWholeFile(folder / "missing.json"), std::nullopt);  // no error slot: still fine
}

TEST(FileIO, FailedWriteToMissingFolderThrowsAndCreatesNothing) {
    TempFolder folder;
    const std::string path = folder / "no-such-folder/gamesettings.json";
    try {
        // The exception is caught by hand because its message must name the path, which
        // EXPECT_THROW alone would not check.
        FileIO::WriteFileAtomically(path, "{}");
        FAIL() << "expected a WriteError";
    } catch (const FileIO::WriteError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_TRUE(folder.List().empty());
}

TEST(FileIO, FailedRenameLeavesTheTargetAndNoTemporaryFile) {
    TempFolder folder;
    const std::string path = folder / "savegame.json";
    // A file cannot be renamed over a folder, so this save fails at its last step, when the
    // temporary file has already been written and has to be removed.
    std::filesystem::create_directory(path);  // the target is in the way as a folder
    FileIO::WriteFileAtomically(folder / "other.json", "kept");
    EXPECT_THROW(FileIO::WriteFileAtomically(path, "{\"BestScore\": 1}"), FileIO::WriteError);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    auto names = folder.List();
    // The listing is sorted because a folder's entries come in no promised order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other.json", "savegame.json"}));
    EXPECT_EQ(ReadText(folder / "other.json"), "kept");
}

// Limits the size of files this process may write, so a save fails half-way as on a
// full disk. Restores the limit and the signal on the way out.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_old);
        // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
        // write fail with an error code instead, so it must be ignored before the limit is
        // lowered.
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        // Only the soft limit is lowered. The hard limit stays, which lets an unprivileged process
        // raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so there is no moment with a low limit and a
        // signal that could end the process.
        setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST(FileIO, FailedWriteKeepsTheOldFile) {
    TempFolder folder;
    const std::string path = folder / "savegame.json";
    FileIO::WriteFileAtomically(path, "old save");
    const std::string big(64 * 1024, 'x');
    {
        // 64 KiB are written against a limit of 1024 bytes, so the save runs out of room partway.
        // The inner scope lifts the limit before the files are checked and the save is repeated.
        FileSizeLimit limit(1024);
        try {
            FileIO::WriteFileAtomically(path, big);
            FAIL() << "expected a WriteError";
        } catch (const FileIO::WriteError& e) {
            EXPECT_NE(std::string(e.what()).find("write failed"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ReadText(path), "old save");
    EXPECT_EQ(folder.List(), std::vector<std::string>{"savegame.json"});
    FileIO::WriteFileAtomically(path, big);  // with room again the save goes through
    EXPECT_EQ(ReadText(path), big);
}

TEST(FileIO, ContentsWrittenInPiecesArriveWholeOrNotAtAll) {
    TempFolder folder;
    const std::string path = folder / "lastrun.replay";
    FileIO::WriteFileAtomically(path, [](const FileIO::Sink& sink, std::string&) {
        // Each sink call reports success, and the chain stops at the first refusal. The empty
        // piece must therefore count as success, or "body" would never be written.
        return sink("head\n", 5) && sink("", 0) && sink("body\n", 5);
    });
    EXPECT_EQ(ReadText(path), "head\nbody\n");
    try {
        FileIO::WriteFileAtomically(path, [](const FileIO::Sink& sink, std::string& why) {
            why = "the journal is gone";
            // Four bytes are handed over before the producer reports failure, so there is partial
            // output to discard, and the producer's own reason must reach the exception.
            return sink("half", 4) && false;
        });
        FAIL() << "expected a WriteError";
    } catch (const FileIO::WriteError& e) {
        EXPECT_NE(std::string(e.what()).find("the journal is gone"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadText(path), "head\nbody\n") << "a producer that fails leaves the old file";
    EXPECT_EQ(folder.List(), std::vector<std::string>{"lastrun.replay"});
}

TEST(FileIO, KeepsPermissionBitsOfTheReplacedFile) {
    TempFolder folder;
    const std::string path = folder / "gamesettings.json";
    FileIO::WriteFileAtomically(path, "1");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    FileIO::WriteFileAtomically(path, "2");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask strips the file type bits from the mode. A replacement created with default
    // permissions would normally be readable by others and fail here.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FileIO, KindsAreToldWithoutFollowingLinks) {
    TempFolder folder;
    FileIO::WriteFileAtomically(folder / "file", "x");
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink(folder / "file", folder / "link");
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        FileIO::FileKind kind;
    };
    // A link is reported as a link whether or not its target exists. In the last row a regular
    // file stands where a folder is needed, and the path below it counts as missing, not as an
    // error.
    const Case cases[] = {
        {folder / "file", FileIO::FileKind::Regular},       {folder / "folder", FileIO::FileKind::Folder},
        {folder / "link", FileIO::FileKind::Link},          {folder / "dangling", FileIO::FileKind::Link},
        {folder / "pipe", FileIO::FileKind::Other},         {folder / "missing", FileIO::FileKind::Missing},
        {folder / "file/below", FileIO::FileKind::Missing},
    };
    for (const Case& c : cases) EXPECT_EQ(FileIO::KindOf(c.path), c.kind) << c.path;
}

TEST(FileIO, ReadingRefusesLinksPipesAndLargeFilesWithoutBlockingOrReadingThem) {
    TempFolder folder;
    FileIO::WriteFileAtomically(folder / "target", "secret");
    std::filesystem::create_symlink(folder / "target", folder / "link");
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);  // no writer: a blocking open would hang
    // A sparse file far beyond what memory could hold.
    {
        FileIO::WriteFileAtomically(folder / "huge", "");
        ASSERT_EQ(truncate((folder / "huge").c_str(), 100LL * 1024 * 1024 * 1024), 0);
    }
    // The two files straddle the limit: exactly the maximum is read, one byte more is refused.
    FileIO::WriteFileAtomically(folder / "limit", std::string(FileIO::DefaultMaxBytes, 'x'));
    FileIO::WriteFileAtomically(folder / "over", std::string(FileIO::DefaultMaxBytes + 1, 'x'));
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case c : {Case{"link", "symbolic link"}, Case{"pipe", "not a regular file"},
                         Case{"huge", "larger than 1048576 bytes"}, Case{"over", "larger than 1048576 bytes"}}) {
        std::string error;
        EXPECT_EQ(FileIO::ReadWholeFile(folder / c.name, &error), std::nullopt) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(FileIO::ReadWholeFile(folder / "limit")->size(), FileIO::DefaultMaxBytes);
    std::string error;
    // "secret" has 6 bytes, one more than the limit of 5 passed here.
    EXPECT_EQ(FileIO::ReadWholeFile(folder / "target", &error, 5), std::nullopt);  // a limit of the caller's
    EXPECT_NE(error.find("larger than 5 bytes"), std::string::npos) << error;
}

TEST(FileIO, ASaveOverAnUnreadableFileCanBeReadBack) {
    TempFolder folder;
    const std::string path = folder / "savegame.json";
    FileIO::WriteFileAtomically(path, "1");
    // The owner cannot read or write this file. Carrying 0040 over unchanged would leave the new
    // save unreadable to the game, so the owner's 0600 is added, giving 0640.
    ASSERT_EQ(chmod(path.c_str(), 0040), 0);
    FileIO::WriteFileAtomically(path, "2");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // the group's bit kept, the owner's added
}

TEST(FileIO, ASaveReplacesALinkInsteadOfWritingThroughIt) {
    TempFolder folder;
    FileIO::WriteFileAtomically(folder / "elsewhere", "not ours");
    // Opening this path for writing would follow the link and overwrite the other file; the save
    // must put a new regular file in the link's place.
    std::filesystem::create_symlink(folder / "elsewhere", folder / "savegame.json");
    FileIO::WriteFileAtomically(folder / "savegame.json", "ours");
    EXPECT_EQ(FileIO::KindOf(folder / "savegame.json"), FileIO::FileKind::Regular);
    EXPECT_EQ(ReadText(folder / "savegame.json"), "ours");
    EXPECT_EQ(ReadText(folder / "elsewhere"), "not ours");
}

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    // The child leaves through _exit so that it does not run the test program's exit handlers or
    // flush copied output buffers a second time.
    if (child == 0) _exit(0);
    int status = 0;
    // Waiting also reaps the child. Until then it would remain as a zombie whose id still counts
    // as existing.
    waitpid(child, &status, 0);
    return child;
}

TEST(FileIO, StaleTemporaryFilesOfOurNamingAreRemoved) {
    TempFolder folder;
    const std::string ended = std::to_string(EndedProcess());
    const std::string ours = std::to_string(getpid());
    const std::string alive = std::to_string(getppid());  // the test runner: still running
    struct Case {
        std::string name;
        bool removed;
    };
    // Temporary names consist of the target's name, ".tmp-", the writer's process id and a number.
    // The last three rows each break that form, with no number, a trailing letter or no target
    // name, and must be left alone even where the id is of an ended process.
    const Case cases[] = {
        {"savegame.json.tmp-" + ended + "-0", true},   // its writer was killed
        {"savegame.json.tmp-" + ours + "-9999", true},  // ours, but no save is writing it
        {"savegame.json.tmp-" + alive + "-3", false},   // a running process may still finish it
        {"old.json.tmp-" + alive + "-4", true},          // made older than an hour below
        {"savegame.json", false},
        {"notes.tmp-abc", false},
        {"notes.tmp-" + ended + "-1x", false},
        {".tmp-" + ended + "-1", false},
    };
    for (const Case& c : cases) FileIO::WriteFileAtomically(folder / c.name, "x");
    // Both times are set 7200 seconds back, two hours, which is past the one-hour age. Age then
    // decides even though the process named in the file is still running.
    const timeval old[2] = {{std::time(nullptr) - 7200, 0}, {std::time(nullptr) - 7200, 0}};
    ASSERT_EQ(utimes((folder / ("old.json.tmp-" + alive + "-4")).c_str(), old), 0);
    std::filesystem::create_directory(folder / ("folder.tmp-" + ended + "-2"));  // not a file: left

    // The three are the rows marked true; the folder with a matching name is neither counted nor
    // removed.
    EXPECT_EQ(FileIO::RemoveStaleTemporaryFiles(folder.Path()), 3);
    for (const Case& c : cases) EXPECT_EQ(!std::filesystem::exists(folder / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / ("folder.tmp-" + ended + "-2")));
    EXPECT_EQ(FileIO::RemoveStaleTemporaryFiles(folder / "missing"), 0);
}

TEST(FileIO, ConcurrentSavesLeaveOneWholeVersion) {
    TempFolder folder;
    const std::string path = folder / "savegame.json";
    // The versions differ in both letter and length, so a mixture, a cut-off file or leftover
    // bytes of the longer one would equal neither.
    const std::string a(20000, 'a');
    const std::string b(30000, 'b');
    std::thread first([&] {
        for (int i = 0; i < 40; ++i) FileIO::WriteFileAtomically(path, a);
    });
    std::thread second([&] {
        for (int i = 0; i < 40; ++i) FileIO::WriteFileAtomically(path, b);
    });
    // Every read in between sees a whole version, never a mix or a partial file.
    for (int i = 0; i < 200; ++i) {
        const auto text = FileIO::ReadWholeFile(path);
        // A read may come before the first save has finished, when there is no file yet, so an
        // empty result is skipped.
        if (text) {
            ASSERT_TRUE(*text == a || *text == b) << "length " << text->size();
        }
    }
    first.join();
    second.join();
    const std::string last = ReadText(path);
    // Which thread saves last is not determined, so either version is right.
    EXPECT_TRUE(last == a || last == b);
    // Both threads share one process id, so the id alone could not keep their temporary files
    // apart. After 80 saves only the target may remain.
    EXPECT_EQ(folder.List(), std::vector<std::string>{"savegame.json"});
}

}  // namespace
}  // namespace engine::services
