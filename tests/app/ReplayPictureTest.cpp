// The HUD of a run as a player sees it in a replay: the bot drives "GameScene" headless
// into its first run, the session keeps its log next to the saves, and that log file is
// played back in a fresh runtime drawn by OpenGL offscreen at 1280 x 720. The played
// frames must repeat the recording exactly (the drawing changes nothing the game
// computes), and the last one, a few seconds after the countdown's GO, is compared with
// the golden picture tests/golden/replay_hud_run.png.
// STUNTCAR_UPDATE_GOLDEN=1 writes the reference instead (scripts/update-golden).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/ReplayFiles.h"
#include "app/ReplayHeader.h"
#include "app/RunSetup.h"
#include "app/SceneSelection.h"
#include "app/Session.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "tests/engine/render/GoldenCompare.h"
#include "tests/support/TempFolder.h"

#ifndef STUNTCAR_GOLDEN_DIR
#error "STUNTCAR_GOLDEN_DIR must name the folder of the reference pictures"
#endif

namespace app {
namespace {

using State = GameManager::GameStates;

constexpr std::uint32_t kSeed = 7;
constexpr float kSecondsIntoRun = 3.0f;  // after GO: the car under way, points and clock running
constexpr long long kFrameLimit = 3600;  // 60 s of game time: the run starts well before
constexpr int kWidth = 1280;             // pixels, the window's size
constexpr int kHeight = 720;

struct FrameTrace {
    int state;
    glm::vec3 car;    // metres; exact floats, so the slightest divergence shows
    int score;        // points
    float playTime;   // seconds on the play clock
    bool operator==(const FrameTrace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FrameTrace& t) {
    return out << "state " << t.state << ", car (" << t.car.x << ", " << t.car.y << ", " << t.car.z << "), score "
               << t.score << ", play time " << t.playTime;
}

FrameTrace Trace() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return {-1, glm::vec3(-1.0f), -1, -1.0f};
    engine::GameObject* car = manager->currentPlayerCar();
    return {static_cast<int>(manager->GameState()), car ? car->transform()->position() : glm::vec3(-1.0f),
            manager->SessionStats.Score, manager->GameTime()};
}

// The scene to play, after registering the executable's scenes.
int GameScene(engine::Runtime& runtime) {
    SceneSelection::RegisterAll();
    std::string error;
    const int scene = SceneSelection::Resolve(runtime, "GameScene", error);
    EXPECT_GE(scene, 0) << error;
    return scene;
}

// The bot plays headless, as `stuntcar --headless --autoplay` does, until it is
// kSecondsIntoRun into its first run; the session then stops and keeps its log.
std::vector<FrameTrace> Record(const std::string& dataFolder) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::Application::SetPersistentDataPath(dataFolder);
    Options options;
    options.headless = true;
    const RunSetup setup = RunSetup::For(options);
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = RunSetup::kFrameStep, .seed = kSeed});
    const int scene = GameScene(runtime);
    std::string error;
    EXPECT_TRUE(setup.Install(runtime, error)) << error;
    // Headless the game sees the window's screen, so the camera's aspect (what the
    // traffic spawner counts as in view) and the HUD's layout are those of the picture.
    EXPECT_EQ(engine::Screen::width(), kWidth);
    EXPECT_EQ(engine::Screen::height(), kHeight);
    const engine::ui::UISystem* ui = engine::ui::UISystem::Current();
    EXPECT_TRUE(ui && ui->screenSize() == engine::Vector2(kWidth, kHeight)) << "the HUD is laid out for 1280 x 720";
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    std::unique_ptr<Session> session =
        Session::Record(runtime, input, {kSeed, "GameScene", engine::RuntimePlatform::LinuxPlayer, false, {}}, dataFolder);
    session->EnableAutopilot(kSeed);
    runtime.LoadSceneNow(scene);
    std::vector<FrameTrace> frames;
    long long lastFrame = kFrameLimit;
    for (long long frame = 1; frame <= lastFrame && session->BeforeFrame(); ++frame) {
        runtime.Frame();
        const bool more = session->AfterFrame();
        frames.push_back(Trace());
        if (!more) break;
        if (lastFrame == kFrameLimit && frames.back().state == static_cast<int>(State::Running)) {
            lastFrame = frame + static_cast<long long>(kSecondsIntoRun / RunSetup::kFrameStep);
        }
    }
    session->Finish();
    EXPECT_EQ(session->keepError(), "");
    engine::Application::SetPersistentDataPath({});
    return frames;
}

struct Playback {
    std::vector<FrameTrace> frames;
    engine::Image picture;  // the last frame drawn
    std::string skipped;    // why nothing could be drawn
};

// Plays the log back the way `stuntcar --replay FILE` does, in a data folder holding
// the saves it carries, but drawn by OpenGL offscreen like `--record`.
Playback Play(const engine::InputLog& log, const ReplaySettings& settings, const std::string& dataFolder) {
    Playback played;
    std::string error;
    EXPECT_TRUE(ReplayHeader::WriteSaves(settings, dataFolder, error)) << error;
    engine::Application::SetPlatform(settings.platform);
    engine::Application::SetDevelopmentBuild(settings.development);
    engine::Application::SetPersistentDataPath(dataFolder);
    RunSetup setup;
    setup.manualClock = true;
    setup.render = engine::RenderBackendKind::OpenGL;
    setup.offscreen = true;
    setup.sdlInput = false;
    setup.audioDevice = false;
    engine::Runtime runtime(
        engine::RuntimeOptions{.manualClock = true, .frameStep = RunSetup::kFrameStep, .seed = settings.seed});
    const int scene = GameScene(runtime);
    if (!setup.Install(runtime, error)) {
        played.skipped = error;
        engine::Application::SetPersistentDataPath({});
        return played;
    }
    engine::RenderSystem* renderer = engine::RenderSystem::Current();
    engine::InputSystem& input = engine::InputSystem::Install(runtime);
    std::unique_ptr<Session> session = Session::Replay(runtime, input, log, error);
    EXPECT_TRUE(session) << error;
    if (!session) return played;
    runtime.LoadSceneNow(scene);
    const long long frames = static_cast<long long>(log.frames.size());
    for (long long frame = 1; session->BeforeFrame(); ++frame) {
        // Only the last frame is read back from the GPU.
        if (frame == frames) renderer->SetKeepLastFrame(true);
        runtime.Frame();
        const bool more = session->AfterFrame();
        played.frames.push_back(Trace());
        if (!more) break;
    }
    session->Finish();
    played.picture = renderer->lastFrame();
    engine::Application::SetPersistentDataPath({});
    return played;
}

TEST(ReplayPicture, TheHudOfARunFromTheKeptLogOfABotSession) {
    testsupport::TempFolder recording("stuntcar-replay-picture-record");
    const std::vector<FrameTrace> original = Record(recording.Path());
    ASSERT_FALSE(original.empty());
    ASSERT_EQ(original.back().state, static_cast<int>(State::Running))
        << "the bot is still in its first run: " << original.back();
    EXPECT_GT(original.back().score, 0) << "points for the seconds survived";

    std::string error;
    auto kept = ReplayHeader::Load(ReplayFiles(recording.Path()).lastRunPath(), error);
    ASSERT_TRUE(kept) << error;
    // The kept log holds the run alone: from the scene load after the terms to where the
    // session stopped.
    ASSERT_LT(kept->first.frames.size(), original.size()) << "the terms' scene is not part of the run";
    const std::size_t offset = original.size() - kept->first.frames.size();

    testsupport::TempFolder replaying("stuntcar-replay-picture-play");
    const Playback played = Play(kept->first, kept->second, replaying.Path());
    if (!played.skipped.empty()) GTEST_SKIP() << "no offscreen OpenGL: " << played.skipped;
    ASSERT_EQ(played.frames.size(), kept->first.frames.size()) << "the replay ends with its log";
    for (std::size_t i = 0; i < played.frames.size(); ++i) {
        ASSERT_EQ(played.frames[i], original[offset + i])
            << "frame " << offset + i + 1 << " drawn by OpenGL left the recording";
    }

    ASSERT_EQ(played.picture.width, kWidth);
    ASSERT_EQ(played.picture.height, kHeight);
    const std::string reference = std::string(STUNTCAR_GOLDEN_DIR) + "/replay_hud_run.png";
    if (std::getenv("STUNTCAR_UPDATE_GOLDEN")) {
        ASSERT_TRUE(engine::PngFile::Write(reference, played.picture, error, 9)) << error;
        return;
    }
    golden::ExpectMatchesReferenceFile("replay_hud_run", played.picture, reference);
}

}  // namespace
}  // namespace app
