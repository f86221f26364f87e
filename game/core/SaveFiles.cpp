#include "game/core/SaveFiles.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/CrashReport.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileIO.h"
#include "game/core/Common.h"
#include "game/core/UnreadableCopies.h"

namespace {

using engine::services::CrashReport;
using engine::services::FileIO;

// The records of this process that could not be saved, by path: what the player chose
// holds for the session, whatever the disk says, until a save of it succeeds.
template <class Record>
class Held {
public:
    static void Set(const std::string& path, const Record& record) {
        std::lock_guard lock(Mutex());
        Records()[path] = record;
    }
    static void Drop(const std::string& path) {
        std::lock_guard lock(Mutex());
        Records().erase(path);
    }
    static std::optional<Record> Get(const std::string& path) {
        std::lock_guard lock(Mutex());
        auto it = Records().find(path);
        return it == Records().end() ? std::nullopt : std::optional<Record>(it->second);
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<std::string, Record>& Records() {
        static std::map<std::string, Record> records;
        return records;
    }
};

// What a look at a save's path found.
template <class Record>
struct Found {
    enum class State {
        Missing,     // nothing there: the normal first start
        Valid,       // a save the game can load
        Damaged,     // read, but not a save of ours (bad JSON or members)
        Unreadable,  // a file whose bytes cannot or must not be read: too large, no
                     // permission, a link, a pipe or device
        Folder,      // a folder in the way: nothing can replace it, so nothing is lost
    };
    State state = State::Missing;
    Record record;
    std::string bytes;  // Damaged: what the file holds
    std::string error;  // why it is not Valid
};

template <class Record>
Found<Record> Look(const std::string& path) {
    using State = typename Found<Record>::State;
    Found<Record> found;
    switch (FileIO::KindOf(path)) {
        case FileIO::FileKind::Missing: return found;
        case FileIO::FileKind::Folder:
            found.state = State::Folder;
            found.error = "cannot read " + path + ": it is a folder";
            return found;
        case FileIO::FileKind::Link:
            found.state = State::Unreadable;
            found.error = "cannot read " + path + ": it is a symbolic link, which is not followed";
            return found;
        case FileIO::FileKind::Other:
            found.state = State::Unreadable;
            found.error = "cannot read " + path + ": not a regular file";
            return found;
        case FileIO::FileKind::Inaccessible:
            found.state = State::Unreadable;
            found.error = "cannot read " + path + ": no permission to look at it";
            return found;
        case FileIO::FileKind::Regular: break;
    }
    std::optional<std::string> text = FileIO::ReadWholeFile(path, &found.error);
    if (!text) {
        found.state = State::Unreadable;
        return found;
    }
    try {
        found.record = Record::FromJson(nlohmann::json::parse(*text));
        found.state = State::Valid;
    } catch (const std::exception& e) {
        found.state = State::Damaged;
        found.bytes = std::move(*text);
        found.error = "cannot load " + path + ": " + e.what();
    }
    return found;
}

// Keeps what a damaged or unreadable save holds beside it, so that no later save loses
// it. True when there is nothing to keep or it is kept.
template <class Record>
bool KeepAside(const std::string& path, const Found<Record>& found, const char* where) {
    using State = typename Found<Record>::State;
    const std::string copy = UnreadableCopies::CopyPath(path, 0);
    std::string error;
    bool kept = true;
    if (found.state == State::Damaged && !found.bytes.empty()) {
        const UnreadableCopies::Kept result = UnreadableCopies::KeepBytes(path, found.bytes, error);
        kept = result != UnreadableCopies::Kept::Failed;
        if (result == UnreadableCopies::Kept::Now) CrashReport::Log("kept a copy of the unreadable " + path + " as " + copy);
    } else if (found.state == State::Unreadable) {
        kept = UnreadableCopies::MoveAside(path, error);
        if (kept) CrashReport::Log("moved the unreadable " + path + " aside to " + copy);
    }
    if (!kept) CrashReport::LogException(std::runtime_error("cannot keep a copy of " + path + ": " + error), where);
    return kept;
}

// The record saved at `path`: nothing when the file is missing (`missing` set), or
// unreadable or damaged (reported under `where`; the bytes of a damaged one are kept).
template <class Record>
std::optional<Record> Load(const std::string& path, const char* where, bool& missing) {
    using State = typename Found<Record>::State;
    missing = false;
    if (std::optional<Record> held = Held<Record>::Get(path)) return held;
    Found<Record> found = Look<Record>(path);
    missing = found.state == State::Missing;
    if (found.state == State::Missing) return std::nullopt;
    if (found.state == State::Valid) return std::move(found.record);
    CrashReport::LogException(std::runtime_error(found.error), where);
    // A file that cannot be read is moved aside only when a save is about to replace it:
    // until then it stays where the player left it.
    if (found.state == State::Damaged) KeepAside(path, found, where);
    return std::nullopt;
}

// Replaces the save at `path` with `record`, after keeping whatever the old file holds
// that the game could not load. Reported under `where` (the first failure of a session
// also on the log); false when nothing was saved, and then the record is held.
template <class Record>
bool Save(const std::string& path, const Record& record, const char* where) {
    auto failed = [&](const std::string& why) {
        Held<Record>::Set(path, record);
        // Said on the log once: a full disk would otherwise fill it with the same line.
        engine::services::DataFolder::NoteSaveFailed(why);
        return false;
    };
    if (!KeepAside(path, Look<Record>(path), where)) return failed("cannot keep the old " + path);  // never lose it
    try {
        FileIO::WriteFileAtomically(path, SaveFiles::ToText(record.ToJson()));
    } catch (const std::exception& e) {
        CrashReport::LogExceptionQuietly(e, where);
        return failed(e.what());
    }
    Held<Record>::Drop(path);
    return true;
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
    bool missing = false;
    return Load<GameSessionStats>(SessionStatsPath(folder), "SaveFiles.LoadSessionStats", missing)
        .value_or(GameSessionStats());
}

bool SaveFiles::SaveSessionStats(const std::string& folder, const GameSessionStats& stats) {
    const std::string path = SessionStatsPath(folder);
    // Another copy of the game, or an older save, may hold a better best: never lower it.
    GameSessionStats merged = stats;
    const Found<GameSessionStats> onDisk = Look<GameSessionStats>(path);
    if (onDisk.state == Found<GameSessionStats>::State::Valid) {
        merged.HighScore = std::max(merged.HighScore, onDisk.record.HighScore);
    }
    return Save<GameSessionStats>(path, merged, "SaveFiles.SaveSessionStats");
}

void SaveFiles::HoldSessionStats(const std::string& folder, const GameSessionStats& stats) {
    Held<GameSessionStats>::Set(SessionStatsPath(folder), stats);
}

void SaveFiles::HoldGameSettings(const std::string& folder, const GameSettings& settings) {
    Held<GameSettings>::Set(GameSettingsPath(folder), settings);
}

SaveFiles::GameSettingsLoad SaveFiles::LoadGameSettings(const std::string& folder) {
    GameSettingsLoad result;
    std::optional<GameSettings> loaded =
        Load<GameSettings>(GameSettingsPath(folder), "SaveFiles.LoadGameSettings", result.fileWasMissing);
    if (result.fileWasMissing) {
        // A first start plays with sound.
        result.settings.AudioEnable = true;
        result.settings.RunCount = 0;
        result.settings.TOSAccepted = false;
    } else {
        result.settings = loaded.value_or(GameSettings());  // unreadable: the type defaults
    }
    return result;
}

bool SaveFiles::SaveGameSettings(const std::string& folder, const GameSettings& settings) {
    return Save<GameSettings>(GameSettingsPath(folder), settings, "SaveFiles.SaveGameSettings");
}
