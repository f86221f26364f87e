// The statistics, savegame.json.

#include "SaveRoundTrip.h"
#include "game/core/GameSessionStats.h"

// Runs the same round trip on GameSessionStats, aborting if the reloaded record differs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSaveFile<GameSessionStats>(data, size);
}
