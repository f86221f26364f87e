// The session's journal and a replay's folder in the temporary folder: created afresh
// and private, never through a link planted at a guessable name, and those left by a
// killed game removed at the next start while a running game's stay.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/ScratchSpace.h"
#include "app/SessionJournal.h"
#include "engine/services/FileIO.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using engine::services::FileIO;

// Points the temporary folder at a test's own folder while it lives.
class TemporaryFolderOverride {
public:
    explicit TemporaryFolderOverride(const std::string& folder) {
        if (const char* old = std::getenv("TMPDIR")) _old = old;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~TemporaryFolderOverride() {
        if (_old.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", _old.c_str(), 1);
        }
    }

private:
    std::string _old;
};

int DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

TEST(ScratchSpace, TheJournalIsPrivateAndNeverWrittenThroughALinkAtAGuessableName) {
    testsupport::TempFolder tmp("stuntcar-scratch");
    const TemporaryFolderOverride override(tmp.Path());
    FileIO::WriteFileAtomically(tmp / "precious", "keep me");
    // Where a game used to write its journal: the process id is no secret.
    std::filesystem::create_symlink(tmp / "precious", tmp / ("stuntcar-" + std::to_string(::getpid()) + ".journal"));
    {
        SessionJournal journal;
        ASSERT_TRUE(journal.usable()) << journal.error();
        journal.Append({1.0, {}});
        std::string path;
        for (const auto& entry : std::filesystem::directory_iterator(tmp.Path())) {
            if (entry.path().extension() == ".journal" && !entry.is_symlink()) path = entry.path().string();
        }
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(S_ISREG(ModeOf(path)));
        EXPECT_EQ(ModeOf(path) & 0777, 0600u);
    }
    EXPECT_EQ(FileIO::ReadWholeFile(tmp / "precious"), "keep me");

    std::string error;
    const std::string replay = ScratchSpace::CreateReplayFolder(error);
    ASSERT_FALSE(replay.empty()) << error;
    EXPECT_TRUE(S_ISDIR(ModeOf(replay)));
    EXPECT_EQ(ModeOf(replay) & 0777, 0700u);
    EXPECT_NE(replay, ScratchSpace::CreateReplayFolder(error)) << "each replay gets a folder of its own";
}

TEST(ScratchSpace, WhatKilledGamesLeftIsRemovedAndNothingElse) {
    testsupport::TempFolder tmp("stuntcar-stale");
    const std::string dead = std::to_string(DeadProcessId());
    const std::string alive = std::to_string(::getpid());
    FileIO::WriteFileAtomically(tmp / "precious", "keep me");
    const std::string gone[] = {"stuntcar-" + dead + "-a1B2c3.journal", "stuntcar-" + dead + ".journal"};
    for (const std::string& name : gone) FileIO::WriteFileAtomically(tmp / name, "[0.1]\n");
    const std::string deadReplay = tmp / ("stuntcar-replay-" + dead + "-q9W8e7");
    std::filesystem::create_directory(deadReplay);
    FileIO::WriteFileAtomically(deadReplay + "/savegame.json", "{}");
    std::filesystem::create_symlink(tmp / "precious", deadReplay + "/link");
    const std::string kept[] = {"stuntcar-" + alive + "-a1B2c3.journal", "stuntcar-notes.journal",
                                "stuntcar-" + dead + "-a1B2c3.txt", "other-" + dead + "-a1B2c3.journal"};
    for (const std::string& name : kept) FileIO::WriteFileAtomically(tmp / name, "mine");
    // A link with a journal's name is not a journal: it and what it points to stay.
    std::filesystem::create_symlink(tmp / "precious", tmp / ("stuntcar-" + dead + "-zzzzzz.journal"));

    EXPECT_EQ(ScratchSpace::RemoveStale(tmp.Path()), 3);
    for (const std::string& name : gone) EXPECT_FALSE(std::filesystem::exists(tmp / name)) << name;
    EXPECT_FALSE(std::filesystem::exists(deadReplay));
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(tmp / name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(tmp / ("stuntcar-" + dead + "-zzzzzz.journal")));
    EXPECT_EQ(FileIO::ReadWholeFile(tmp / "precious"), "keep me");
}

}  // namespace
}  // namespace app
