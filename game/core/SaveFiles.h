#pragma once
// Reading and writing the two saved files in the persistent data folder: the statistics
// ("savegame.json") and the settings ("gamesettings.json"). Nothing here throws: every
// failure goes to the crash-report log and gives the values the game goes on with.
//
//   situation                      result
//   statistics missing             fresh statistics; nothing written
//   statistics unreadable/corrupt  reported; fresh statistics; the file is left alone
//   settings missing               sound on, run count 0, terms not accepted, and
//                                  fileWasMissing set: the caller saves at once
//   settings unreadable/corrupt    reported; the type defaults (sound off); the file is
//                                  left alone, so the terms panel shows again
//   a file cannot be written       reported (the first failure of a session also on the
//                                  log); the old file stays whole; the record is held
//                                  in memory, and loads this session return it
//
// What the player chose holds for the whole session: a record that could not be saved
// (or that the game was told to hold, when the data folder cannot be used) is what the
// next scene loads, not what the disk says. The statistics' best score is merged with
// the one on disk before a save, so no save ever lowers it.
//
// Unreadable means anything the game cannot load: bad JSON or members, a file larger
// than FileIO::DefaultMaxBytes (refused unread), no permission to read, a symbolic link
// (never followed), a named pipe or device (never opened for reading in a way that
// blocks), a folder. Nothing a save replaces is lost (UnreadableCopies): the bytes of a
// damaged file are copied aside when it is loaded; a file whose bytes cannot or must not
// be read is renamed aside just before a save takes its place, and when that is not
// possible the save is refused. A folder in the way is left alone (the save fails).
//
// Saves are atomic (temporary file in the same folder, flushed, renamed over the old
// one). The loaders never write the saves themselves and never touch the master volume:
// the game manager does both.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/GameSessionStats.h"
#include "game/core/GameSettings.h"

class SaveFiles {
public:
    struct GameSettingsLoad {
        GameSettings settings;
        bool fileWasMissing = false;  // nothing was at the path: save `settings` at once
    };

    // The record as saved, with every field the file holds (the game manager then
    // resets the run fields, so only HighScore carries over).
    static GameSessionStats LoadSessionStats(const std::string& folder);
    // True when the file was replaced.
    static bool SaveSessionStats(const std::string& folder, const GameSessionStats& stats);

    // The folder cannot be used: the record is held in memory for the session instead.
    static void HoldSessionStats(const std::string& folder, const GameSessionStats& stats);
    static void HoldGameSettings(const std::string& folder, const GameSettings& settings);

    static GameSettingsLoad LoadGameSettings(const std::string& folder);
    // True when the file was replaced.
    static bool SaveGameSettings(const std::string& folder, const GameSettings& settings);

    // The folder followed directly by Common::FILE_SAVEGAME / FILE_GAMESETTINGS.
    static std::string SessionStatsPath(const std::string& folder);
    static std::string GameSettingsPath(const std::string& folder);

    // The text a record is saved as: pretty-printed UTF-8 (4-space indent, one member
    // per line, a final newline); bytes of a string that are not UTF-8 become U+FFFD.
    static std::string ToText(const nlohmann::ordered_json& json);
};
