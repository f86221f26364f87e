/*
 * Works out picture folders from the environment, a config file or a root set at run time, falling
 * back to the data folder. The desktop path is computed afresh on each call and touches no shared
 * state. The phone root and the list of announced pictures are shared, and g_mutex guards both.
 */
#include "engine/services/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace engine::services {

namespace {
std::mutex g_mutex;
std::string g_externalRoot;
std::vector<std::string> g_announced;

// An unset or relative HOME gives an empty string, which callers treat as no home.
std::string Home() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? home : "";
}

// The value of XDG_PICTURES_DIR in user-dirs.dirs: a quoted path that may start with
// $HOME. Anything else is not used.
std::string FromUserDirsFile() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = config && config[0] == '/' ? config : Home() + "/.config";
    std::ifstream file(folder + "/user-dirs.dirs");
    std::string line;
    while (std::getline(file, line)) {
        const std::string key = "XDG_PICTURES_DIR=\"";
        // The prefix test comes first, so back() is never called on an empty line.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME" is 5 characters long: with HOME=/home/me, "$HOME/Pics" becomes "/home/me/Pics".
        if (value.rfind("$HOME", 0) == 0) value = Home() + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
    }
    return {};
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
}  // namespace

std::string PicturesFolder::DesktopScreenshots() {
    std::string pictures;
    const char* variable = std::getenv("XDG_PICTURES_DIR");
    if (variable && variable[0] == '/') pictures = variable;
    if (pictures.empty()) pictures = FromUserDirsFile();
    if (pictures.empty() && !Home().empty()) pictures = Home() + "/Pictures";
    if (pictures.empty()) pictures = DataFolder::PathOf("Pictures");
    return WithoutTrailingSlash(pictures) + "/" + GameFolderName;
}

std::string PicturesFolder::ExternalStorageRoot() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_externalRoot.empty()) return g_externalRoot;
    }
    return DataFolder::PathOf("external-storage");
}

void PicturesFolder::SetExternalStorageRoot(const std::string& root) {
    std::lock_guard lock(g_mutex);
    // An empty root brings back the default inside the data folder.
    g_externalRoot = WithoutTrailingSlash(root);
}

// Must not hold g_mutex here: ExternalStorageRoot locks it, and a std::mutex cannot be locked
// twice by one thread.
std::string PicturesFolder::CameraFolder() { return ExternalStorageRoot() + "/DCIM/Camera"; }

void PicturesFolder::AnnounceToGallery(const std::string& path) {
    // Logged before locking, so g_mutex is not held during the write to stderr.
    Log::Info("gallery: new picture file://" + path);
    std::lock_guard lock(g_mutex);
    g_announced.push_back(path);
}

std::vector<std::string> PicturesFolder::AnnouncedForTests() {
    std::lock_guard lock(g_mutex);
    return g_announced;
}

void PicturesFolder::ResetForTests() {
    std::lock_guard lock(g_mutex);
    g_externalRoot.clear();
    g_announced.clear();
}

}  // namespace engine::services
