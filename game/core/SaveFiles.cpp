#include "game/core/SaveFiles.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/services/CrashReport.h"
#include "engine/services/FileIO.h"
#include "game/core/Common.h"

namespace {

using engine::services::CrashReport;
using engine::services::FileIO;

// Nothing at all at the path (not even a folder or a dangling link's target) is the
// normal first start; anything else that cannot be read is an error worth reporting.
bool NothingAt(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return status.type() == std::filesystem::file_type::not_found;
}

// A save the game cannot read may still hold a player's best score: keep its bytes
// beside it before a later save replaces the file.
void KeepUnreadableCopy(const std::string& path, const char* where) {
    std::optional<std::string> bytes = FileIO::ReadWholeFile(path);
    if (!bytes) return;
    try {
        FileIO::WriteFileAtomically(path + ".unreadable", *bytes);
        CrashReport::Log("kept a copy of the unreadable " + path + " as " + path + ".unreadable");
    } catch (const std::exception& e) {
        CrashReport::LogException(e, where);
    }
}

// The file's JSON, or nothing when the file is missing (`missing` set) or unreadable
// or not valid JSON (reported under `where`).
std::optional<nlohmann::json> ReadJson(const std::string& path, const char* where, bool& missing) {
    missing = false;
    if (NothingAt(path)) {
        missing = true;
        return std::nullopt;
    }
    std::string error;
    std::optional<std::string> text = FileIO::ReadWholeFile(path, &error);
    if (!text) {
        CrashReport::LogException(std::runtime_error(error), where);
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        CrashReport::LogException(std::runtime_error("cannot load " + path + ": " + e.what()), where);
        KeepUnreadableCopy(path, where);
        return std::nullopt;
    }
}

bool WriteText(const std::string& path, const std::string& text, const char* where) {
    try {
        FileIO::WriteFileAtomically(path, text);
        return true;
    } catch (const std::exception& e) {
        CrashReport::LogException(e, where);
        return false;
    }
}

}  // namespace

std::string SaveFiles::SessionStatsPath(const std::string& folder) { return folder + Tarnwick::Common::FILE_SAVEGAME; }

std::string SaveFiles::GameSettingsPath(const std::string& folder) {
    return folder + Tarnwick::Common::FILE_GAMESETTINGS;
}

std::string SaveFiles::ToText(const nlohmann::ordered_json& json) {
    return json.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

GameSessionStats SaveFiles::LoadSessionStats(const std::string& folder) {
    constexpr const char* where = "SaveFiles.LoadSessionStats";
    const std::string path = SessionStatsPath(folder);
    bool missing = false;
    std::optional<nlohmann::json> json = ReadJson(path, where, missing);
    if (!json) return GameSessionStats();
    try {
        return GameSessionStats::FromJson(*json);
    } catch (const std::exception& e) {
        CrashReport::LogException(std::runtime_error("cannot load " + path + ": " + e.what()), where);
        KeepUnreadableCopy(path, where);
        return GameSessionStats();
    }
}

bool SaveFiles::SaveSessionStats(const std::string& folder, const GameSessionStats& stats) {
    return WriteText(SessionStatsPath(folder), ToText(stats.ToJson()), "SaveFiles.SaveSessionStats");
}

SaveFiles::GameSettingsLoad SaveFiles::LoadGameSettings(const std::string& folder) {
    constexpr const char* where = "SaveFiles.LoadGameSettings";
    const std::string path = GameSettingsPath(folder);
    GameSettingsLoad result;
    std::optional<nlohmann::json> json = ReadJson(path, where, result.fileWasMissing);
    if (result.fileWasMissing) {
        // A first start plays with sound.
        result.settings.AudioEnable = true;
        result.settings.RunCount = 0;
        result.settings.TOSAccepted = false;
        return result;
    }
    if (!json) return result;  // reported; the type defaults
    try {
        result.settings = GameSettings::FromJson(*json);
    } catch (const std::exception& e) {
        CrashReport::LogException(std::runtime_error("cannot load " + path + ": " + e.what()), where);
        KeepUnreadableCopy(path, where);
        result.settings = GameSettings();
    }
    return result;
}

bool SaveFiles::SaveGameSettings(const std::string& folder, const GameSettings& settings) {
    return WriteText(GameSettingsPath(folder), ToText(settings.ToJson()), "SaveFiles.SaveGameSettings");
}
