/*
 * Checks how session statistics add up, reset and travel to and from JSON. Points go to the total,
 * to the best score once it is passed, and to the category of their type, with sums held at the
 * limit of int. Writing gives a fixed field order and valid UTF-8; reading goes by name, fills in
 * defaults, turns negative numbers into zero and throws on values of the wrong type.
 */
#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "game/core/GameSessionStats.h"
#include "game/core/JsonFieldReader.h"
#include "game/core/SaveFiles.h"

using ScoreType = GameSessionStats::ScoreType;

TEST(GameSessionStats, HighScoreStaysUntilPassedThenFollowsEveryPoint) {
    GameSessionStats stats;
    stats.HighScore = 10;
    stats.AddScore(4, ScoreType::Airtime);
    // 4 + 6 only equals the best of 10, so it stays. The next point makes 11 and moves both
    // together.
    stats.AddScore(6, ScoreType::Drifting);  // equal to the best: not passed
    EXPECT_EQ(stats.Score, 10);
    EXPECT_EQ(stats.HighScore, 10);
    stats.AddScore(1, ScoreType::Under);
    EXPECT_EQ(stats.HighScore, 11);
    // Points without a type count towards the score alone: the categories hold 4 + 6 + 1 + 3 = 14,
    // and these 5 make 19.
    stats.AddScore(5);
    stats.AddScore(3, ScoreType::Time);
    EXPECT_EQ(stats.Score, 19);
    EXPECT_EQ(stats.HighScore, 19);
    EXPECT_EQ(stats.AirtimeScore, 4);
    EXPECT_EQ(stats.DriftScore, 6);
    EXPECT_EQ(stats.UnderScore, 1);
    EXPECT_EQ(stats.TimeScore, 3);
}

TEST(GameSessionStats, EachTypeAddsToItsCategoryAndGetScoreForTypeReadsIt) {
    const struct {
        ScoreType type;
        int GameSessionStats::*field;  // nullptr: Score only
    } cases[] = {
        {ScoreType::None, nullptr},
        {ScoreType::Total, nullptr},
        {ScoreType::Drifting, &GameSessionStats::DriftScore},
        {ScoreType::Airtime, &GameSessionStats::AirtimeScore},
        {ScoreType::TwoWheels, &GameSessionStats::TwoWheelsScore},
        {ScoreType::Looping, &GameSessionStats::LoopScore},
        {ScoreType::Rolling, &GameSessionStats::RollScore},
        {ScoreType::Under, &GameSessionStats::UnderScore},
        {ScoreType::LoopTheLoop, &GameSessionStats::LoopTheLoopScore},
        {ScoreType::PartRemove, &GameSessionStats::PartRemoveScore},
        {ScoreType::Time, &GameSessionStats::TimeScore},
        {ScoreType::TerrainProp, &GameSessionStats::TerrainPropScore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameSessionStats stats;
        stats.AddScore(5, c.type);
        // Comparing whole objects also catches points that land in a wrong category, which a check
        // of the one expected field would miss.
        GameSessionStats expected;
        expected.Score = 5;
        expected.HighScore = 5;
        if (c.field) expected.*c.field = 5;
        EXPECT_EQ(stats, expected);  // nothing else moved
        // None and Total both have no field, yet they read differently: Total returns the score
        // itself, None returns 0.
        const int forType = c.type == ScoreType::Total ? 5 : (c.field ? 5 : 0);
        EXPECT_EQ(stats.GetScoreForType(c.type), forType);
    }
    GameSessionStats stats;
    stats.AddScore(7, ScoreType::Airtime);
    // A value outside the enum reads as 0 and does not fall through to some category.
    EXPECT_EQ(stats.GetScoreForType(static_cast<ScoreType>(42)), 0);
    EXPECT_EQ(stats.GetScoreForType(ScoreType::Total), 7);
}

TEST(GameSessionStats, ResetKeepsOnlyTheHighScore) {
    GameSessionStats stats;
    // Gives types 0 to 11 the amounts 1 to 12, so each category is non-zero before the reset. The
    // amounts sum to 78, which is the best score that must survive.
    for (int type = 0; type <= 11; ++type) stats.AddScore(type + 1, static_cast<ScoreType>(type));
    stats.LoopRollCount = 2;
    stats.LoopAroundCount = 3;
    stats.Reason = "random";
    const int best = stats.HighScore;
    stats.Reset();
    GameSessionStats expected;
    expected.HighScore = best;
    EXPECT_EQ(stats, expected);
}

TEST(GameSessionStats, SumsStopAtTheLimitsOfInt) {
    GameSessionStats stats;
    stats.AddScore(INT_MAX - 1, ScoreType::Time);
    // The sum would pass INT_MAX by 4, and signed overflow is undefined in C++, so the addition
    // has to stop at the limit.
    stats.AddScore(5, ScoreType::Time);
    EXPECT_EQ(stats.Score, INT_MAX);
    EXPECT_EQ(stats.TimeScore, INT_MAX);
    EXPECT_EQ(stats.HighScore, INT_MAX);
}

TEST(GameSessionStats, SavedTextHasEveryFieldInOrderOnePerLine) {
    GameSessionStats stats;
    stats.AddScore(12, ScoreType::Looping);
    stats.Reason = "random";
    // The exact text pins the field order, the four-space indent and the final newline. Sorted
    // keys would fail here.
    EXPECT_EQ(SaveFiles::ToText(stats.ToJson()),
              "{\n"
              "    \"Score\": 12,\n"
              "    \"LoopRollCount\": 0,\n"
              "    \"LoopAroundCount\": 0,\n"
              "    \"Reason\": \"random\",\n"
              "    \"HighScore\": 12,\n"
              "    \"AirtimeScore\": 0,\n"
              "    \"RollScore\": 0,\n"
              "    \"LoopScore\": 12,\n"
              "    \"TwoWheelsScore\": 0,\n"
              "    \"LoopTheLoopScore\": 0,\n"
              "    \"UnderScore\": 0,\n"
              "    \"DriftScore\": 0,\n"
              "    \"PartRemoveScore\": 0,\n"
              "    \"TimeScore\": 0,\n"
              "    \"TerrainPropScore\": 0\n"
              "}\n");
}

TEST(GameSessionStats, ReasonIsWrittenAsUtf8AndBadBytesAreReplaced) {
    GameSessionStats stats;
    // The byte 0xFF never occurs in UTF-8. It must come out as the replacement character U+FFFD,
    // bytes EF BF BD, while the valid "ü" stays as it is.
    stats.Reason = "Brücke \xff";
    const std::string text = SaveFiles::ToText(stats.ToJson());
    EXPECT_NE(text.find("\"Reason\": \"Brücke \xEF\xBF\xBD\""), std::string::npos) << text;
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");  // no byte-order mark
}

TEST(GameSessionStats, ReadsMembersByNameWithDefaultsForMissingOnes) {
    EXPECT_EQ(GameSessionStats::FromJson(nlohmann::json::parse(R"({"HighScore": 250})")), [] {
        GameSessionStats expected;
        expected.HighScore = 250;
        return expected;
    }());

    GameSessionStats full;
    full.AddScore(9, ScoreType::TerrainProp);
    full.Reason = "random";
    full.LoopAroundCount = 4;
    nlohmann::ordered_json json = full.ToJson();
    json["Unknown"] = {1, 2, 3};
    // Parsing into a plain json object sorts the keys, so this also shows that reading does not
    // depend on order. The unknown member is ignored.
    EXPECT_EQ(GameSessionStats::FromJson(nlohmann::json::parse(json.dump())), full);
}

TEST(GameSessionStats, WrongTypesAreAnError) {
    // Covers quoted numbers, fractions, null, booleans, roots that are not objects, and
    // 3000000000, which is above the int limit of 2147483647.
    for (const char* text : {R"({"Score": "12"})", R"({"HighScore": 1.5})", R"({"Reason": 3})", R"({"Reason": null})",
                             R"({"TimeScore": 3000000000})", R"({"Score": true})", R"([1, 2])", R"("text")"}) {
        EXPECT_THROW(GameSessionStats::FromJson(nlohmann::json::parse(text)), JsonFieldReader::FormatError) << text;
    }
    // In range, but a score cannot be negative.
    EXPECT_EQ(GameSessionStats::FromJson(nlohmann::json::parse(R"({"Score": -2147483648})")).Score, 0);
}

TEST(GameSessionStats, NegativeNumbersReadAsZeroAndWholeNumbersWithAFractionOfZeroAreInts) {
    const GameSessionStats read = GameSessionStats::FromJson(nlohmann::json::parse(
        R"({"HighScore": -5, "Score": -1, "LoopRollCount": -3, "DriftScore": 12.0, "TimeScore": 2147483647.0,
            "AirtimeScore": -0.0, "RollScore": 1e2})"));
    EXPECT_EQ(read.HighScore, 0);
    EXPECT_EQ(read.Score, 0);
    EXPECT_EQ(read.LoopRollCount, 0);
    EXPECT_EQ(read.DriftScore, 12);
    // 2147483647.0 is exact in a double and is the largest value accepted; 2147483648.0 below is
    // one too many and throws.
    EXPECT_EQ(read.TimeScore, INT_MAX);
    EXPECT_EQ(read.AirtimeScore, 0);
    EXPECT_EQ(read.RollScore, 100);
    for (const char* text : {R"({"HighScore": 12.25})", R"({"HighScore": 2147483648.0})", R"({"HighScore": 1e300})"}) {
        EXPECT_THROW(GameSessionStats::FromJson(nlohmann::json::parse(text)), JsonFieldReader::FormatError) << text;
    }
}
