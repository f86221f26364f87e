// A replay's header values, read as playing a replay back reads them into its settings
// (the version, seed, scene, platform, build kind and the saves at launch). The bytes
// are the header's names and values, each ended by a zero byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "app/ReplayHeader.h"
#include "engine/input/InputLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::InputLog log;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t nameEnd = text.find('\0', at);
        if (nameEnd == std::string::npos) break;
        const std::size_t valueEnd = std::min(text.find('\0', nameEnd + 1), text.size());
        log.header[text.substr(at, nameEnd - at)] = text.substr(nameEnd + 1, valueEnd - nameEnd - 1);
        at = valueEnd + 1;
    }
    std::string error;
    const auto settings = app::ReplayHeader::Read(log, error);
    FUZZ_CHECK(settings || !error.empty());  // a refusal says why
    if (settings) {
        // What a replay needs to start: a scene to load and a save or a first start for
        // each saved file.
        FUZZ_CHECK(!settings->scene.empty());
        FUZZ_CHECK(settings->saves.size() <= app::ReplayHeader::SaveFileNames().size());
    }
    return 0;
}
