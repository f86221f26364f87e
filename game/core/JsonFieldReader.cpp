/*
 * Looks members up by name in a JSON object it only refers to, so that object must outlive the
 * reader. The constructor rejects a non-object, and each Read then checks the type before it
 * assigns, so a failed member leaves its field unchanged.
 */
#include "game/core/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string recordName)
    : _object(object), _recordName(std::move(recordName)) {
    if (!_object.is_object()) {
        throw FormatError(_recordName + ": expected a JSON object, found " + std::string(_object.type_name()));
    }
}

void JsonFieldReader::Fail(const char* key, const char* expected) const {
    throw FormatError(_recordName + ": member \"" + key + "\" must be " + expected);
}

void JsonFieldReader::Read(const char* key, int& field) const {
    const auto it = _object.find(key);
    if (it == _object.end()) return;
    // Tested first because is_number_integer is also true for unsigned values:
    // 18446744073709551615 read as int64 would turn into -1 and pass the range check.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(key, "an int");
        field = static_cast<int>(value);
    } else if (it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) Fail(key, "an int");
        field = static_cast<int>(value);
    } else if (it->is_number_float()) {
        // Another writer may put whole numbers as "12.0"; a fraction is still an error.
        const double value = it->get<double>();
        // The negated comparison also rejects NaN. 12.0 passes and 2.5 fails, since its trunc is
        // 2; the range is checked before the cast, which is undefined for values outside int.
        if (!(value == std::trunc(value)) || value < std::numeric_limits<int>::min() ||
            value > std::numeric_limits<int>::max()) {
            Fail(key, "an int");
        }
        field = static_cast<int>(value);
    } else {
        Fail(key, "an integer");
    }
}

void JsonFieldReader::ReadCount(const char* key, int& field) const {
    Read(key, field);
    // Applies to a missing member too: a negative value already in the field becomes 0.
    field = std::max(field, 0);
}

void JsonFieldReader::Read(const char* key, bool& field) const {
    const auto it = _object.find(key);
    if (it == _object.end()) return;
    if (!it->is_boolean()) Fail(key, "true or false");
    field = it->get<bool>();
}

void JsonFieldReader::Read(const char* key, std::string& field) const {
    const auto it = _object.find(key);
    if (it == _object.end()) return;
    if (!it->is_string()) Fail(key, "a string");
    field = it->get<std::string>();
}
