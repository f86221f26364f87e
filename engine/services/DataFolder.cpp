#include "engine/services/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/services/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::services {

namespace {
constexpr const char* kAppFolder = "tarnwick/stuntcar";

std::mutex g_mutex;
std::string g_override;

// The last check: which folder, and why it cannot be used (empty: it can).
struct CheckResult {
    std::string folder;
    std::string problem;
};
std::mutex g_checkMutex;
std::optional<CheckResult> g_check;
// The lock on the folder in use (under g_checkMutex): its folder and descriptor.
std::string g_lockedFolder;
int g_lockFd = -1;
bool g_saveFailed = false;  // under g_checkMutex; for the folder in g_check

void ReleaseLock() {
    if (g_lockFd >= 0) ::close(g_lockFd);  // closing the descriptor releases the lock
    g_lockFd = -1;
    g_lockedFolder.clear();
}

// Takes the folder's lock for this process (kept while the folder is in use); why not.
std::string Lock(const std::string& folder) {
    if (g_lockFd >= 0 && g_lockedFolder == folder) return {};
    ReleaseLock();
    const std::string path = folder + "/" + DataFolder::LockFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot lock data folder " + folder + " (" + path + "): " + std::strerror(errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return "data folder " + folder + " is in use by another copy of the game";
        return "cannot lock data folder " + folder + ": " + std::strerror(error);
    }
#ifdef __EMSCRIPTEN__
    // Every tab of the page has a file system of its own; the page tells whether another
    // tab holds the saves (a Web Lock).
    if (EM_ASM_INT({ return Module.stuntcarSavesElsewhere ? 1 : 0; })) {
        ::close(fd);
        return "data folder " + folder + " is in use by the game in another tab";
    }
#endif
    g_lockFd = fd;
    g_lockedFolder = folder;
    return {};
}

// Why `folder` cannot hold saves, or nothing when it can (then its lock is held).
std::string ProblemWith(const std::string& folder) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) return "cannot create data folder " + folder + ": " + code.message();
    if (!std::filesystem::is_directory(folder, code)) return "data folder " + folder + " is not a folder";
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        return "cannot write into data folder " + folder + ": " + std::strerror(errno);
    }
    return Lock(folder);
}

// "/data//" becomes "/data", while "/" stays as it is because the size test keeps the last
// character.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable HOME (some service managers): ask the password database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        result->pw_dir[0] == '/') {
        // pw_dir points into buffer, so the text has to be copied into the returned string before
        // buffer is freed.
        return result->pw_dir;
    }
    return {};
}
}  // namespace

std::string DataFolder::DefaultPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg) + "/" + kAppFolder;
    const std::string home = HomeFolder();
    if (!home.empty()) return WithoutTrailingSlash(home) + "/.local/share/" + kAppFolder;
    // Nowhere better to go: next to where the game was started.
    return std::string("./") + kAppFolder;
}

std::string DataFolder::PersistentDataPath() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    return DefaultPath();
}

void DataFolder::SetPersistentDataPath(const std::string& folder) {
    {
        std::lock_guard lock(g_mutex);
        g_override = WithoutTrailingSlash(folder);
    }
    std::lock_guard lock(g_checkMutex);
    g_check.reset();  // a new folder is checked afresh (and locked then)
    g_saveFailed = false;
}

bool DataFolder::Check(std::string* error) {
    const std::string folder = PersistentDataPath();
    CheckResult result{folder, {}};
    {
        std::lock_guard lock(g_checkMutex);
        result.problem = ProblemWith(folder);
        if (!result.problem.empty() && g_lockedFolder != folder) ReleaseLock();
    }
    if (!result.problem.empty()) {
        Log::Error(result.problem + ". The game runs on, but nothing is saved this run.");
        if (error) *error = result.problem;
    }
    const bool usable = result.problem.empty();
    std::lock_guard lock(g_checkMutex);
    if (!g_check || g_check->folder != folder) g_saveFailed = false;
    g_check = std::move(result);
    return usable;
}

bool DataFolder::NoteSaveFailed(const std::string& why) {
    {
        std::lock_guard lock(g_checkMutex);
        if (g_saveFailed) return false;
        g_saveFailed = true;
    }
    Log::Error(why + ". The game plays on, but what changes now may not be saved.");
    return true;
}

bool DataFolder::EverythingSaved() {
    if (!Usable()) return false;
    std::lock_guard lock(g_checkMutex);
    return !g_saveFailed;
}

bool DataFolder::EnsureExists(std::string* error) {
    {
        std::lock_guard lock(g_checkMutex);
        // The default path follows the environment, so a changed XDG_DATA_HOME or HOME can fail
        // this comparison and lead to a new check.
        if (g_check && g_check->folder == PersistentDataPath()) {
            if (error && !g_check->problem.empty()) *error = g_check->problem;
            return g_check->problem.empty();
        }
    }
    // The block above has to release g_checkMutex first, as Check locks it again and std::mutex is
    // not recursive.
    return Check(error);
}

std::string DataFolder::PathOf(const std::string& fileName) { return PersistentDataPath() + "/" + fileName; }

}  // namespace engine::services
