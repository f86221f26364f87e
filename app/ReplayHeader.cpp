#include "app/ReplayHeader.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/services/FileIO.h"
#include "engine/services/Preferences.h"
#include "game/core/Common.h"

namespace app {

namespace {

using engine::services::FileIO;

constexpr const char* kGame = "stuntcar";
const std::string kSavePrefix = "save:";
// A session's log grows by about 5 MB an hour of play; this allows days of it.
constexpr std::size_t kMaxReplayBytes = 256u * 1024u * 1024u;

// Present for a save file that did not exist at launch (a first start).
const std::string kMissingSave = "missing:";

const engine::RuntimePlatform kPlatforms[] = {
    engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::LinuxEditor,  engine::RuntimePlatform::WindowsPlayer,
    engine::RuntimePlatform::WindowsEditor, engine::RuntimePlatform::OSXPlayer,  engine::RuntimePlatform::OSXEditor,
    engine::RuntimePlatform::Android,      engine::RuntimePlatform::IPhonePlayer,
};

std::string Version() {
    return engine::Application::version() + " (build " + std::to_string(engine::Application::versionCode()) + ")";
}

}  // namespace

std::vector<std::string> ReplayHeader::SaveFileNames() {
    // The game's names start with the folder separator. The preferences hold the key
    // bindings and the stick's dead zone, which decide what the recorded input does.
    using Tarnwick::Common;
    return {Common::FILE_SAVEGAME.substr(1), Common::FILE_GAMESETTINGS.substr(1),
            engine::services::Preferences::FileName};
}

std::map<std::string, std::string> ReplayHeader::Make(const ReplaySettings& settings, const std::string& dataFolder) {
    std::map<std::string, std::string> header{
        {"game", kGame},
        {"version", Version()},
        {"seed", std::to_string(settings.seed)},
        {"scene", settings.scene},
        {"platform", engine::ToString(settings.platform)},
        {"development", settings.development ? "yes" : "no"},
    };
    for (const std::string& name : SaveFileNames()) {
        const auto text = FileIO::ReadWholeFile(dataFolder + "/" + name);
        header[(text ? kSavePrefix : kMissingSave) + name] = text.value_or("");
    }
    return header;
}

std::optional<ReplaySettings> ReplayHeader::Read(const engine::InputLog& log, std::string& error) {
    auto value = [&](const char* key) -> const std::string* {
        auto it = log.header.find(key);
        return it == log.header.end() ? nullptr : &it->second;
    };
    const std::string* game = value("game");
    if (!game || *game != kGame) {
        error = "it is not a replay of this game";
        return std::nullopt;
    }
    const std::string* version = value("version");
    if (!version || *version != Version()) {
        error = "it was recorded by stuntcar " + (version ? *version : std::string("of unknown version")) +
                " and this is stuntcar " + Version() + "; a replay plays back only on the version that recorded it";
        return std::nullopt;
    }
    ReplaySettings settings;
    const std::string* seed = value("seed");
    const std::string* scene = value("scene");
    const std::string* platform = value("platform");
    const std::string* development = value("development");
    if (!seed || !scene || !platform || !development || scene->empty()) {
        error = "its header lacks the seed, scene, platform or build kind";
        return std::nullopt;
    }
    const auto [end, ec] = std::from_chars(seed->data(), seed->data() + seed->size(), settings.seed);
    if (ec != std::errc() || end != seed->data() + seed->size()) {
        error = "its seed '" + *seed + "' is not a whole number";
        return std::nullopt;
    }
    bool known = false;
    for (engine::RuntimePlatform p : kPlatforms) {
        if (*platform == engine::ToString(p)) {
            settings.platform = p;
            known = true;
        }
    }
    if (!known) {
        error = "its platform '" + *platform + "' is unknown";
        return std::nullopt;
    }
    settings.scene = *scene;
    settings.development = *development == "yes";
    for (const std::string& name : SaveFileNames()) {
        if (const std::string* text = value((kSavePrefix + name).c_str())) {
            settings.saves[name] = *text;
        } else if (!value((kMissingSave + name).c_str())) {
            error = "its header lacks the saved file " + name;
            return std::nullopt;
        }
    }
    return settings;
}

std::optional<std::pair<engine::InputLog, ReplaySettings>> ReplayHeader::Load(const std::string& path,
                                                                              std::string& error) {
    std::string why;
    const auto text = FileIO::ReadWholeFile(path, &why, kMaxReplayBytes);
    if (!text) {
        error = "cannot read the replay '" + path + "': " + why;
        return std::nullopt;
    }
    auto log = engine::InputLog::Parse(*text, why);
    if (!log) {
        error = "the replay '" + path + "' is refused: " + why;
        return std::nullopt;
    }
    auto settings = Read(*log, why);
    if (!settings) {
        error = "the replay '" + path + "' is refused: " + why;
        return std::nullopt;
    }
    return std::make_pair(std::move(*log), std::move(*settings));
}

bool ReplayHeader::WriteSaves(const ReplaySettings& settings, const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    try {
        for (const auto& [name, text] : settings.saves) FileIO::WriteFileAtomically(folder + "/" + name, text);
    } catch (const FileIO::WriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace app
