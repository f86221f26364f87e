/*
 * Keeps preferences in one JSON object that is read afresh from disk for each lookup and each
 * change, so the file is the only copy of saved values. Values that fail to save go to g_held,
 * which GetValue consults before the file. One mutex covers the whole read, change and write, so
 * two concurrent SetValue calls cannot lose each other's key.
 */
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
std::map<std::pair<std::string, std::string>, nlohmann::json> g_held;

// The stored object; `readable` is false when a file exists but is not a JSON object.
nlohmann::json Read(const std::string& path, bool& readable) {
    readable = true;
    const std::optional<std::string> text = FileIO::ReadWholeFile(path);
    if (!text) return nlohmann::json::object();
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        readable = false;
        return nlohmann::json::object();
    }
    return json;
}
}  // namespace

std::optional<std::string> Preferences::GetString(const std::string& key) {
    nlohmann::json value;
    // GetValue takes g_mutex itself, and std::mutex is not recursive, so the lock must not be held
    // here.
    if (!GetValue(key, value) || !value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

bool Preferences::GetValue(const std::string& key, nlohmann::json& out) {
    std::lock_guard lock(g_mutex);
    const std::string path = DataFolder::PathOf(FileName);
    if (auto held = g_held.find({path, key}); held != g_held.end()) {
        out = held->second;
        return true;
    }
    bool readable = true;
    const nlohmann::json json = Read(path, readable);
    const auto found = json.find(key);
    if (found == json.end()) return false;
    out = *found;
    return true;
}

void Preferences::KeepCopy() {
    std::lock_guard lock(g_mutex);
    const std::string path = DataFolder::PathOf(FileName);
    const std::optional<std::string> text = FileIO::ReadWholeFile(path);
    // A missing copy reads as nothing, which differs from the text, so the first copy is made.
    if (!text || FileIO::ReadWholeFile(path + ".unreadable") == text) return;
    try {
        FileIO::WriteFileAtomically(path + ".unreadable", *text);
        Log::Warning(std::string("preferences: kept a copy of ") + path + " as " + FileName + ".unreadable");
    } catch (const std::exception& e) {
        Log::Error(std::string("preferences: ") + e.what());
    }
}

bool Preferences::SetString(const std::string& key, const std::string& value) {
    return SetValue(key, nlohmann::json(value));
}

bool Preferences::SetValue(const std::string& key, const nlohmann::json& value) {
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
        // Moved aside before the write below, which would otherwise replace the damaged file with
        // one holding only the new key.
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
    // Once a save succeeds the held value must go, or GetValue would keep returning it instead of
    // the newer one on disk.
    g_held.erase({path, key});
    return true;
}

}  // namespace engine::services
