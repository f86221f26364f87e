// stuntcar: the game. In a window by default; with --headless it runs without window or
// sound on the manual clock, for tests, bots and benchmarks; --record writes every frame
// to PNG files, also without a display. Every session records its input (the last and
// the best run are kept next to the saves); --replay plays such a log back and
// --autoplay lets the bot play. Exit status: 0 done, 1 a failure (no display, a
// recording that could not be written), 2 a bad command line or an unplayable replay,
// 3 done but nothing saved (the data folder could not be used).

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameRun.h"
#include "engine/core/Application.h"
#include "engine/services/Log.h"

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
    // The terminal shows warnings and errors; a development build shows everything.
    engine::services::Log::SetShowInfo(options.development);
    // A replay plays in a folder of its own (see GameRun).
    if (options.replayFile.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    int status = 0;
    std::unique_ptr<app::GameRun> game = app::GameRun::Start(options, status);
    if (!game) return status;
    return app::RunFrameLoop(std::move(game));
}
