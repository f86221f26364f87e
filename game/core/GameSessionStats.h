#pragma once
// The score of the current run split by trick category, and the best score ever
// reached. Every point of the game arrives through AddScore; the game manager saves the
// record as "savegame.json" and only HighScore carries over into the next run.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/core/Common.h"

// How a run ended, as Reason tells it: fixed English that the saves and the run lines
// keep as it stands. The end screen shows a phrase for it in the player's language
// (ReasonText, from the scene's KilledReasonTextManager).
namespace EndReason {
inline constexpr const char* PartsLost = "too many parts lost";
inline constexpr const char* AxleLost = "an axle lost both wheels";
inline constexpr const char* OutOfBounds = "left the height band";
inline constexpr const char* StoodStill = "stood still too long";
inline constexpr const char* Drowned = "fell into the water";
inline constexpr const char* Restarted = "restarted";
inline constexpr const char* Quit = "quit";  // the game was closed during the run
inline constexpr const char* Unknown = "random";  // the body's fallback when no cause was noted
}  // namespace EndReason

class GameSessionStats {
public:
    using ScoreType = Tarnwick::Common::Score::ScoreType;

    // Saved in this order, under these names.
    int Score = 0;            // points, total of the run
    int LoopRollCount = 0;    // reset with the run; nothing counts it
    int LoopAroundCount = 0;  // reset with the run; nothing counts it
    std::string Reason;       // how the run ended; empty during a run
    int HighScore = 0;        // points, best Score ever reached
    int AirtimeScore = 0;     // points of the run per category, from here on
    int RollScore = 0;
    int LoopScore = 0;
    int TwoWheelsScore = 0;
    int LoopTheLoopScore = 0;
    int UnderScore = 0;
    int DriftScore = 0;
    int PartRemoveScore = 0;
    int TimeScore = 0;
    int TerrainPropScore = 0;

    // Adds to Score and raises HighScore when Score passes it. Sums stop at the limits
    // of int instead of wrapping.
    void AddScore(int value);
    // The same, then adds to the type's category; None and Total add to Score only.
    void AddScore(int value, ScoreType scoreType);
    // Sets Reason unless a cause was noted already: the first cause of the run's end wins
    // (a kill order breaks the parts off, and the body then dies of too few parts).
    void NoteReason(const std::string& reason);
    // Zeroes every run field and empties Reason; HighScore is kept.
    void Reset();
    // Total gives Score, a category type its field, anything else 0.
    int GetScoreForType(ScoreType scoreType) const;

    // Every field as a member named after it, in field order.
    nlohmann::ordered_json ToJson() const;
    // Members by name; missing ones keep the new-record value, unknown ones are ignored.
    // Throws JsonFieldReader::FormatError for a non-object or a wrongly typed member.
    static GameSessionStats FromJson(const nlohmann::json& json);

    bool operator==(const GameSessionStats&) const = default;

private:
    // The category field a score type adds to; nullptr for None, Total and unknown values.
    static int GameSessionStats::*CategoryField(ScoreType scoreType);
};
