// The loop-the-loop from every entry speed: a car lined up on the run-up lane and held
// at full throttle goes round from the slowest speed of its window up to the boosted top
// speed, and comes out on its wheels, drivable, having lost at most two parts; a car
// too slow for it drops off and does not stay stuck inside. In both worlds, at frame
// times of 1/30, 1/60 and 1/144 s. The window is printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "WorldFixture.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "game/vehicle/VehicleBody.h"
#include "game/vehicle/VehiclePartCollision.h"
#include "game/vehicle/VehicleController.h"
#include "engine/core/Time.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using worldtest::Ahead;
using worldtest::WorldFixture;

namespace {

constexpr float kBoostedTopKmh = 175.0f;  // the car's top speed with a boost on the flat
constexpr float kWindowFromKmh = 45.0f;   // the slowest entry that must go round
constexpr float kStepKmh = 10.0f;
constexpr float kRunInMetres = 3.0f;      // from the car's middle to the foot of the loop

struct Entry {
    bool round = false;    // the loop scored
    bool upright = false;  // on its wheels after the exit, driving on
    bool stuck = false;    // still inside the loop a while later, nearly standing
    int lost = 0;          // parts
    std::string first;     // the first part lost
};

Entry EnterAt(WorldFixture& world, float kmh) {
    const auto& loop = world.Piece("Loop");
    const float heading = content::world::LoopApproachYaw(loop);
    world.PlaceCar(Ahead(loop.position, heading, -kRunInMetres), heading);
    world.input->InjectAxis("Vertical", 0.0f);
    world.manager->SetGameState(GameManager::GameStates::Running);
    engine::GameObject* car = world.car();
    auto* body = car->GetComponentInChildren<VehicleBody>();
    std::vector<engine::Ref<engine::GameObject>> pieces;
    for (auto* part : car->GetComponentsInChildren<Tarnwick::Vehicle::VehiclePartCollision>(true)) {
        pieces.emplace_back(part->gameObject());
    }
    for (auto* wheel : car->GetComponentsInChildren<engine::WheelCollider>(true)) pieces.emplace_back(wheel->gameObject());
    car->GetComponent<Tarnwick::Vehicle::VehicleController>()->SetBoostSpeedEnabled(kmh > 150.0f);
    const glm::vec3 velocity = car->transform()->forward() * (kmh / 3.6f);
    for (auto* rigidbody : car->GetComponentsInChildren<engine::Rigidbody>()) rigidbody->SetVelocity(velocity);
    int completions = 0;
    auto token = world.manager->Messenger().Subscribe<LoopTheLoopTriggerMessage>([&](const LoopTheLoopTriggerMessage& m) {
        if (m.Content() == Common::RampLoopType::LoopComplete) ++completions;
    });
    Entry entry;
    world.input->InjectAxis("Horizontal", 0.0f);
    world.input->InjectAxis("Vertical", 1.0f);
    // Round (or off), then off the throttle along the exit for a moment: out there a
    // boosted car would soon meet the world's fence.
    const float until = engine::Time::time() + 3.5f;
    while (completions == 0 && engine::Time::time() < until) world.runtime.Frame();
    world.runtime.RunFor(0.5f);
    world.input->InjectAxis("Vertical", 0.0f);
    world.runtime.RunFor(0.5f);
    entry.round = completions > 0;
    const bool running = world.manager->GameState() == GameManager::GameStates::Running;
    entry.upright = running && world.car() && world.car()->transform()->up().y > 0.8f && world.Kmh() > 20.0f;
    if (!entry.round && world.car()) {
        // Too slow: it must not stay in the loop, lodged on its track.
        world.input->InjectAxis("Vertical", 0.0f);
        world.runtime.RunFor(4.0f);
        const glm::vec3 local = glm::inverse(engine::Rotation::Euler(0.0f, loop.yaw, 0.0f)) *
                                (world.car()->transform()->position() - loop.position);
        const auto shape = content::world::LoopShape(loop);
        const bool inside = local.z > -1.0f && local.z < engine::Primitives::LoopTrackAt(shape, 6.28f).position.z + 1.0f &&
                            local.y > 1.0f;
        entry.stuck = inside && world.Kmh() < 5.0f;
    }
    entry.lost = static_cast<int>(body ? body->removedBodyParts.size() : 0);
    if (body && entry.lost > 0) entry.first = body->removedBodyParts.front();
    token->Dispose();
    world.Coast(60);
    // The next car meets a clean track: this one's parts and wheels go, on or off it.
    for (const auto& piece : pieces) {
        if (engine::GameObject* object = piece.Get()) engine::Destroy(object);
    }
    world.runtime.Frame();
    return entry;
}

class LoopEntryWindow : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

TEST_P(LoopEntryWindow, EveryEntrySpeedOfTheWindowGoesRoundAndASlowCarDropsOff) {
    const auto& [file, fps] = GetParam();
    WorldFixture world(file, 1.0f / static_cast<float>(fps));
    float slowest = 0.0f;
    std::string table;
    for (float kmh = 35.0f; kmh <= kBoostedTopKmh + 0.1f; kmh += kStepKmh) {
        const Entry e = EnterAt(world, kmh);
        table += " " + std::to_string(static_cast<int>(kmh)) + (e.round ? (e.upright ? ":ok" : ":round") : ":off") +
                 (e.lost ? "-" + std::to_string(e.lost) + e.first : "") + (e.stuck ? "(stuck)" : "");
        if (!e.round) slowest = 0.0f;
        if (e.round && e.upright && e.lost <= 2 && slowest == 0.0f) slowest = kmh;
        EXPECT_FALSE(e.stuck) << kmh << " km/h stays stuck inside the loop";
        if (kmh >= kWindowFromKmh) {
            EXPECT_TRUE(e.round) << kmh << " km/h goes round";
            EXPECT_TRUE(e.upright) << kmh << " km/h comes out on its wheels and drives on";
            EXPECT_LE(e.lost, 2) << kmh << " km/h loses at most two parts";
        }
    }
    std::printf("loop window %s at 1/%d s: from %.0f km/h to %.0f km/h;%s\n", file, fps, slowest, kBoostedTopKmh,
                table.c_str());
}

INSTANTIATE_TEST_SUITE_P(WorldsAndFrameTimes, LoopEntryWindow,
                         ::testing::Combine(::testing::Values("harbour.json", "canyon.json"), ::testing::Values(30, 60, 144)),
                         [](const ::testing::TestParamInfo<std::tuple<const char*, int>>& info) {
                             const std::string file = std::get<0>(info.param);
                             return file.substr(0, file.find('.')) + "_" + std::to_string(std::get<1>(info.param)) + "fps";
                         });

}  // namespace
