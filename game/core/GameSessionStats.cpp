/*
 * Adds points to the run's total, its best and one category, and turns the record into JSON and
 * back. Points pass through AddSaturating, while CategoryField picks the category field for both
 * adding and reading, so the two cannot disagree. A save goes out through ToJson and comes back
 * through FromJson, which match members by name.
 */
#include "game/core/GameSessionStats.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/core/JsonFieldReader.h"

namespace {
void AddSaturating(int& field, int value) {
    // The sum is formed in long long because int overflow is undefined. With field 2147483600 and
    // value 100 it is 2147483700, above the int limit, so field becomes 2147483647.
    const long long sum = static_cast<long long>(field) + value;
    if (sum > std::numeric_limits<int>::max()) {
        field = std::numeric_limits<int>::max();
    } else if (sum < std::numeric_limits<int>::min()) {
        field = std::numeric_limits<int>::min();
    } else {
        field = static_cast<int>(sum);
    }
}
}  // namespace

void GameSessionStats::AddScore(int value) {
    AddSaturating(Score, value);
    // A negative value lowers Score but not the best: 50 points followed by -20 leave Score 30 and
    // HighScore 50.
    if (Score > HighScore) HighScore = Score;
}

void GameSessionStats::AddScore(int value, ScoreType scoreType) {
    AddScore(value);
    // Total must yield a null pointer here, or its points would be added to Score twice. For
    // Drifting, 30 points raise both Score and DriftScore by 30.
    if (int GameSessionStats::*field = CategoryField(scoreType)) AddSaturating(this->*field, value);
}

void GameSessionStats::NoteReason(const std::string& reason) {
    if (Reason.empty()) Reason = reason;
}

void GameSessionStats::Reset() {
    // Held back first, since assigning a fresh record also clears HighScore.
    const int highScore = HighScore;
    *this = GameSessionStats();
    HighScore = highScore;
}

int GameSessionStats::GetScoreForType(ScoreType scoreType) const {
    // Answered before the lookup, which has no field for Total and would lead to 0.
    if (scoreType == ScoreType::Total) return Score;
    int GameSessionStats::*field = CategoryField(scoreType);
    return field ? this->*field : 0;
}

int GameSessionStats::*GameSessionStats::CategoryField(ScoreType scoreType) {
    switch (scoreType) {
        case ScoreType::Drifting: return &GameSessionStats::DriftScore;
        case ScoreType::Airtime: return &GameSessionStats::AirtimeScore;
        case ScoreType::TwoWheels: return &GameSessionStats::TwoWheelsScore;
        case ScoreType::Looping: return &GameSessionStats::LoopScore;
        case ScoreType::Rolling: return &GameSessionStats::RollScore;
        case ScoreType::Under: return &GameSessionStats::UnderScore;
        case ScoreType::LoopTheLoop: return &GameSessionStats::LoopTheLoopScore;
        case ScoreType::PartRemove: return &GameSessionStats::PartRemoveScore;
        case ScoreType::Time: return &GameSessionStats::TimeScore;
        case ScoreType::TerrainProp: return &GameSessionStats::TerrainPropScore;
        case ScoreType::None:
        case ScoreType::Total: return nullptr;
    }
    return nullptr;
}

nlohmann::ordered_json GameSessionStats::ToJson() const {
    // An ordered_json keeps insertion order, so the order of these assignments is the order in the
    // saved text.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["Score"] = Score;
    json["LoopRollCount"] = LoopRollCount;
    json["LoopAroundCount"] = LoopAroundCount;
    json["Reason"] = Reason;
    json["HighScore"] = HighScore;
    json["AirtimeScore"] = AirtimeScore;
    json["RollScore"] = RollScore;
    json["LoopScore"] = LoopScore;
    json["TwoWheelsScore"] = TwoWheelsScore;
    json["LoopTheLoopScore"] = LoopTheLoopScore;
    json["UnderScore"] = UnderScore;
    json["DriftScore"] = DriftScore;
    json["PartRemoveScore"] = PartRemoveScore;
    json["TimeScore"] = TimeScore;
    json["TerrainPropScore"] = TerrainPropScore;
    return json;
}

GameSessionStats GameSessionStats::FromJson(const nlohmann::json& json) {
    // Throws for a non-object before a field is read; a later throw discards the local record, so
    // callers never get a half-filled one.
    const JsonFieldReader reader(json, "GameSessionStats");
    GameSessionStats stats;
    reader.ReadCount("Score", stats.Score);
    reader.ReadCount("LoopRollCount", stats.LoopRollCount);
    reader.ReadCount("LoopAroundCount", stats.LoopAroundCount);
    reader.Read("Reason", stats.Reason);
    reader.ReadCount("HighScore", stats.HighScore);
    reader.ReadCount("AirtimeScore", stats.AirtimeScore);
    reader.ReadCount("RollScore", stats.RollScore);
    reader.ReadCount("LoopScore", stats.LoopScore);
    reader.ReadCount("TwoWheelsScore", stats.TwoWheelsScore);
    reader.ReadCount("LoopTheLoopScore", stats.LoopTheLoopScore);
    reader.ReadCount("UnderScore", stats.UnderScore);
    reader.ReadCount("DriftScore", stats.DriftScore);
    reader.ReadCount("PartRemoveScore", stats.PartRemoveScore);
    reader.ReadCount("TimeScore", stats.TimeScore);
    reader.ReadCount("TerrainPropScore", stats.TerrainPropScore);
    return stats;
}
