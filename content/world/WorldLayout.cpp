/*
 * Reads world layouts from JSON text, checking each field, and writes them back as JSON.
 * LoadWorldLayout fetches the text and ParseWorldLayout walks it, handing the ground to ReadGround
 * and the entries of "pieces" to ReadPiece. Both check values through a Reader, which throws a
 * Failure at the first problem; ParseWorldLayout catches it and turns it into the error text and
 * an empty result, so a caller gets a whole layout or none. The table in Kinds ties each kind to
 * its name and fields, and the parser and the writer both follow it.
 */
#include "content/world/WorldLayout.h"

#include <algorithm>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/services/BoundedNumber.h"
#include "engine/services/FileIO.h"

namespace content::world {

namespace {

using nlohmann::json;

constexpr int kVersion = 1;
constexpr std::size_t kMinRoutePoints = 8;

// Limits on what a file may ask for, so that no file can make a world the game cannot
// build or play: far beyond both courses, well inside float precision and the frame
// budget (a thousand pieces already stall the physics).
constexpr std::size_t kMaxPieces = 256;
constexpr std::size_t kMaxRoutePoints = 256;
constexpr std::size_t kMaxGroundFeatures = 64;
// Compared with size / cell, so a ground 2000 m wide needs cells of at least 10 m. The refusal in
// ReadGround spells out the 200, so change both together.
constexpr float kMaxCells = 200.0f;       // grid cells along a side of the ground
constexpr float kMaxCoordinate = 5000.0f; // metres from the origin along any axis
constexpr float kMaxLength = 2000.0f;     // metres: sizes, radii, widths and the ground
constexpr float kMinLength = 0.01f;       // metres: anything thinner is no piece at all
// For a float, min() is the smallest positive normal value, about 1.2e-38, not the most negative
// one; as a lower bound it shuts out zero and negative numbers.
constexpr float kAboveZero = std::numeric_limits<float>::min();  // the smallest rate or angle taken
constexpr float kMaxYaw = 360.0f;         // degrees either way
constexpr float kMaxRange = 180.0f;       // degrees a bridge rocks either way
constexpr float kMaxSpeed = 3600.0f;      // degrees per second

// One row of the kind table. The required fields are both demanded from an entry and, with the few
// common ones, the only ones it may have.
struct KindInfo {
    PieceKind kind;
    const char* name;
    bool hasPosition;                     // routes are their points
    std::vector<const char*> required;    // measurement fields besides kind, name, position, yaw
};

// Built once, on first use. A field name listed here must also be handled in ReadPiece and
// WorldLayoutToJson: one that neither knows would be demanded from the file and then dropped.
const std::vector<KindInfo>& Kinds() {
    static const std::vector<KindInfo> kinds = {
        {PieceKind::Ramp, "Ramp", true, {"size"}},
        {PieceKind::StuntRamp, "StuntRamp", true, {"size"}},
        {PieceKind::UnderRamp, "UnderRamp", true, {"size"}},
        {PieceKind::Bridge, "Bridge", true, {"size", "range", "speed"}},
        {PieceKind::Loop, "Loop", true, {"radius", "width", "offset"}},
        {PieceKind::SpawnPoint, "SpawnPoint", true, {}},
        {PieceKind::Crate, "Crate", true, {}},
        {PieceKind::Barrel, "Barrel", true, {}},
        {PieceKind::ToiletRoll, "ToiletRoll", true, {"size"}},
        {PieceKind::Water, "Water", true, {"size"}},
        {PieceKind::CarRoute, "CarRoute", false, {"points", "width"}},
        {PieceKind::BoatRoute, "BoatRoute", false, {"points"}},
        {PieceKind::Fence, "Fence", true, {"size"}},
        {PieceKind::RockFence, "RockFence", true, {"size"}},
    };
    return kinds;
}

const KindInfo& Info(PieceKind kind) {
    for (const KindInfo& info : Kinds()) {
        if (info.kind == kind) return info;
    }
    // A kind without a row falls back to the first one, so ToString and the writer would present
    // it as a Ramp. Give a new kind its row before using it.
    return Kinds().front();
}

// Every refusal names the file, the entry and the field.
struct Failure {
    // Not derived from std::exception, so a handler for that type does not catch it;
    // ParseWorldLayout does.
    std::string message;
};

// Carries the file and the place within it, so a check needs to name only its field. The reading
// methods either return a checked value or leave through Fail.
class Reader {
public:
    Reader(std::string fileName, std::string where) : _file(std::move(fileName)), _where(std::move(where)) {}

    // Builds messages such as: canyon.json: entry 3 (Ramp "Jump"): field "size": missing. As it
    // never returns, callers may use the checked value right after calling it.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        throw Failure{_file + ": " + _where + ": field \"" + field + "\": " + problem};
    }

    // Returns a reference into the parsed document, valid only as long as that document lives. A
    // key that is present with a null value passes here and is left to the check of its type.
    const json& Member(const json& object, const char* key) const {
        const auto it = object.find(key);
        if (it == object.end()) Fail(key, "missing");
        return *it;
    }

    // A number from `min` to `max` as the float the world keeps.
    float Number(const json& value, const std::string& field, float min, float max) const {
        std::string why;
        const std::optional<float> number = engine::services::BoundedNumber::JsonFloat(value, min, max, why);
        if (!number) Fail(field, why);
        return *number;
    }

    // A length in metres: above 0 and below the largest a world may hold.
    float Length(const json& value, const std::string& field, float max = kMaxLength) const {
        return Number(value, field, kMinLength, max);
    }

    // Demands exactly N entries and holds each to the same range; a refusal names the field but
    // not which entry was wrong.
    template <int N>
    glm::vec<N, float> Vector(const json& value, const std::string& field, float min, float max) const {
        if (!value.is_array() || value.size() != N) Fail(field, "expected an array of " + std::to_string(N) + " numbers");
        glm::vec<N, float> out(0.0f);
        for (int i = 0; i < N; ++i) out[i] = Number(value[static_cast<std::size_t>(i)], field, min, max);
        return out;
    }

    // An array of at most `max` entries.
    const json& List(const json& value, const std::string& field, std::size_t max, const char* entries) const {
        if (!value.is_array()) Fail(field, std::string("expected an array of ") + entries);
        if (value.size() > max) Fail(field, "more than " + std::to_string(max) + " " + entries);
        return value;
    }

    // Without this a misspelt optional field, such as "yaw" written "yawn", would pass unnoticed
    // and leave the default in place.
    void OnlyKnownKeys(const json& object, const std::set<std::string>& known) const {
        for (const auto& [key, value] : object.items()) {
            if (!known.count(key)) Fail(key, "unknown field");
        }
    }

private:
    std::string _file;
    std::string _where;
};

// A missing or mistyped "ground" is blamed on the top level, anything wrong inside it on the
// ground itself.
GroundLayout ReadGround(const json& root, const std::string& file) {
    const Reader reader(file, "ground");
    const json& ground = Reader(file, "top level").Member(root, "ground");
    if (!ground.is_object()) Reader(file, "top level").Fail("ground", "expected an object");
    reader.OnlyKnownKeys(ground, {"size", "cell", "color", "features"});
    GroundLayout out;
    out.size = reader.Length(reader.Member(ground, "size"), "size");
    out.cell = reader.Length(reader.Member(ground, "cell"), "cell");
    // Length has already refused a cell below kMinLength, so this never divides by zero. The limit
    // itself is allowed: 2000 / 10 passes, 2000 / 8 gives 250 and is refused.
    if (out.size / out.cell > kMaxCells) reader.Fail("cell", "more than 200 cells a side");
    out.color = reader.Vector<3>(reader.Member(ground, "color"), "color", 0.0f, 1.0f);
    // Features are optional; without them the list stays empty.
    if (const auto it = ground.find("features"); it != ground.end()) {
        const json& features = reader.List(*it, "features", kMaxGroundFeatures, "features");
        for (std::size_t i = 0; i < features.size(); ++i) {
            const json& f = features[i];
            const Reader feature(file, "ground feature " + std::to_string(i));
            if (!f.is_object()) feature.Fail("features", "expected an object");
            feature.OnlyKnownKeys(f, {"at", "radius", "height"});
            GroundFeature g;
            g.at = feature.Vector<2>(feature.Member(f, "at"), "at", -kMaxCoordinate, kMaxCoordinate);
            g.radius = feature.Length(feature.Member(f, "radius"), "radius");
            // Unlike the radius, the height may be zero or negative.
            g.height = feature.Number(feature.Member(f, "height"), "height", -kMaxLength, kMaxLength);
            out.features.push_back(g);
        }
    }
    return out;
}

// Works with two readers: `plain` knows only the entry's index, while `reader` also quotes the
// kind and name once those have been read. Fields that do not belong to the kind keep
// PieceLayout's defaults.
PieceLayout ReadPiece(const json& entry, std::size_t index, const std::string& file) {
    std::string where = "entry " + std::to_string(index);
    const Reader plain(file, where);
    if (!entry.is_object()) plain.Fail("kind", "the entry is not an object");
    const json& kindValue = plain.Member(entry, "kind");
    if (!kindValue.is_string()) plain.Fail("kind", "expected a string");
    const std::string kindText = kindValue.get<std::string>();
    const std::optional<PieceKind> kind = ParsePieceKind(kindText);
    if (!kind) plain.Fail("kind", "unknown kind \"" + kindText + "\"");
    const KindInfo& info = Info(*kind);

    PieceLayout piece;
    piece.kind = *kind;
    // The default name is kind plus index, counted from 0 over all the pieces: an unnamed Crate at
    // entry 7 becomes "Crate7".
    piece.name = kindText + std::to_string(index);
    if (const auto it = entry.find("name"); it != entry.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) plain.Fail("name", "expected a non-empty string");
        piece.name = it->get<std::string>();
    }
    const Reader reader(file, where + " (" + kindText + " \"" + piece.name + "\")");

    std::set<std::string> known = {"kind", "name"};
    // Routes skip this block, so a "position" or "yaw" on one is refused as an unknown field.
    if (info.hasPosition) {
        known.insert({"position", "yaw"});
        piece.position = reader.Vector<3>(reader.Member(entry, "position"), "position", -kMaxCoordinate, kMaxCoordinate);
        if (const auto it = entry.find("yaw"); it != entry.end()) piece.yaw = reader.Number(*it, "yaw", -kMaxYaw, kMaxYaw);
    }
    for (const char* field : info.required) known.insert(field);
    // Runs before the required fields are read, so a misspelt "width" is reported as the unknown
    // word it is, not as a missing width.
    reader.OnlyKnownKeys(entry, known);

    for (const char* field : info.required) {
        // The copy makes the comparisons below compare text; two const char* would compare
        // addresses.
        const std::string f = field;
        const json& value = reader.Member(entry, field);
        if (f == "size") {
            piece.size = reader.Vector<3>(value, f, kMinLength, kMaxLength);
        } else if (f == "radius") {
            piece.radius = reader.Length(value, f);
        } else if (f == "width") {
            piece.width = reader.Length(value, f);
        } else if (f == "offset") {
            // Read as a length, so an offset of zero or below is refused.
            piece.offset = reader.Length(value, f);
        } else if (f == "range") {
            piece.range = reader.Number(value, f, kAboveZero, kMaxRange);
        } else if (f == "speed") {
            piece.speed = reader.Number(value, f, kAboveZero, kMaxSpeed);
        } else if (f == "points") {
            for (const json& point : reader.List(value, f, kMaxRoutePoints, "points")) {
                piece.points.push_back(reader.Vector<3>(point, f, -kMaxCoordinate, kMaxCoordinate));
            }
            // Counted after the points are read, so a malformed point is reported before a route
            // that is too short.
            if (piece.points.size() < kMinRoutePoints) {
                reader.Fail(f, "a route needs at least " + std::to_string(kMinRoutePoints) + " points");
            }
        }
    }
    return piece;
}

// Writes the three-number array that Reader::Vector<3> reads back.
json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

}  // namespace

const char* ToString(PieceKind kind) { return Info(kind).name; }

// The match is exact, including case: "Ramp" is found, "ramp" is not.
std::optional<PieceKind> ParsePieceKind(const std::string& text) {
    for (const KindInfo& info : Kinds()) {
        if (text == info.name) return info.kind;
    }
    return std::nullopt;
}

// The pointers lead into `pieces`, in layout order. They dangle once the layout is gone or the
// vector reallocates, so do not keep them across changes to it.
std::vector<const PieceLayout*> WorldLayout::OfKind(PieceKind kind) const {
    std::vector<const PieceLayout*> found;
    for (const PieceLayout& piece : pieces) {
        if (piece.kind == kind) found.push_back(&piece);
    }
    return found;
}

std::optional<WorldLayout> ParseWorldLayout(const std::string& text, const std::string& fileName, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, and
    // it has to be tested before anything else is read from it.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = fileName + ": not valid JSON";
        return std::nullopt;
    }
    try {
        const Reader top(fileName, "top level");
        if (!root.is_object()) top.Fail("version", "the file is not a JSON object");
        top.OnlyKnownKeys(root, {"version", "name", "ground", "pieces"});
        const json& version = top.Member(root, "version");
        std::string why;
        // Both ends of the range are kVersion, so no other number passes. The reason in `why` is
        // dropped for a message that names the expected version.
        if (engine::services::BoundedNumber::JsonInteger(version, kVersion, kVersion, why) != kVersion) {
            top.Fail("version", "expected " + std::to_string(kVersion));
        }
        WorldLayout layout;
        const json& name = top.Member(root, "name");
        if (!name.is_string() || name.get<std::string>().empty()) top.Fail("name", "expected a non-empty string");
        layout.name = name.get<std::string>();
        layout.ground = ReadGround(root, fileName);
        const json& pieces = top.List(top.Member(root, "pieces"), "pieces", kMaxPieces, "pieces");
        for (std::size_t i = 0; i < pieces.size(); ++i) layout.pieces.push_back(ReadPiece(pieces[i], i, fileName));
        // Checked once all the pieces are read, so default names count too: if entry 2 is named
        // "Crate7" and entry 7 is an unnamed Crate, entry 7, the later one, is refused.
        std::set<std::string> names;
        for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
            if (!names.insert(layout.pieces[i].name).second) {
                Reader(fileName, "entry " + std::to_string(i)).Fail("name", "\"" + layout.pieces[i].name + "\" is used twice");
            }
        }
        // Clears a message left from an earlier call that used the same string.
        error.clear();
        return layout;
    } catch (const Failure& failure) {
        error = failure.message;
        return std::nullopt;
    }
}

std::optional<WorldLayout> LoadWorldLayout(const std::string& path, std::string& error) {
    // As the saves are read: a regular file only, never blocking on a pipe, size-capped.
    std::string why;
    const std::optional<std::string> text = engine::services::FileIO::ReadWholeFile(path, &why);
    if (!text) {
        error = why;  // names the file
        return std::nullopt;
    }
    // The path serves as the file name, so refusals quote it in full.
    return ParseWorldLayout(*text, path, error);
}

// The reverse of ParseWorldLayout. It writes just the fields the kind table lists, so the result
// passes the unknown-field check, but it tests no limits: a layout made in code with 300 pieces is
// written, then refused when read.
json WorldLayoutToJson(const WorldLayout& layout) {
    json ground = {{"size", layout.ground.size},
                   {"cell", layout.ground.cell},
                   {"color", Vec(layout.ground.color)},
                   {"features", json::array()}};
    for (const GroundFeature& f : layout.ground.features) {
        ground["features"].push_back({{"at", json::array({f.at.x, f.at.y})}, {"radius", f.radius}, {"height", f.height}});
    }
    json pieces = json::array();
    for (const PieceLayout& piece : layout.pieces) {
        const KindInfo& info = Info(piece.kind);
        // A braced list of pairs that each start with a string becomes a JSON object, which is why
        // plain braces suffice here and in the return below.
        json entry = {{"kind", info.name}, {"name", piece.name}};
        if (info.hasPosition) {
            entry["position"] = Vec(piece.position);
            entry["yaw"] = piece.yaw;
        }
        for (const char* field : info.required) {
            const std::string f = field;
            if (f == "size") entry[f] = Vec(piece.size);
            if (f == "radius") entry[f] = piece.radius;
            if (f == "width") entry[f] = piece.width;
            if (f == "offset") entry[f] = piece.offset;
            if (f == "range") entry[f] = piece.range;
            if (f == "speed") entry[f] = piece.speed;
            if (f == "points") {
                // Starts as an explicit array, so a route without points is written as [] and not
                // as null.
                entry[f] = json::array();
                for (const glm::vec3& p : piece.points) entry[f].push_back(Vec(p));
            }
        }
        pieces.push_back(std::move(entry));
    }
    return {{"version", kVersion}, {"name", layout.name}, {"ground", std::move(ground)}, {"pieces", std::move(pieces)}};
}

}  // namespace content::world
