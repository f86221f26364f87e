// stuntcar: the game. With --headless it runs without window or sound on the manual
// clock, for tests, bots and benchmarks.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/scenes/GameScene.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/DataFolder.h"
#include "game/core/GameManager.h"

namespace {

int RunHeadless(const app::Options& options) {
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f, .seed = options.seed});
    content::RegisterScenes();
    runtime.LoadSceneNow(0);
    long long frames = 0;
    const long long limit = options.frames.value_or(-1);
    while ((limit < 0 || frames < limit) && !engine::Application::isQuitRequested()) {
        runtime.Frame();
        ++frames;
    }
    GameManager* manager = GameManager::Instance();
    std::printf("frames: %lld\n", frames);
    std::printf("state: %s\n", manager ? GameManager::ToString(manager->GameState()) : "no game manager");
    std::printf("game time: %.3f s\n", static_cast<double>(engine::Time::time()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stuntcar: %s\n", parsed.error.c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    engine::Application::SetPlatform(options.platform);
    engine::Application::SetDevelopmentBuild(options.development);
    engine::Application::SetPersistentDataPath(options.dataDir);

    if (options.headless) return RunHeadless(options);
    std::fprintf(stderr, "stuntcar: the window build is not available in this build; run with --headless\n");
    return 1;
}
