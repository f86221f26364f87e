#pragma once
// The player's settings and the run counter for adverts, saved as "gamesettings.json"
// whenever one of them changes.

#include <nlohmann/json_fwd.hpp>

class GameSettings {
public:
    // Saved in this order, under these names.
    bool AudioEnable = false;  // sound on; drives the master volume (1 or 0)
    int RunCount = 0;          // finished runs since the last interstitial advert
    bool TOSAccepted = false;  // the terms of service and privacy policy were accepted

    // Every field as a member named after it, in field order.
    nlohmann::ordered_json ToJson() const;
    // Members by name; missing ones keep the type default, unknown ones are ignored.
    // Throws JsonFieldReader::FormatError for a non-object or a wrongly typed member.
    static GameSettings FromJson(const nlohmann::json& json);

    bool operator==(const GameSettings&) const = default;
};
