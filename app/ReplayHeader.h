#pragma once
// What an input log of the game carries besides the input, so that playing it back
// starts the same program the same way: the game's version, the seed, the scene, the
// platform, the build kind, the saved files as they were when its scene loaded (in
// base64: a save may hold any bytes; the options in preferences.json among them, since
// the key bindings decide what the recorded keys do) and the state the run starts from
// (RunStart). A log from
// another version of the game, or one missing any of these, is refused: the same input
// on different code would play a different game.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/InputLog.h"

namespace app {

struct ReplaySettings {
    std::uint32_t seed = 1;
    std::string scene;
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
    bool development = false;
    std::map<std::string, std::string> saves;  // file name in the data folder -> its text at launch
    int width = 1280;                          // the screen the interface was laid out on, pixels
    int height = 720;
};

class ReplayHeader {
public:
    // The header of a log recorded now, with the saves read from `dataFolder` (the state
    // the run starts from is added by RunStart).
    static std::map<std::string, std::string> Make(const ReplaySettings& settings, const std::string& dataFolder);
    // The settings in a log's header; nothing and the reason when it comes from another
    // version or another program, or lacks a value.
    static std::optional<ReplaySettings> Read(const engine::InputLog& log, std::string& error);
    // A log file read, checked and with its settings; the reason names the file.
    static std::optional<std::pair<engine::InputLog, ReplaySettings>> Load(const std::string& path, std::string& error);
    // Only the header of the log file at `path`, read no further than its first line (a
    // kept run's score, say): what start-up needs must not depend on a log's length.
    static std::optional<engine::InputLog> LoadHeader(const std::string& path, std::string& error);
    // Writes the saves into `folder` (created when missing).
    static bool WriteSaves(const ReplaySettings& settings, const std::string& folder, std::string& error);

    // The saved files a log carries, by name in the data folder.
    static std::vector<std::string> SaveFileNames();
};

}  // namespace app
