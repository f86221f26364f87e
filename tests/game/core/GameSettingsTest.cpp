/*
 * Pins the JSON form of GameSettings in both directions: the exact text a record is saved as, and
 * what FromJson makes of a parsed literal. Reading is lenient about which members are present but
 * strict about their types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/GameSettings.h"
#include "game/core/JsonFieldReader.h"
#include "game/core/SaveFiles.h"

TEST(GameSettings, SavedTextHasTheThreeFieldsInOrder) {
    GameSettings settings;
    settings.AudioEnable = true;
    settings.RunCount = 2;
    EXPECT_EQ(SaveFiles::ToText(settings.ToJson()),
              "{\n"
              "    \"AudioEnable\": true,\n"
              "    \"RunCount\": 2,\n"
              "    \"TOSAccepted\": false\n"
              "}\n");
}

TEST(GameSettings, UnknownMembersAreIgnoredAndMissingOnesKeepTheTypeDefault) {
    const GameSettings extra = GameSettings::FromJson(nlohmann::json::parse(
        R"({"Volume": 0.5, "TOSAccepted": true, "RunCount": 1, "AudioEnable": true, "Nested": {"a": []}})"));
    EXPECT_TRUE(extra.AudioEnable);
    EXPECT_EQ(extra.RunCount, 1);
    EXPECT_TRUE(extra.TOSAccepted);

    const GameSettings noAudio =
        GameSettings::FromJson(nlohmann::json::parse(R"({"RunCount": 2, "TOSAccepted": true})"));
    EXPECT_FALSE(noAudio.AudioEnable);  // sound off
    EXPECT_EQ(noAudio.RunCount, 2);
    EXPECT_TRUE(noAudio.TOSAccepted);
}

TEST(GameSettings, ANegativeRunCountReadsAsZeroAndTwelvePointZeroAsTwelve) {
    EXPECT_EQ(GameSettings::FromJson(nlohmann::json::parse(R"({"RunCount": -7})")).RunCount, 0);
    // The parser keeps 12.0 as a floating-point number, so whole values have to be accepted by
    // value and not by JSON type; 2.5 has no int equal and throws instead of being rounded.
    EXPECT_EQ(GameSettings::FromJson(nlohmann::json::parse(R"({"RunCount": 12.0})")).RunCount, 12);
    EXPECT_THROW(GameSettings::FromJson(nlohmann::json::parse(R"({"RunCount": 2.5})")), JsonFieldReader::FormatError);
}

TEST(GameSettings, WrongTypesAreAnError) {
    // The bare null parses without error, so it is FromJson that has to refuse a root that is not
    // an object.
    for (const char* text : {R"({"AudioEnable": 1})", R"({"TOSAccepted": "true"})", R"({"RunCount": false})", "null"}) {
        EXPECT_THROW(GameSettings::FromJson(nlohmann::json::parse(text)), JsonFieldReader::FormatError) << text;
    }
}
