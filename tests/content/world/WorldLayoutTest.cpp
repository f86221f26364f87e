// The layout files: both worlds read back unchanged after writing, and every kind of
// damage is refused with a message naming the file, the entry and the field.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "content/world/WorldLayout.h"
#include "tests/support/TempFolder.h"

using content::world::LoadWorldLayout;
using content::world::ParseWorldLayout;
using content::world::WorldLayout;
using content::world::WorldLayoutToJson;
using nlohmann::json;

namespace {

// Tests run layouts through the parser and the loader and check either that the result equals what
// was written or that the refusal message names its cause. MinimalFile is the smallest valid input
// they share, parsed anew on each call, so an edit by one caller never reaches another. The damage
// cases address its pieces by index: 0 is the spawn point, 1 the ramp, 2 the route, so a change of
// order breaks them. The route has exactly eight points, so that erasing one makes it too short.
json MinimalFile() {
    return json::parse(R"({
      "version": 1, "name": "Tiny",
      "ground": {"size": 100, "cell": 10, "color": [0.3, 0.6, 0.3], "features": []},
      "pieces": [
        {"kind": "SpawnPoint", "name": "Spawn0", "position": [0, 0, 0], "yaw": 90},
        {"kind": "Ramp", "name": "Ramp0", "position": [10, 0, 0], "size": [6, 1.6, 8]},
        {"kind": "CarRoute", "name": "CarRoute0", "width": 8,
         "points": [[0,0,0],[1,0,0],[2,0,0],[3,0,0],[4,0,0],[5,0,0],[6,0,0],[7,0,0]]}
      ]})");
}

}  // namespace

// Compares the loaded layout with its reread copy as values, not as text, so the spacing and key
// order of the files on disk do not matter. The ASSERTs stop the test before an empty result is
// dereferenced.
TEST(WorldLayout, BothWorldsReadBackUnchangedAfterWriting) {
    for (const char* file : {"harbour.json", "canyon.json"}) {
        std::string error;
        const auto layout = LoadWorldLayout(worldtest::LayoutPath(file), error);
        ASSERT_TRUE(layout) << error;
        const auto again = ParseWorldLayout(WorldLayoutToJson(*layout).dump(), "written", error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(*again, *layout) << file;
    }
}

// WorldFixture falls back to this layout when a file does not load, so it has to satisfy the
// parser like any file on disk.
TEST(WorldLayout, TheBuiltInWorldIsCompleteAndSurvivesWriting) {
    const WorldLayout fallback = content::world::FallbackLayout();
    std::string error;
    const auto again = ParseWorldLayout(WorldLayoutToJson(fallback).dump(), "fallback", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(*again, fallback);
    EXPECT_GE(fallback.OfKind(content::world::PieceKind::SpawnPoint).size(), 6u);
    EXPECT_EQ(fallback.OfKind(content::world::PieceKind::Loop).size(), 1u);
}

TEST(WorldLayout, DamageIsRefusedNamingTheFileEntryAndField) {
    struct Case {
        const char* what;
        // Edits the parsed file in place, before it is turned back into text for the parser.
        std::function<void(json&)> damage;
        // Substrings that must all occur in the message, in whatever order.
        std::vector<std::string> mentions;  // besides the file name
    };
    // Entry numbers in the expected messages count from 0, like the indices in the edits. The
    // range cases pick values that are fine as doubles but not as floats: 1e39 is above the float
    // maximum of about 3.4e38, and the ground's size of 100 divided by a cell of 1e-40 overflows
    // to infinity. The version 4294967297 is 2^32 + 1, which cut to 32 bits would read as the
    // valid 1.
    const std::vector<Case> cases = {
        {"unknown kind", [](json& f) { f["pieces"][1]["kind"] = "Trampoline"; }, {"entry 1", "\"kind\"", "Trampoline"}},
        {"missing field", [](json& f) { f["pieces"][1].erase("size"); }, {"entry 1", "Ramp0", "\"size\"", "missing"}},
        {"missing position", [](json& f) { f["pieces"][0].erase("position"); }, {"entry 0", "\"position\"", "missing"}},
        {"wrong type", [](json& f) { f["pieces"][1]["size"] = "big"; }, {"entry 1", "\"size\"", "3 numbers"}},
        {"negative size", [](json& f) { f["pieces"][1]["size"] = {6, -1, 8}; }, {"entry 1", "\"size\""}},
        {"unknown field", [](json& f) { f["pieces"][0]["colour"] = "red"; }, {"entry 0", "\"colour\"", "unknown"}},
        {"short route", [](json& f) { f["pieces"][2]["points"].erase(0); }, {"entry 2", "\"points\"", "8"}},
        {"twice the name", [](json& f) { f["pieces"][1]["name"] = "Spawn0"; }, {"entry 1", "\"name\"", "twice"}},
        {"no ground", [](json& f) { f.erase("ground"); }, {"top level", "\"ground\""}},
        {"ground feature", [](json& f) { f["ground"]["features"] = {{{"at", {1, 2}}}}; }, {"ground feature 0", "\"radius\""}},
        {"wrong version", [](json& f) { f["version"] = 7; }, {"\"version\""}},
        {"pieces not a list", [](json& f) { f["pieces"] = 3; }, {"\"pieces\""}},
        // Numbers are checked as the floats the world keeps: finite and in range.
        {"beyond float range", [](json& f) { f["pieces"][1]["position"] = {1e39, 0, 0}; },
         {"entry 1", "Ramp0", "\"position\"", "out of range"}},
        {"size beyond float range", [](json& f) { f["pieces"][1]["size"] = {6, 1e39, 8}; }, {"entry 1", "\"size\"", "out of range"}},
        {"yaw beyond float range", [](json& f) { f["pieces"][0]["yaw"] = -1e300; }, {"entry 0", "\"yaw\"", "out of range"}},
        {"far off the world", [](json& f) { f["pieces"][2]["points"][3] = {0, 0, 1e7}; },
         {"entry 2", "\"points\"", "out of range"}},
        {"a cell that divides to infinity", [](json& f) { f["ground"]["cell"] = 1e-40; }, {"ground", "\"cell\""}},
        {"a colour beyond light", [](json& f) { f["ground"]["color"] = {0.3, 7, 0.3}; }, {"ground", "\"color\""}},
        {"a version that wraps to 1", [](json& f) { f["version"] = 4294967297ull; }, {"\"version\""}},
        // Sizes are capped: a file cannot ask for more than a world can hold.
        {"too many pieces", [](json& f) {
             // With the three pieces already there this makes 303, and the message must blame the
             // list at the top level, not a single entry.
             for (int i = 0; i < 300; ++i) f["pieces"].push_back({{"kind", "Crate"}, {"position", {0, 0, i}}});
         }, {"top level", "\"pieces\"", "more than 256"}},
        {"too many route points", [](json& f) {
             // Eight points plus 300 make 308, over the cap of 256.
             for (int i = 0; i < 300; ++i) f["pieces"][2]["points"].push_back({i, 0, 0});
         }, {"entry 2", "\"points\"", "more than 256"}},
        {"too many ground features", [](json& f) {
             // The feature list starts empty, so these 100 alone pass the cap of 64.
             for (int i = 0; i < 100; ++i) f["ground"]["features"].push_back({{"at", {i, 0}}, {"radius", 5}, {"height", 1}});
         }, {"\"features\"", "more than 64"}},
    };
    for (const Case& c : cases) {
        json file = MinimalFile();
        c.damage(file);
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // checks of this one.
        std::string error;
        EXPECT_FALSE(ParseWorldLayout(file.dump(), "tiny.json", error)) << c.what;
        EXPECT_NE(error.find("tiny.json"), std::string::npos) << c.what << ": " << error;
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(error.find(mention), std::string::npos) << c.what << ": '" << mention << "' not in: " << error;
        }
    }
    std::string error;
    // The undamaged file must pass, or the refusals above could all come from a fault in
    // MinimalFile itself.
    EXPECT_TRUE(ParseWorldLayout(MinimalFile().dump(), "tiny.json", error)) << error;
}

// Covers text cut off in the middle, valid JSON whose top level is not an object, and a path that
// does not exist. Each input has its own name, so the shared error string cannot pass a check with
// the previous message.
TEST(WorldLayout, UnreadableFilesAreRefusedWithTheirName) {
    std::string error;
    EXPECT_FALSE(ParseWorldLayout("{\"version\": 1, \"name\": ", "cut.json", error));
    EXPECT_NE(error.find("cut.json"), std::string::npos) << error;
    EXPECT_FALSE(ParseWorldLayout("[1, 2]", "list.json", error));
    EXPECT_NE(error.find("list.json"), std::string::npos) << error;
    EXPECT_FALSE(LoadWorldLayout("/nonexistent/nowhere.json", error));
    EXPECT_NE(error.find("/nonexistent/nowhere.json"), std::string::npos) << error;
}

TEST(WorldLayout, OnlyRegularFilesOfBoundedSizeAreRead) {
    const testsupport::TempFolder folder("stuntcar-layout");
    const std::string good = folder / "tiny.json";
    {
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before it is loaded.
        std::ofstream(good) << MinimalFile().dump();
    }
    std::string error;
    // Shows that a plain file in this folder loads, so the refusals below come from the kind or
    // size of the file.
    ASSERT_TRUE(LoadWorldLayout(good, error)) << error;

    // A named pipe with no writer would block an ordinary open for ever.
    const std::string pipe = folder / "pipe.json";
    // Must succeed, since a pipe that was never made would be refused merely for being absent.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string link = folder / "link.json";
    // The link leads to the file that just loaded, so only its being a link can cause the refusal.
    std::filesystem::create_symlink(good, link);
    const std::string large = folder / "large.json";
    {
        json file = MinimalFile();
        // A name of 2 MiB (2,097,152 characters) makes the file large while its JSON stays well
        // formed.
        file["name"] = std::string(2 * 1024 * 1024, 'x');
        std::ofstream(large) << file.dump();
    }
    for (const std::string& path : {pipe, link, large, folder.Path()}) {
        EXPECT_FALSE(LoadWorldLayout(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}
