#pragma once
// Reads the members of a saved record's JSON object into its fields by name: a missing
// member leaves the field as it is, an unknown one is ignored, and a member of the wrong
// type (or an int out of range, or a number with a fraction for an int) is an error, so
// a damaged file is never half-read silently.

#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

class JsonFieldReader {
public:
    // Thrown for a root that is not an object and for wrongly typed members.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // `recordName` names the record in error messages.
    JsonFieldReader(const nlohmann::json& object, std::string recordName);

    // An integer, also when written with a fraction of zero ("12.0").
    void Read(const char* key, int& field) const;
    // A count or score, which cannot be negative: a negative value is read as 0.
    void ReadCount(const char* key, int& field) const;
    void Read(const char* key, bool& field) const;
    void Read(const char* key, std::string& field) const;

private:
    [[noreturn]] void Fail(const char* key, const char* expected) const;

    const nlohmann::json& _object;
    std::string _recordName;
};
