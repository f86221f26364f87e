// The game camera keeps the car inside the screen's safe area (clear of the HUD, the
// call-outs' bands and the phone buttons) in every frame of the bot's runs, in both
// worlds, on a wide, a square-ish and a portrait screen, at every speed the bot reaches;
// only the death sequence (the orbit round the wreck) is left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "app/Session.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/camera/ScreenSafeArea.h"
#include "game/core/GameManager.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// The name becomes part of each generated test's name, where GoogleTest accepts only letters,
// digits and underscores, so a new screen needs a plain name that no other screen has.
struct Screen {
    const char* name;
    int width, height;  // pixels
    engine::RuntimePlatform platform;
};

// The same seed goes to the runtime, to the recorded session and to the bot, so one case is one
// repeatable set of runs.
struct Case {
    Screen screen;
    std::uint32_t seed;
};

class CameraSafeArea : public ::testing::TestWithParam<Case> {};

TEST_P(CameraSafeArea, TheCarStaysInsideItInEveryFrameOfTheBotsRuns) {
    const Case c = GetParam();
    testsupport::TempFolder folder("stuntcar-safe-area");
    engine::Application::SetPlatform(c.screen.platform);
    engine::Application::SetPersistentDataPath(folder.Path());
    Options options;
    options.headless = true;
    const RunSetup setup = RunSetup::For(options);
    // With a manual clock each frame advances the game by the same step, so the runs do not depend
    // on how fast the machine works through them.
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = RunSetup::kFrameStep, .seed = c.seed});
    SceneSelection::RegisterAll();
    std::string error;
    const int scene = SceneSelection::Resolve(runtime, "GameScene", error);
    ASSERT_GE(scene, 0) << error;
    ASSERT_TRUE(setup.Install(runtime, error)) << error;
    // The options are left at their default size; the case's own resolution is set here, before
    // the scene loads and the first frame runs.
    engine::Screen::SetResolution(c.screen.width, c.screen.height, false);
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    auto session = Session::Record(runtime, input, {c.seed, "GameScene", c.screen.platform, false, {}}, folder.Path());
    ASSERT_TRUE(session);
    session->EnableAutopilot(c.seed);
    session->StopAfterRuns(8);  // runs until both worlds have been played, at most eight
    runtime.LoadSceneNow(scene);

    std::set<std::string> worlds;
    int checked = 0;
    float fastest = 0.0f;  // km/h
    // The frame count is only a ceiling: the loop normally ends once two different worlds are in
    // the set, or when the session itself says to stop.
    for (long long frame = 1; frame <= 48000 && worlds.size() < 2; ++frame) {
        if (!session->BeforeFrame()) break;
        runtime.Frame();
        // The answer is kept rather than acted on at once, so that the session's last frame is
        // still checked and its runs still counted before the loop ends.
        const bool more = session->AfterFrame();
        GameManager* manager = GameManager::Instance();
        engine::GameObject* car = manager ? manager->currentPlayerCar() : nullptr;
        engine::Camera* camera = engine::Camera::main();
        // Menus and the countdown are skipped along with the death sequence, and so are frames in
        // which the manager, the car or the camera does not exist.
        if (manager && car && camera && manager->GameState() == GameManager::GameStates::Running) {
            const ViewportArea safe = ScreenSafeArea::Now();
            // Both sides are fractions of the screen, so the product is the share of it left for
            // driving: 0.5 x 0.5 gives 0.25 and passes, 0.4 x 0.4 gives 0.16 and fails.
            ASSERT_GT(safe.size().x * safe.size().y, 0.2f) << "a safe area too small to drive in";
            // Only the car's origin is projected, so the check is about that one point and not the
            // car's whole outline.
            const glm::vec3 p = camera->WorldToViewportPoint(car->transform()->position());
            // A fraction of the screen, not a pixel count: 0.002 of a width of 1920 is 3.84
            // pixels.
            constexpr float kPixel = 0.002f;  // rounding of the UI's rectangles
            // An assertion, not an expectation: the first frame outside ends the test, instead of
            // repeating the message for each frame that follows.
            ASSERT_TRUE(p.x >= safe.min.x - kPixel && p.x <= safe.max.x + kPixel && p.y >= safe.min.y - kPixel &&
                        p.y <= safe.max.y + kPixel)
                << "frame " << frame << ": the car at " << p.x << ", " << p.y << " is outside the safe area "
                << safe.min.x << ".." << safe.max.x << " x " << safe.min.y << ".." << safe.max.y;
            if (const auto* body = car->GetComponent<engine::Rigidbody>()) {
                // From metres per second to km/h: 20 m/s becomes 72.
                fastest = std::max(fastest, glm::length(body->velocity()) * 3.6f);
            }
            ++checked;
        }
        // The tracker's whole list is inserted again each frame; the set drops the repeats, so its
        // size is the number of different worlds.
        for (const RunResult& run : session->tracker().all()) worlds.insert(run.world);
        if (!more) break;
    }
    session->Finish();
    EXPECT_EQ(worlds.size(), 2u) << "both worlds were driven";
    // Without a minimum the test could pass having checked nothing, for example if the bot never
    // got out of the menus.
    EXPECT_GT(checked, 600) << "frames of driving";
    EXPECT_GT(fastest, 60.0f) << "the bot got up to speed";
    std::printf("[ figures  ] %d frames checked, fastest %.0f km/h\n", checked, fastest);
    engine::Application::SetPersistentDataPath({});
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
}

// Pairs each of the four screens with both seeds, eight cases in all. The shapes run from 1080 x
// 2340, about 0.46 wide for each unit of height, to 2340 x 1080, about 2.17.
std::vector<Case> Cases() {
    const Screen screens[] = {{"Wide", 1920, 1080, engine::RuntimePlatform::LinuxPlayer},
                              {"FourThree", 1024, 768, engine::RuntimePlatform::LinuxPlayer},
                              {"PortraitPhone", 1080, 2340, engine::RuntimePlatform::Android},
                              {"WidePhone", 2340, 1080, engine::RuntimePlatform::Android}};
    std::vector<Case> all;
    for (const Screen& screen : screens) {
        for (std::uint32_t seed : {1u, 4u}) all.push_back({screen, seed});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(BotSessions, CameraSafeArea, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Gives names such as WideSeed1 and PortraitPhoneSeed4, so a failure
                             // tells its screen and seed; the default would be a bare index.
                             return std::string(info.param.screen.name) + "Seed" + std::to_string(info.param.seed);
                         });

}  // namespace
}  // namespace app
