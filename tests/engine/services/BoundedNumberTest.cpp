// Numbers from outside input: whole texts and JSON values within the reader's bounds are
// taken; everything else is refused with a reason, never thrown, wrapped or saturated.

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/services/BoundedNumber.h"

using engine::services::BoundedNumber;
using nlohmann::json;

// Each row goes through ParseInteger and is checked twice: the returned optional against the
// expected value, and the reason text against a fragment it must contain. An in-range refusal is
// told apart from a malformed one, so "-1" against 0 to 100 is "out of range" while a lone "-" is
// "not a whole number".
TEST(BoundedNumber, TextIsTakenOnlyWholeAndInRange) {
    struct Case {
        const char* text;
        long long min, max;
        std::optional<long long> expected;
        const char* reason;  // part of the refusal
    };
    // The largest long long is accepted when it equals the upper bound. The 23-digit row does not
    // fit the type at all and must still be reported as out of range, not as malformed text.
    const long long big = std::numeric_limits<long long>::max();
    const Case cases[] = {
        {"42", 0, 100, 42, ""},
        {"-7", -10, 10, -7, ""},
        {"0", 0, 0, 0, ""},
        {"9223372036854775807", 0, big, big, ""},
        {"99999999999", 0, 1000, std::nullopt, "out of range"},
        {"99999999999999999999999", 0, big, std::nullopt, "out of range"},
        {"101", 0, 100, std::nullopt, "from 0 to 100"},
        {"-1", 0, 100, std::nullopt, "out of range"},
        {"", 0, 100, std::nullopt, "not a whole number"},
        {"+5", 0, 100, std::nullopt, "not a whole number"},
        {" 5", 0, 100, std::nullopt, "not a whole number"},
        {"5 ", 0, 100, std::nullopt, "not a whole number"},
        {"5x", 0, 100, std::nullopt, "not a whole number"},
        {"1.5", 0, 100, std::nullopt, "not a whole number"},
        {"-", 0, 100, std::nullopt, "not a whole number"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(BoundedNumber::ParseInteger(c.text, c.min, c.max, why), c.expected) << "'" << c.text << "'";
        // Accepted rows carry an empty fragment, which find matches in every string, so this line
        // tests refusals only.
        EXPECT_NE(why.find(c.reason), std::string::npos) << "'" << c.text << "': " << why;
    }
}

TEST(BoundedNumber, HexadecimalTextHasNoSign) {
    std::string why;
    EXPECT_EQ(BoundedNumber::ParseInteger("ff", 0, 255, why, 16), 255);
    // -1 lies inside -255 to 255, so it is the sign that gets refused here, not the value.
    // Likewise 0x1f would be 31 and in range, but the prefix is not accepted.
    EXPECT_EQ(BoundedNumber::ParseInteger("-1", -255, 255, why, 16), std::nullopt);
    EXPECT_EQ(BoundedNumber::ParseInteger("0x1f", 0, 255, why, 16), std::nullopt);
    EXPECT_NE(why.find("hexadecimal"), std::string::npos) << why;
}

TEST(BoundedNumber, LongTextIsCutInTheReason) {
    std::string why;
    // The reason must stay below 100 characters although the input has 5000, so the input cannot
    // be quoted whole.
    EXPECT_FALSE(BoundedNumber::ParseInteger(std::string(5000, '7'), 0, 10, why));
    EXPECT_LT(why.size(), 100u) << why;
}

TEST(BoundedNumber, JsonWholeNumbersOfEveryKindAreBounded) {
    struct Case {
        const char* text;
        long long min, max;
        std::optional<long long> expected;
    };
    // The JSON library stores a number as signed, unsigned or double depending on its spelling,
    // and the rows reach all three. 12.0 and 1E2 arrive as doubles with whole values and are
    // taken; 12.5 has a fraction and is refused.
    const Case cases[] = {
        {"12", 0, 100, 12},
        {"12.0", 0, 100, 12},
        {"-3", -5, 5, -3},
        {"1E2", 0, 100, 100},
        {"12.5", 0, 100, std::nullopt},
        {"4294967297", 0, 100, std::nullopt},            // would wrap to 1 as an int
        {"18446744073709551615", 0, 100, std::nullopt},  // the largest unsigned
        {"18446744073709551616", 0, 100, std::nullopt},  // beyond it: read as a double
        {"-9223372036854775808", 0, 100, std::nullopt},
        {"1e300", 0, std::numeric_limits<long long>::max(), std::nullopt},
        {"5", -10, -1, std::nullopt},  // an unsigned value against a negative range
        {"\"5\"", 0, 100, std::nullopt},
        {"null", 0, 100, std::nullopt},
        {"true", 0, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(BoundedNumber::JsonInteger(json::parse(c.text), c.min, c.max, why), c.expected) << c.text;
        if (!c.expected) {
            EXPECT_FALSE(why.empty()) << c.text;
        }
    }
}

TEST(BoundedNumber, JsonFloatsAreCheckedAfterConversion) {
    const float big = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        float min, max;
        bool taken;
    };
    // The largest float is about 3.4028e38, so 3.4e38 still fits, while 1e39 turns into infinity
    // and falls outside even the widest float bounds.
    const Case cases[] = {
        {"1.5", 0.0f, 2.0f, true},
        {"-2", -2.0f, 2.0f, true},
        {"1e39", -big, big, false},   // finite as a double, infinity as a float
        {"-1e39", -big, big, false},
        {"1e308", -big, big, false},
        {"3.4e38", -big, big, true},
        {"2.5", 0.0f, 2.0f, false},
        {"\"1\"", 0.0f, 2.0f, false},
        {"[1]", 0.0f, 2.0f, false},
    };
    for (const Case& c : cases) {
        std::string why;
        const std::optional<float> value = BoundedNumber::JsonFloat(json::parse(c.text), c.min, c.max, why);
        EXPECT_EQ(value.has_value(), c.taken) << c.text << ": " << why;
        if (value) {
            EXPECT_TRUE(*value >= c.min && *value <= c.max) << c.text;
        }
    }
    // JSON text has no spelling for NaN or infinity, so these values are built directly. NaN
    // compares false with both bounds, so a check that only asked "below min or above max" would
    // let it through.
    std::string why;
    EXPECT_FALSE(BoundedNumber::JsonFloat(json(std::numeric_limits<double>::quiet_NaN()), -big, big, why));
    EXPECT_FALSE(BoundedNumber::JsonDouble(json(std::numeric_limits<double>::infinity()), -1e300, 1e300, why));
}
