// Nothing keeps a car in the world but its edge: from every spawn point, in sixteen
// headings, a car held at full throttle with a boost for 30 s (once straight, once on a
// slow arc) never leaves the world's height band and never sinks below the ground. How
// each drive ended is printed, per world and spawn point.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "WorldFixture.h"
#include "game/vehicle/HeightKill.h"
#include "game/vehicle/VehicleController.h"

using worldtest::WorldFixture;

namespace {

constexpr int kHeadings = 16;
constexpr int kDriveFrames = 1500;    // 30 s at the fixture's 0.02 s a frame
constexpr int kArcSteerEvery = 6;     // on the arc, one frame of full lock in this many
constexpr float kBelowGround = 0.5f;  // metres under the ground that count as through it
constexpr float kFenceDepth = 4.0f;   // metres from the ground's edge to the fences' outer faces

struct Drive {
    std::string end;     // "wrecked", "in the water", "still driving", "left the world", "under the ground"
    float seconds = 0;   // when it ended
};

Drive DriveFlatOut(WorldFixture& world, const glm::vec3& from, float heading, bool arc) {
    world.PlaceCar(from, heading);
    world.manager->SetGameState(GameManager::GameStates::Running);
    engine::GameObject* car = world.car();
    car->GetComponent<Tarnwick::Vehicle::VehicleController>()->SetBoostSpeedEnabled(true);
    const float heightLimit = car->GetComponent<HeightKill>()->HeightLimit;
    // Past the fences' outer faces (they stand outside the ground's edge, 4 m deep).
    const float half = world.layout.ground.size * 0.5f + kFenceDepth;
    for (int frame = 0; frame < kDriveFrames; ++frame) {
        world.input->InjectAxis("Vertical", 1.0f);
        world.input->InjectAxis("Horizontal", arc && frame % kArcSteerEvery == 0 ? 1.0f : 0.0f);
        world.runtime.Frame();
        const float seconds = static_cast<float>(frame + 1) * 0.02f;
        if (!world.car()) return {"wrecked", seconds};
        const glm::vec3 p = world.car()->transform()->position();
        if (std::abs(p.y) > heightLimit || std::abs(p.x) > half || std::abs(p.z) > half) return {"left the world", seconds};
        if (p.y < content::world::GroundHeight(world.layout.ground, p.x, p.z) - kBelowGround) {
            // The water's bed is below the ground's surface only where the water is.
            if (world.manager->GameState() != GameManager::GameStates::Water &&
                world.manager->GameState() != GameManager::GameStates::Dead) {
                return {"under the ground", seconds};
            }
        }
        const auto state = world.manager->GameState();
        if (state == GameManager::GameStates::Water) return {"in the water", seconds};
        if (state != GameManager::GameStates::Running) return {"wrecked", seconds};
    }
    return {"still driving", 30.0f};
}

class WorldEdge : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(WorldEdge, AFlatOutDriveWithABoostNeverLeavesTheWorld) {
    const auto& [file, spawnIndex] = GetParam();
    WorldFixture world(file);
    const auto spawns = world.layout.OfKind(content::world::PieceKind::SpawnPoint);
    ASSERT_LT(static_cast<std::size_t>(spawnIndex), spawns.size());
    const glm::vec3 from = spawns[static_cast<std::size_t>(spawnIndex)]->position;
    std::map<std::string, int> ends;
    std::vector<float> leftAfter;  // seconds
    for (int arc = 0; arc < 2; ++arc) {
        for (int h = 0; h < kHeadings; ++h) {
            const float heading = 360.0f * static_cast<float>(h) / kHeadings;
            const Drive drive = DriveFlatOut(world, from, heading, arc == 1);
            world.Coast(60);  // what a wreck or the water still does to the car lands on this one
            ++ends[drive.end];
            if (drive.end == "left the world") leftAfter.push_back(drive.seconds);
            EXPECT_NE(drive.end, "left the world")
                << file << " spawn " << spawnIndex << " heading " << heading << (arc ? " arc" : " straight") << " after "
                << drive.seconds << " s; " << world.Where();
            EXPECT_NE(drive.end, "under the ground")
                << file << " spawn " << spawnIndex << " heading " << heading << (arc ? " arc" : " straight") << " after "
                << drive.seconds << " s; " << world.Where();
        }
    }
    std::string line;
    for (const auto& [end, count] : ends) line += " " + end + " " + std::to_string(count) + ",";
    line.pop_back();
    if (!leftAfter.empty()) {
        std::nth_element(leftAfter.begin(), leftAfter.begin() + leftAfter.size() / 2, leftAfter.end());
        line += "; left after a median " + std::to_string(leftAfter[leftAfter.size() / 2]) + " s";
    }
    std::printf("edge sweep %s spawn %d:%s\n", file, spawnIndex, line.c_str());
}

INSTANTIATE_TEST_SUITE_P(Spawns, WorldEdge,
                         ::testing::Combine(::testing::Values("harbour.json", "canyon.json"), ::testing::Range(0, 8)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                             const std::string file = std::get<0>(info.param);
                             return file.substr(0, file.find('.')) + "_spawn" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
