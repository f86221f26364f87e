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

    // Checks that the folder in use can hold saves: creates it and its parents, makes
    // sure it is a folder the game may write into and takes its lock (another copy of
    // the game holding it makes the folder unusable). When it cannot be used, says so
    // once on the debug log (the game runs on, saving nothing) and gives the reason in
    // `error`. Called once at start-up; the answer is kept until the folder changes.
    static bool Check(std::string* error = nullptr);
    // The kept answer of Check for the folder in use (checking now if nothing is kept
    // yet). False means nothing can be saved this run.
    static bool EnsureExists(std::string* error = nullptr);
    static bool Usable() { return EnsureExists(); }

    // A save that could not be written (a full disk, a folder made read-only meanwhile):
    // the first is said on the log, with the news that the game plays on without saving;
    // the rest only count. Returns true for the first.
    static bool NoteSaveFailed(const std::string& why);
    // False once nothing can be saved or a save failed in the folder in use: the exit
    // status tells a script so.
    static bool EverythingSaved();

    // The folder in use is locked for this process's life (an advisory lock on
    // "stuntcar.lock" in it, taken by Check): a second copy of the game finds it in use,
    // and plays without saving, so that two copies never overwrite each other's saves. In
    // the browser the page's lock stands for it (a second tab of the game plays unsaved).
    static constexpr const char* LockFileName = "stuntcar.lock";

    // A file inside the folder.
    static std::string PathOf(const std::string& fileName);
};

}  // namespace engine::services
