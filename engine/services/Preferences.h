#pragma once
// The key-value preference store: small text settings of the engine's services (the
// chosen language) kept in "preferences.json" in the persistent data folder, written
// through a temporary file so a crash never leaves half a file. A file that cannot be
// read is kept beside it as "preferences.json.unreadable" when the store is next
// written, so nothing in it is lost. Thread-safe.

#include <optional>
#include <string>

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
};

}  // namespace engine::services
