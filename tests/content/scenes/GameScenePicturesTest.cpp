// "GameScene" played through as a player would, in each world, drawn by OpenGL offscreen
// on a desktop window and on a phone-shaped one: the title, the terms, the menu over the
// world, the countdown, a run over a ramp and round the loop, a crash (wherever the
// full-throttle run ends), the death (drain, veil, orbit) and the end screen. Heavy
// (every frame is drawn by the software renderer), so it runs only when
// STUNTCAR_SCENE_PICTURES=DIR asks for the frames, which it writes there to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/scenes/GameScene.h"
#include "content/world/GameWorlds.h"
#include "content/world/WorldLayout.h"
#include "content/world/WorldPieces.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/WebPage.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "tests/support/TempFolder.h"

namespace {

using State = GameManager::GameStates;
using content::world::PieceLayout;
using content::world::WorldLayout;

// One parameter set of the suite: which world to wait for, how to reach its ramp, and the size of
// the window and the pictures.
struct Play {
    const char* world;                  // layout name
    const char* ramp;                 // the ramp ridden first
    std::vector<glm::vec3> toTheRamp;  // waypoints from the spawn to the ramp's run-up
    int width, height;                  // pixels
};

// Yaw 0 points along +Z and yaw 90 along +X, and the height of the start point is kept. Negative
// metres go backwards: yaw 90 and -35 give a point 35 m toward -X, which is how the run-ups are
// placed.
glm::vec3 Ahead(const glm::vec3& from, float yawDegrees, float metres) {
    const float a = glm::radians(yawDegrees);
    return from + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * metres;
}

// SetUp builds the whole game on a manual clock; the helpers below read its state through
// GameManager, inject input, step frames and write pictures. Every helper copes with a missing
// manager or car, since both can be absent while a scene loads or after a run ends.
class GameScenePictures : public ::testing::TestWithParam<Play> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("STUNTCAR_SCENE_PICTURES");
        // Skipping leaves SetUp at once and the test body does not run, but TearDown still does,
        // so TearDown may not rely on anything installed below.
        if (!dir) GTEST_SKIP() << "set STUNTCAR_SCENE_PICTURES=DIR to play the scene and write its frames";
        out = dir;
        const Play& play = GetParam();
        // The phone-shaped cases run as the desktop platform too; only the window size sets them
        // apart.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        // A fresh folder for each test means no saved settings are found from an earlier one. The
        // test counts on this when it waits for the terms to appear.
        engine::Application::SetPersistentDataPath(folder.Path());
        engine::services::WebPage::SetBrowserEnabled(false);
        engine::RenderOptions options;
        options.backend = engine::RenderBackendKind::OpenGL;
        options.window.offscreen = true;
        options.window.highDpi = false;
        options.window.width = play.width;
        options.window.height = play.height;
        // Save reads the picture back through lastFrame, so the renderer has to keep it.
        options.keepLastFrame = true;
        std::string error;
        render = engine::RenderSystem::Install(runtime, options, error);
        ASSERT_NE(render, nullptr) << error;
        engine::PhysicsWorld::Install(runtime);
        input = &engine::InputSystem::Install(runtime, engine::InputBackendKind::Null);
        engine::AudioSystem::Install(runtime);
        engine::ui::UISystem::Install(runtime).SetScreenSize(
            {static_cast<float>(play.width), static_cast<float>(play.height)});
        // The test loads the game by index 0, so scenes registered earlier in the process must be
        // gone before the game registers its own.
        engine::SceneManager::ClearRegisteredScenesForTests();
        content::RegisterScenes();
        for (const std::string& path : content::world::WorldLayoutPaths()) {
            auto loaded = content::world::LoadWorldLayout(path, error);
            // A layout that fails to load is passed over here; if it was the wanted one, the name
            // check after the loop stops the test.
            if (loaded && loaded->name == play.world) layout = *loaded;
        }
        ASSERT_EQ(layout.name, play.world) << "no layout file for " << play.world;
    }
    void TearDown() override {
        // These settings are reached through static calls and are not tied to this fixture's
        // runtime, so they are put back for whichever test follows.
        engine::Time::SetTimeScale(1.0f);
        engine::RenderSettings::Reset();
        engine::services::WebPage::SetBrowserEnabled(true);
        engine::Application::SetPersistentDataPath({});
    }

    GameManager* manager() const { return GameManager::Instance(); }
    // Without a manager the state reads as None, which lets RunUntil keep polling while a scene
    // has not yet made one.
    State state() const { return manager() ? manager()->GameState() : State::None; }
    engine::GameObject* car() const { return manager() ? manager()->currentPlayerCar() : nullptr; }
    float Kmh() const {
        auto* body = car() ? car()->GetComponent<engine::Rigidbody>() : nullptr;
        return body ? glm::length(body->velocity()) * 3.6f : 0.0f;
    }

    const PieceLayout& Piece(const std::string& name) const {
        for (const auto& piece : layout.pieces) {
            if (piece.name == name) return piece;
        }
        // The failure is recorded without stopping the test, and the first piece is returned so
        // the caller still has a valid reference. This needs a layout with at least one piece.
        ADD_FAILURE() << "no piece named " << name;
        return layout.pieces.front();
    }

    // Whether the scene built this test's world: its spawn points are the layout's.
    bool InTheWorld() const {
        if (!manager() || manager()->spawnPoints().empty()) return false;
        // One spawn point is enough to tell the worlds apart. It may match any of the layout's,
        // within half a metre on the ground plane; height is ignored, so a spawn lifted off the
        // ground still matches.
        const glm::vec3 first = manager()->spawnPoints().front().first->position;
        for (const PieceLayout* spawn : layout.OfKind(content::world::PieceKind::SpawnPoint)) {
            if (glm::length(glm::vec2(spawn->position.x - first.x, spawn->position.z - first.z)) < 0.5f) return true;
        }
        return false;
    }

    void Save(const std::string& name) {
        const engine::Image& frame = render->lastFrame();
        // This leaves only Save, not the test that called it; the run goes on and the test is
        // reported as failed.
        ASSERT_FALSE(frame.empty()) << "no frame kept for " << name;
        // A player never sees a black screen: few pixels are near black in any frame.
        std::size_t dark = 0;
        // Four bytes make one pixel, and a pixel is dark only if red, green and blue are all under
        // 12 of 255.
        for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
            if (frame.rgba[i] < 12 && frame.rgba[i + 1] < 12 && frame.rgba[i + 2] < 12) ++dark;
        }
        // At 1280 by 720 the limit of five percent is 46,080 dark pixels.
        EXPECT_LT(static_cast<double>(dark) / (frame.width * frame.height), 0.05) << name << " is largely black";
        const Play& play = GetParam();
        // World and size are part of the name, as in Harbour_1280x720_menu.png, so the four
        // parameter sets can share one folder.
        const std::string file = out + "/" + play.world + "_" + std::to_string(play.width) + "x" +
                                 std::to_string(play.height) + "_" + name + ".png";
        std::string error;
        EXPECT_TRUE(engine::PngFile::Write(file, frame, error)) << error;
    }

    // The key is down for one whole frame and up for the next, so the game can see both the press
    // and the release. Each call moves the game on by two frames.
    void Press(engine::KeyCode key) {
        input->InjectKey(key, true);
        runtime.Frame();
        input->InjectKey(key, false);
        runtime.Frame();
    }
    bool RunUntil(State wanted, float seconds) {
        // The limit is in game time: 5 seconds at 0.02 a frame is about 250 frames. If the state
        // is already the wanted one, no frame runs.
        for (int i = 0; i < static_cast<int>(seconds / runtime.frameStep()) && state() != wanted; ++i) runtime.Frame();
        return state() == wanted;
    }

    // One frame steering toward `target` with the player's two axes, up to `kmh`.
    void DriveFrame(const glm::vec3& target, float kmh) {
        if (engine::GameObject* c = car()) {
            const glm::vec3 f = c->transform()->forward();
            glm::vec3 to = target - c->transform()->position();
            to.y = 0.0f;
            const glm::vec3 flat = glm::normalize(glm::vec3(f.x, 0.0f, f.z));
            // This is the signed angle from the car's heading to the target, positive to the
            // right. Facing +Z with the target toward +X, the first argument is positive and the
            // dot product is 0, giving +90 degrees.
            const float angle = std::atan2(flat.z * to.x - flat.x * to.z, glm::dot(flat, to));
            // Steering is proportional up to 20 degrees off and full beyond that: 10 degrees gives
            // 0.5, 90 degrees gives 1.
            input->InjectAxis("Horizontal", std::clamp(glm::degrees(angle) / 20.0f, -1.0f, 1.0f));
            const float speed = Kmh();
            // There is a coasting band of 25 km/h above the wanted speed, so the car does not flip
            // between throttle and brake. For 45 it accelerates below 45, rolls freely up to 70
            // and brakes above.
            input->InjectAxis("Vertical", speed < kmh ? 1.0f : (speed > kmh + 25.0f ? -1.0f : 0.0f));
        }
        runtime.Frame();
        ++frames;
        // The frame count carries on from one leg to the next, so the picture rhythm does not
        // restart at a waypoint. With a spacing of 40, frame 120 saves drive_3.
        if (frames % every == 0) Save("drive_" + std::to_string(frames / every));
    }
    // Returns true once the car is within the radius, measured on the ground plane. False means
    // the frames ran out, the car is gone or the run has ended. The test ignores the result, so a
    // missed waypoint just makes the next leg start from wherever the car is.
    bool DriveTo(const glm::vec3& target, float kmh, float radius, int maxFrames) {
        for (int i = 0; i < maxFrames && car() && state() == State::Running; ++i) {
            glm::vec3 d = car()->transform()->position() - target;
            d.y = 0.0f;
            if (glm::length(d) < radius) return true;
            DriveFrame(target, kmh);
        }
        return false;
    }

    // Declared before the runtime and so destroyed after it: the data folder is still there while
    // the game shuts down.
    testsupport::TempFolder folder{"stuntcar-scene-pictures"};
    // On the manual clock every frame is 0.02 seconds of game time however long drawing takes, so
    // 50 frames make one second in all the counts below.
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    engine::RenderSystem* render = nullptr;
    engine::InputSystem* input = nullptr;
    WorldLayout layout;
    std::string out;
    int frames = 0;
    int every = 40;  // driving frames between two pictures
};

TEST_P(GameScenePictures, APlayerSeesEveryScreenOfARun) {
    const Play& play = GetParam();
    runtime.LoadSceneNow(0);
    runtime.RunFrames(3);
    Save("title_before_a_car");
    ASSERT_TRUE(RunUntil(State::TOS, 5.0f));
    runtime.RunFrames(30);
    Save("terms");
    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::MainMenu, 6.0f));
    // The world is drawn at random; load again until it is this test's.
    for (int attempt = 0; attempt < 12 && !InTheWorld(); ++attempt) {
        // The terms were accepted above, so a reload is expected to reach the menu without another
        // key press.
        runtime.LoadSceneNow(0);
        ASSERT_TRUE(RunUntil(State::MainMenu, 6.0f));
    }
    ASSERT_TRUE(InTheWorld()) << "never drew " << play.world;
    runtime.RunFrames(40);
    Save("menu");
    // This starts the run. The two countdown pictures follow about 0.3 and 1.5 seconds after it.
    Press(engine::KeyCode::Return);
    runtime.RunFrames(15);
    Save("countdown_ready");
    runtime.RunFrames(60);
    Save("countdown_late");
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    runtime.RunFrames(2);
    Save("run_start");

    // Over the ramp, then round the loop from its run-up.
    const PieceLayout& ramp = Piece(play.ramp);
    for (const glm::vec3& waypoint : play.toTheRamp) DriveTo(waypoint, 45.0f, 6.0f, 1500);
    DriveTo(Ahead(ramp.position, ramp.yaw, -35.0f), 35.0f, 3.0f, 1500);
    // Pictures come every 0.16 seconds over the ramp instead of every 0.8.
    every = 8;
    DriveTo(Ahead(ramp.position, ramp.yaw, -10.0f), 70.0f, 2.5f, 400);  // lined up on the foot
    // The target lies 30 m beyond the ramp's length, so the car keeps steering straight and
    // holding speed through the jump.
    DriveTo(Ahead(ramp.position, ramp.yaw, ramp.size.z + 30.0f), 75.0f, 3.0f, 400);
    every = 40;
    const PieceLayout& loop = Piece("Loop");
    const float heading = content::world::LoopApproachYaw(loop);
    // The run-up point is 85 m before the loop. The three targets set from it are therefore 115,
    // 95 and finally 5 m before the loop, all on the approach line.
    const glm::vec3 runUp = Ahead(loop.position, heading, -85.0f);
    DriveTo(Ahead(runUp, heading, -30.0f), 45.0f, 5.0f, 2000);
    DriveTo(Ahead(runUp, heading, -10.0f), 30.0f, 4.0f, 600);
    every = 10;
    DriveTo(Ahead(runUp, heading, 80.0f), 85.0f, 3.0f, 600);
    // From here the steering stays centred, since aiming at a point would turn the wheels while
    // the car is upside down. The throttle is held for 110 frames, 2.2 seconds, then reversed for
    // the remaining 0.8.
    for (int i = 0; i < 150 && car(); ++i) {  // straight on round the loop, as a player holds the throttle
        input->InjectAxis("Horizontal", 0.0f);
        input->InjectAxis("Vertical", i < 110 ? 1.0f : -1.0f);
        runtime.Frame();
        if (i % every == 0) Save("loop_" + std::to_string(i / every));
    }
    // Full throttle straight on until something stops the car: the crash.
    every = 15;
    // At most ten seconds of throttle, ended early when the run is over or the car is gone.
    for (int i = 0; i < 500 && state() == State::Running && car(); ++i) {
        input->InjectAxis("Horizontal", 0.0f);
        input->InjectAxis("Vertical", 1.0f);
        runtime.Frame();
        if (i % every == 0) Save("crash_" + std::to_string(i / every));
    }
    // The injected throttle would otherwise stay held through the death and the end screen.
    input->InjectAxis("Vertical", 0.0f);
    if (state() == State::Running) Press(engine::KeyCode::R);  // the crash did not end the run
    // Ten pictures over three seconds take in the stages of the death; the state is checked only
    // afterwards, so the frames are written even if it is not reached.
    for (int i = 0; i < 10; ++i) {
        runtime.RunFrames(15);
        Save("death_" + std::to_string(i));
    }
    ASSERT_TRUE(RunUntil(State::Dead, 2.0f));
    for (int i = 0; i < 8; ++i) {
        runtime.RunFrames(25);
        Save("end_" + std::to_string(i));
    }
}

const std::vector<glm::vec3> kHarbourToRamp{{-55.0f, 0.0f, -5.0f}};
const std::vector<glm::vec3> kCanyonToRamp{{-75.0f, 0.0f, -70.0f}};

// Two worlds in two window sizes. The generator gives names such as Harbour1280x720, made of
// letters and digits only, as the test framework requires, and different for each set.
INSTANTIATE_TEST_SUITE_P(
    Worlds, GameScenePictures,
    ::testing::Values(Play{"Harbour", "JumpRamp", kHarbourToRamp, 1280, 720},
                      Play{"Canyon", "StuntRamp", kCanyonToRamp, 1280, 720},
                      Play{"Harbour", "JumpRamp", kHarbourToRamp, 2340, 1080},
                      Play{"Canyon", "StuntRamp", kCanyonToRamp, 2340, 1080}),
    [](const ::testing::TestParamInfo<Play>& info) {
        return std::string(info.param.world) + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
