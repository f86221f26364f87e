#pragma once
// The key-value preference store: small settings (the chosen language, the game's
// options) kept in "preferences.json" in the persistent data folder, written
// through a temporary file so a crash never leaves half a file. A file that cannot be
// read is kept beside it as "preferences.json.unreadable" when the store is next
// written, so nothing in it is lost. Thread-safe.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::services {

class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    // The value saved under `key`, or nothing.
    static std::optional<std::string> GetString(const std::string& key);
    // Saves `value` under `key`; false when it cannot be written (the first failure of a
    // session said on the log). A value not saved is still what GetString gives for the
    // rest of the session.
    static bool SetString(const std::string& key, const std::string& value);
    // Any JSON value saved under `key`: true and `out` set when there is one.
    static bool GetValue(const std::string& key, nlohmann::json& out);
    static bool SetValue(const std::string& key, const nlohmann::json& value);
    // Copies the file as it is now to "preferences.json.unreadable" (when that does not
    // hold the same bytes already): a reader that could use only part of it keeps the rest.
    static void KeepCopy();
};

}  // namespace engine::services
