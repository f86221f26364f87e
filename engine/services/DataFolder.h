#pragma once
// The persistent data folder, where saves and the analytics and crash-report logs live.
// On the desktop it follows the XDG base directories: $XDG_DATA_HOME/tarnwick/stuntcar,
// or $HOME/.local/share/tarnwick/stuntcar; the --data-dir flag overrides it.
// Thread-safe.

#include <string>

namespace engine::services {

class DataFolder {
public:
    // The folder in use: the override if one is set, else the default. No trailing slash.
    static std::string PersistentDataPath();
    // Overrides the folder (the --data-dir flag); an empty path goes back to the default.
    static void SetPersistentDataPath(const std::string& folder);
    // The XDG folder, read from the environment on each call. A relative XDG_DATA_HOME
    // is ignored, as the XDG rules say.
    static std::string DefaultPath();

    // Creates the folder and its parents. False (with the reason in `error` and on the
    // debug log) when it cannot be created or is not a folder.
    static bool EnsureExists(std::string* error = nullptr);

    // A file inside the folder.
    static std::string PathOf(const std::string& fileName);
};

}  // namespace engine::services
