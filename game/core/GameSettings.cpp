/*
 * Converts the settings to ordered JSON and back, matching members by name.
 */
#include "game/core/GameSettings.h"

#include <nlohmann/json.hpp>

#include "game/core/JsonFieldReader.h"

nlohmann::ordered_json GameSettings::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["AudioEnable"] = AudioEnable;
    json["RunCount"] = RunCount;
    json["TOSAccepted"] = TOSAccepted;
    return json;
}

GameSettings GameSettings::FromJson(const nlohmann::json& json) {
    const JsonFieldReader reader(json, "GameSettings");
    // Starts from the type defaults, which stay wherever a member is missing; a negative RunCount
    // is read as 0.
    GameSettings settings;
    reader.Read("AudioEnable", settings.AudioEnable);
    reader.ReadCount("RunCount", settings.RunCount);
    reader.Read("TOSAccepted", settings.TOSAccepted);
    return settings;
}
