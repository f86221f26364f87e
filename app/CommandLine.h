#pragma once
// The flags of the stuntcar executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"

namespace app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;     // stop after this many frames
    std::string recordDir;               // write every frame as PNG here
    std::string tourDir;                 // run the capture tour, its pictures go here
    std::string scene;                   // scene to load by name; empty: the mode's own
    engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer;
    std::string dataDir;                 // persistent data folder override
    std::uint32_t seed = 1;
    bool development = false;
    std::string replayFile;              // play this input log back instead of live input
    bool autoplay = false;               // the bot drives
    std::optional<long long> runs;       // stop after this many finished runs
    int width = 1280;                    // --size: the window's (or picture's) width, pixels
    int height = 720;                    // --size: its height, pixels
    bool fixedStep = false;              // the manual clock (1/60 s a frame) in the window too
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is valid
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
// "1280x720" into a width and height, pixels, each from 16 to 16384; false otherwise.
bool ParseSize(const std::string& text, int& width, int& height);
std::string HelpText();

}  // namespace app
