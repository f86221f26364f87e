#pragma once
// One saved record's file as its loader reads it: a JSON document, then the record's
// fields by name. A record that loads is saved as the game saves it, and the saved text
// loads back as the same record: no save makes a file the game refuses next time.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "game/core/SaveFiles.h"

template <class Record> int FuzzSaveFile(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Record record;
    try {
        record = Record::FromJson(nlohmann::json::parse(text));
    } catch (const std::exception&) {
        return 0;  // refused, as the loader refuses it: a damaged save
    }
    const std::string saved = SaveFiles::ToText(record.ToJson());
    FUZZ_CHECK(Record::FromJson(nlohmann::json::parse(saved)) == record);
    return 0;
}
