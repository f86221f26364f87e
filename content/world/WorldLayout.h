#pragma once
// The layout of one stunt world as read from its JSON file: the ground (size, colour,
// hills and basins) and every placed piece with its kind, name and transform, plus the
// kind's own measurements. The loader checks every entry: a malformed file, an unknown
// kind, a missing or unknown field, a number that is out of range once it is a float
// (positions within 5 km of the origin, lengths from 1 cm to 2 km, yaw within a turn
// either way, colours from 0 to 1), or more than 256 pieces, 256 route points or 64
// ground features is refused with a message naming the file, the entry and the field.
// Files are read as the saves are: regular files only, never through a link or from a
// pipe, at most 1 MiB.
//
// File format (version 1):
//   { "version": 1, "name": "Harbour",
//     "ground": { "size": 260, "cell": 5, "color": [r, g, b],
//                 "features": [ { "at": [x, z], "radius": 30, "height": 4 }, ... ] },
//     "pieces": [ { "kind": "Ramp", "name": "Ramp0", "position": [x, y, z], "yaw": 90,
//                   "size": [width, height, length] }, ... ] }

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace content::world {

// A smooth bump (height > 0, a hill) or dip (height < 0, a basin) of the ground.
struct GroundFeature {
    glm::vec2 at{0.0f};   // metres, centre in x and z
    float radius = 10.0f; // metres to where the ground is flat again
    float height = 0.0f;  // metres at the centre
    bool operator==(const GroundFeature&) const = default;
};

struct GroundLayout {
    float size = 240.0f;  // metres along x and z, centred on the origin
    float cell = 5.0f;    // metres between grid lines
    glm::vec3 color{0.35f, 0.6f, 0.3f};  // linear RGB of the grass
    std::vector<GroundFeature> features;
    bool operator==(const GroundLayout&) const = default;
};

// The kinds of piece a layout may place.
enum class PieceKind {
    Ramp,        // size: width, height, length
    StuntRamp,   // size: width, height, length; striped, with running colours
    UnderRamp,   // size: width, deck height, length; raised on pillars, drive under it
    Bridge,      // size: width, thickness, length; range (degrees), speed (degrees/s)
    Loop,        // radius, width, offset (metres)
    SpawnPoint,  // position and yaw only
    Crate,       // a breakable crate
    Barrel,      // a breakable barrel that also bursts when flung
    ToiletRoll,  // size: the trigger zone
    Water,       // size: x extent, depth below the surface, z extent; position is the surface centre
    CarRoute,    // points (closed loop on the road), width of the road
    BoatRoute,   // points (closed loop on the water)
    Fence,       // size: length (along x), rise above the highest ground near it, thickness; a steel catch fence on a kerb
    RockFence,   // as Fence: a catch fence on a bank of boulders
};
const char* ToString(PieceKind kind);
std::optional<PieceKind> ParsePieceKind(const std::string& text);

struct PieceLayout {
    PieceKind kind = PieceKind::Ramp;
    std::string name;
    glm::vec3 position{0.0f};  // metres, world
    float yaw = 0.0f;          // degrees about +Y
    glm::vec3 size{0.0f};      // metres, see PieceKind
    float radius = 0.0f;       // metres
    float width = 0.0f;        // metres
    float offset = 0.0f;       // metres
    float range = 0.0f;        // degrees
    float speed = 0.0f;        // degrees per second
    std::vector<glm::vec3> points;  // metres, world
    bool operator==(const PieceLayout&) const = default;
};

struct WorldLayout {
    std::string name;
    GroundLayout ground;
    std::vector<PieceLayout> pieces;
    bool operator==(const WorldLayout&) const = default;

    std::vector<const PieceLayout*> OfKind(PieceKind kind) const;
};

// Reads a layout from JSON text; `fileName` only names the source in messages. Empty
// result and `error` set when the text is refused.
std::optional<WorldLayout> ParseWorldLayout(const std::string& text, const std::string& fileName, std::string& error);
// Reads the file at `path`; a missing or unreadable file is an error too, as is a link,
// a pipe or device, a folder, or a file above 1 MiB.
std::optional<WorldLayout> LoadWorldLayout(const std::string& path, std::string& error);
// The layout as JSON in the file format (ParseWorldLayout reads it back unchanged).
nlohmann::json WorldLayoutToJson(const WorldLayout& layout);

}  // namespace content::world
