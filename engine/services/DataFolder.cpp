#include "engine/services/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/services/Log.h"

namespace engine::services {

namespace {
constexpr const char* kAppFolder = "tarnwick/stuntcar";

std::mutex g_mutex;
std::string g_override;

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
    std::lock_guard lock(g_mutex);
    g_override = WithoutTrailingSlash(folder);
}

bool DataFolder::EnsureExists(std::string* error) {
    const std::string folder = PersistentDataPath();
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    std::string problem;
    if (code) {
        problem = "cannot create data folder " + folder + ": " + code.message();
    } else if (!std::filesystem::is_directory(folder, code)) {
        problem = "data folder " + folder + " is not a folder";
    }
    if (problem.empty()) return true;
    Log::Error(problem);
    if (error) *error = problem;
    return false;
}

std::string DataFolder::PathOf(const std::string& fileName) { return PersistentDataPath() + "/" + fileName; }

}  // namespace engine::services
