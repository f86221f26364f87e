/*
 * Works out which folder holds the game's data and whether it can be used. The path comes from the
 * override or else from the environment each time it is asked for; a check creates the folder and
 * keeps its result together with the folder's name. EnsureExists uses the kept result only while
 * that name still matches. Where both mutexes are held, g_checkMutex is taken first and g_mutex
 * second.
 */
#include "engine/services/DataFolder.h"

#include <pwd.h>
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

// Why `folder` cannot hold saves, or nothing when it can.
std::string ProblemWith(const std::string& folder) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) return "cannot create data folder " + folder + ": " + code.message();
    if (!std::filesystem::is_directory(folder, code)) return "data folder " + folder + " is not a folder";
    // Listing the folder, creating files in it and reaching them take one right each, hence all
    // three.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        return "cannot write into data folder " + folder + ": " + std::strerror(errno);
    }
    return {};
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
    // Taken only after g_mutex is released: EnsureExists holds g_checkMutex while it takes
    // g_mutex, so nesting them the other way round here could deadlock.
    std::lock_guard lock(g_checkMutex);
    g_check.reset();  // a new folder is checked afresh
}

bool DataFolder::Check(std::string* error) {
    const std::string folder = PersistentDataPath();
    CheckResult result{folder, ProblemWith(folder)};
    if (!result.problem.empty()) {
        Log::Error(result.problem + ". The game runs on, but nothing is saved this run.");
        if (error) *error = result.problem;
    }
    // Read before result is moved into g_check.
    const bool usable = result.problem.empty();
    std::lock_guard lock(g_checkMutex);
    g_check = std::move(result);
    return usable;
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
