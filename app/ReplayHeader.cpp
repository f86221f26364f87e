/*
 * Builds the header that ties an input log to the conditions it was recorded under, and checks
 * those conditions before a log is accepted. Make turns settings and the save files into text
 * pairs; Read turns them back and stops at the first value it cannot accept. Load and LoadHeader
 * both go through Read, so a whole log and a bare header meet the same checks. WriteSaves puts the
 * decoded saves on disk for a playback. Make and Read share the key names and prefixes, so a
 * change to one needs the same change in the other.
 */
#include "app/ReplayHeader.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "app/CommandLine.h"
#include "app/Base64.h"
#include "app/RunStart.h"
#include "engine/services/BoundedNumber.h"
#include "engine/services/FileIO.h"
#include "engine/services/Preferences.h"
#include "game/core/Common.h"

namespace app {

namespace {

using engine::services::FileIO;

constexpr const char* kGame = "stuntcar";
// A saved file's bytes, in base64: a save may hold any bytes, the header only UTF-8 text.
const std::string kSavePrefix = "save-base64:";
// A kept log holds one run (about 5 MB an hour of play); this allows days of one run.
constexpr std::size_t kMaxReplayBytes = 256u * 1024u * 1024u;

// The header line: the seed and such, and two saves of at most 1 MiB each in base64.
constexpr std::size_t kMaxHeaderBytes = 4u * 1024u * 1024u;

// Present for a save file that did not exist at launch (a first start).
const std::string kMissingSave = "missing:";

// Read can only turn a platform's text back into a value listed here; a log made on a platform
// left out of this table is refused as unknown.
const engine::RuntimePlatform kPlatforms[] = {
    engine::RuntimePlatform::LinuxPlayer, engine::RuntimePlatform::LinuxEditor,  engine::RuntimePlatform::WindowsPlayer,
    engine::RuntimePlatform::WindowsEditor, engine::RuntimePlatform::OSXPlayer,  engine::RuntimePlatform::OSXEditor,
    engine::RuntimePlatform::Android,      engine::RuntimePlatform::IPhonePlayer,
};

// Compared as one string, so a change of the build number alone is enough to make older logs
// unplayable.
std::string Version() {
    return engine::Application::version() + " (build " + std::to_string(engine::Application::versionCode()) + ")";
}

}  // namespace

std::vector<std::string> ReplayHeader::SaveFileNames() {
    // The game's names start with the folder separator. The preferences hold the key
    // bindings and the stick's dead zone, which decide what the recorded input does.
    using Tarnwick::Common;
    // The leading separator is cut off because callers join folder and name with their own "/",
    // and the bare name is also part of the header key.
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
        {"size", std::to_string(settings.width) + "x" + std::to_string(settings.height)},
    };
    for (const std::string& name : SaveFileNames()) {
        const auto text = FileIO::ReadWholeFile(dataFolder + "/" + name);
        // The prefix sits in the key, not the value, so an existing but empty save stays distinct
        // from one that was not there, though both have an empty value.
        header[(text ? kSavePrefix : kMissingSave) + name] = text ? Base64::Encode(*text) : "";
    }
    return header;
}

std::optional<ReplaySettings> ReplayHeader::Read(const engine::InputLog& log, std::string& error) {
    // Gives a pointer into the log's own header, or null for an absent key, so an absent value and
    // an empty one can be told apart.
    auto value = [&](const char* key) -> const std::string* {
        auto it = log.header.find(key);
        return it == log.header.end() ? nullptr : &it->second;
    };
    // Game and version come first, so a foreign or outdated log is reported as that and not as
    // lacking some later value.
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
    std::string why;
    // The bounds are those of the 32-bit seed, 0 to 4294967295, so the cast below cannot lose
    // anything.
    const auto seedValue =
        engine::services::BoundedNumber::ParseInteger(*seed, 0, std::numeric_limits<std::uint32_t>::max(), why);
    if (!seedValue) {
        error = "its seed " + why;
        return std::nullopt;
    }
    settings.seed = static_cast<std::uint32_t>(*seedValue);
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
    if (!RunStart::Check(log.header, error)) return std::nullopt;
    settings.scene = *scene;
    // Any text other than "yes" reads as a release build; only a missing key is refused.
    settings.development = *development == "yes";
    // Logs from before the size was kept were laid out on the default screen.
    if (const std::string* size = value("size"); size && !ParseSize(*size, settings.width, settings.height)) {
        error = "its screen size '" + *size + "' is not WIDTHxHEIGHT in pixels";
        return std::nullopt;
    }
    // Each save must appear under one of its two keys. One marked missing passes but gets no entry
    // in settings.saves, so WriteSaves creates no file for it and playback also begins without it.
    for (const std::string& name : SaveFileNames()) {
        if (const std::string* text = value((kSavePrefix + name).c_str())) {
            std::optional<std::string> bytes = Base64::Decode(*text);
            if (!bytes) {
                error = "its copy of the saved file " + name + " is damaged";
                return std::nullopt;
            }
            settings.saves[name] = std::move(*bytes);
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
    // Read's reason does not name the file; the path is put in front here.
    auto settings = Read(*log, why);
    if (!settings) {
        error = "the replay '" + path + "' is refused: " + why;
        return std::nullopt;
    }
    return std::make_pair(std::move(*log), std::move(*settings));
}

std::optional<engine::InputLog> ReplayHeader::LoadHeader(const std::string& path, std::string& error) {
    std::string why;
    const auto line = FileIO::ReadFirstLine(path, &why, kMaxHeaderBytes);
    if (!line) {
        error = "cannot read the replay '" + path + "': " + why;
        return std::nullopt;
    }
    auto log = engine::InputLog::ParseHeaderLine(*line, why);
    // The settings are thrown away; Read runs only for its checks. A kept run from another version
    // therefore fails here, and ReplayFiles then starts with no best score.
    if (!log || !Read(*log, why)) {
        error = "the replay '" + path + "' is refused: " + why;
        return std::nullopt;
    }
    return log;
}

bool ReplayHeader::WriteSaves(const ReplaySettings& settings, const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    try {
        // Saves go out in name order, each replaced atomically on its own. After a failure the
        // ones already written stay, so false can leave the folder partly updated.
        for (const auto& [name, text] : settings.saves) FileIO::WriteFileAtomically(folder + "/" + name, text);
    } catch (const FileIO::WriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace app
