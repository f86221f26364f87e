/*
 * Names, creates and cleans up the game's temporary files. Pattern puts the process id into each
 * new name, and WriterOf reads it back out, so the two must agree on the layout. RemoveStale uses
 * that id to tell leftovers from the files of games still running, then checks owner and file type
 * before it deletes.
 */
#include "app/ScratchSpace.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/services/FileIO.h"
#include "engine/services/Log.h"

namespace app {

namespace {

constexpr std::string_view kJournalPrefix = "stuntcar-";
constexpr std::string_view kJournalSuffix = ".journal";
constexpr std::string_view kReplayPrefix = "stuntcar-replay-";
constexpr std::size_t kRandomPart = 6;  // the XXXXXX of mkstemp

// The writer's process id in "<prefix>PID-XXXXXX<suffix>" (or "<prefix>PID<suffix>",
// as older games named theirs), or nothing for any other name.
std::optional<int> WriterOf(std::string_view name, std::string_view prefix, std::string_view suffix) {
    // Leaves at least one character between prefix and suffix and keeps the two from overlapping,
    // so the lengths subtracted below cannot wrap around.
    if (name.size() <= prefix.size() + suffix.size()) return std::nullopt;
    if (name.substr(0, prefix.size()) != prefix || name.substr(name.size() - suffix.size()) != suffix) return std::nullopt;
    std::string_view pid = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Cuts off the random part and its dash. "stuntcar-4321-Ab3dE9.journal" leaves "4321-Ab3dE9",
    // 11 characters with the dash at 11 - 6 - 1 = 4, so "4321" remains; the older "4321" is too
    // short and is kept as it is.
    if (pid.size() > kRandomPart + 1 && pid[pid.size() - kRandomPart - 1] == '-') {
        pid = pid.substr(0, pid.size() - kRandomPart - 1);
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    // The whole text must be a positive number that fits an int; trailing letters, an overflow or
    // a minus sign make it a foreign name.
    if (ec != std::errc() || end != pid.data() + pid.size() || value <= 0) return std::nullopt;
    return value;
}

std::string Pattern(std::string_view prefix, std::string_view suffix) {
    return ScratchSpace::Folder() + "/" + std::string(prefix) + std::to_string(::getpid()) + "-XXXXXX" +
           std::string(suffix);
}

}  // namespace

std::string ScratchSpace::Folder() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    // Falls back to /tmp when the lookup fails. Trailing slashes are then dropped, as callers add
    // their own: "/var/tmp/" becomes "/var/tmp", while "/" stays.
    std::string path = ec ? std::string("/tmp") : folder.string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

int ScratchSpace::CreateJournal(std::string& path, std::string& error) {
    path = Pattern(kJournalPrefix, kJournalSuffix);
    // Replaces the XXXXXX inside `path` itself, so the caller gets the real name. The suffix
    // length tells it where the six characters end.
    const int fd = ::mkstemps(path.data(), static_cast<int>(kJournalSuffix.size()));
    if (fd < 0) error = "cannot create the input journal '" + path + "': " + std::strerror(errno);
    return fd;
}

std::string ScratchSpace::CreateReplayFolder(std::string& error) {
    std::string path = Pattern(kReplayPrefix, "");
    if (!::mkdtemp(path.data())) {
        error = "cannot create a folder for the replay from '" + path + "': " + std::strerror(errno);
        return {};
    }
    return path;
}

int ScratchSpace::RemoveStale(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // A replay folder's name also starts like a journal's, but has no suffix.
        const std::optional<int> journalWriter = WriterOf(name, kJournalPrefix, kJournalSuffix);
        const std::optional<int> replayWriter = WriterOf(name, kReplayPrefix, "");
        // A name never matches both: what follows "stuntcar-" in a replay folder's name starts
        // with "replay", which is no number.
        const std::optional<int> writer = journalWriter ? journalWriter : replayWriter;
        if (!writer || !engine::services::FileIO::ProcessIsGone(*writer)) continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        // lstat describes a link itself, not its target, so a link passes neither type test below
        // and stays.
        if (::lstat(path.c_str(), &info) != 0 || info.st_uid != ::getuid()) continue;
        std::error_code ec;
        if (journalWriter && S_ISREG(info.st_mode)) {
            // Counted only when the removal worked, so the total is what really went.
            if (::unlink(path.c_str()) == 0) ++removed;
        } else if (replayWriter && S_ISDIR(info.st_mode)) {
            // remove_all removes links inside, never what they point to.
            if (std::filesystem::remove_all(path, ec) > 0 && !ec) ++removed;
        }
    }
    ::closedir(dir);
    if (removed > 0) {
        engine::services::Log::Info("removed " + std::to_string(removed) + " scratch files left by games that ended early");
    }
    return removed;
}

}  // namespace app
