#include "engine/services/Preferences.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/DataFolder.h"
#include "engine/services/FileIO.h"
#include "engine/services/Log.h"

namespace engine::services {

namespace {
std::mutex g_mutex;
// Values that could not be saved, by file and key: the player's choice holds for the
// session all the same.
std::map<std::pair<std::string, std::string>, std::string> g_held;

// The stored object; `readable` is false when a file exists but is not a JSON object.
nlohmann::json Read(const std::string& path, bool& readable) {
    readable = true;
    const std::optional<std::string> text = FileIO::ReadWholeFile(path);
    if (!text) return nlohmann::json::object();
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        readable = false;
        return nlohmann::json::object();
    }
    return json;
}
}  // namespace

std::optional<std::string> Preferences::GetString(const std::string& key) {
    std::lock_guard lock(g_mutex);
    const std::string path = DataFolder::PathOf(FileName);
    if (auto held = g_held.find({path, key}); held != g_held.end()) return held->second;
    bool readable = true;
    const nlohmann::json json = Read(path, readable);
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(g_mutex);
    const std::string path = DataFolder::PathOf(FileName);
    if (!DataFolder::Usable()) {  // said at start-up
        g_held[{path, key}] = value;
        return false;
    }
    bool readable = true;
    nlohmann::json json = Read(path, readable);
    if (!readable) {
        std::error_code ignored;
        std::filesystem::rename(path, path + ".unreadable", ignored);
        Log::Warning("preferences: " + path + " could not be read; kept as " + FileName + ".unreadable");
    }
    json[key] = value;
    try {
        FileIO::WriteFileAtomically(path, json.dump(2) + "\n");
    } catch (const std::exception& e) {
        g_held[{path, key}] = value;
        DataFolder::NoteSaveFailed(std::string("preferences: ") + e.what());
        return false;
    }
    g_held.erase({path, key});
    return true;
}

}  // namespace engine::services
