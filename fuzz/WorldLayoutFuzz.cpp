// A world layout file, read as the world builder reads it. A layout that is taken
// holds only what the limits allow, and writing it out reads back the same layout.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "content/world/WorldLayout.h"

using namespace content::world;

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto layout = ParseWorldLayout(text, "fuzz.json", error);
    if (!layout) {
        FUZZ_CHECK(error.rfind("fuzz.json", 0) == 0);  // every refusal names the file
        return 0;
    }
    FUZZ_CHECK(layout->pieces.size() <= 256);
    FUZZ_CHECK(layout->ground.size > 0.0f && layout->ground.size / layout->ground.cell <= 200.0f);
    for (const PieceLayout& piece : layout->pieces) {
        FUZZ_CHECK(Finite(piece.position) && Finite(piece.size) && std::isfinite(piece.yaw));
        FUZZ_CHECK(piece.points.size() <= 256);
        for (const glm::vec3& point : piece.points) FUZZ_CHECK(Finite(point));
    }
    const auto again = ParseWorldLayout(WorldLayoutToJson(*layout).dump(), "written", error);
    FUZZ_CHECK(again && *again == *layout);
    return 0;
}
