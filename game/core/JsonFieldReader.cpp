/*
 * Each read finds its key, checks the value and only then assigns, so a throw leaves that field
 * unchanged while fields read earlier keep their new values.
 */
#include "game/core/JsonFieldReader.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/services/BoundedNumber.h"

// Only a reference to the object is kept, so it must outlive the reader.
JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string recordName)
    : _object(object), _recordName(std::move(recordName)) {
    // find() on an array or number just returns end(), so without this check such a root would
    // pass as a record with every member missing.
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
    std::string why;
    const auto value = engine::services::BoundedNumber::JsonInteger(*it, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max(), why);
    if (!value) throw FormatError(_recordName + ": member \"" + key + "\" must be an int: " + why);
    field = static_cast<int>(*value);
}

void JsonFieldReader::ReadCount(const char* key, int& field) const {
    Read(key, field);
    // Also runs when the member is missing, so -5 becomes 0 whether it was read or already in the
    // field.
    field = std::max(field, 0);
}

void JsonFieldReader::Read(const char* key, bool& field) const {
    const auto it = _object.find(key);
    if (it == _object.end()) return;
    // Numbers are not converted: 1 or 0 throws here.
    if (!it->is_boolean()) Fail(key, "true or false");
    field = it->get<bool>();
}

void JsonFieldReader::Read(const char* key, std::string& field) const {
    const auto it = _object.find(key);
    if (it == _object.end()) return;
    if (!it->is_string()) Fail(key, "a string");
    field = it->get<std::string>();
}
