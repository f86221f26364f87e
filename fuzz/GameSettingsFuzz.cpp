// The settings, gamesettings.json.

#include "SaveRoundTrip.h"
#include "game/core/GameSettings.h"

// Runs the shared load, save and reload check on GameSettings records.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSaveFile<GameSettings>(data, size);
}
