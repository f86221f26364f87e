#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {

template <class T> bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string HelpText() {
    return "Usage: stuntcar [options]\n"
           "\n"
           "  --headless            run without window or sound, on the manual clock\n"
           "  --frames N            stop after N frames\n"
           "  --record DIR          render every frame offscreen to DIR/frame_NNNNN.png,\n"
           "                        stepping the clock 1/60 s per frame\n"
           "  --tour DIR            run the capture tour offscreen: its pictures of the\n"
           "                        game world go to DIR, then the program ends\n"
           "  --scene NAME          scene to load: GameScene (the game, the default)\n"
           "  --platform NAME       desktop, android or ios (phone controls and adverts)\n"
           "  --data-dir DIR        folder for saves and logs (default: per user)\n"
           "  --seed N              seed of the random generator (default 1)\n"
           "  --development         development build: extra debug output on phones\n"
           "  --autoplay            the bot plays: menus, driving, death and round again\n"
           "  --runs N              stop after N finished runs (with the bot or a player)\n"
           "  --fixed-step          every frame advances the clock 1/60 s, in the window\n"
           "                        too: the same runs as headless for the same seed\n"
           "  --replay FILE         play back an input log (lastrun.replay, bestrun.replay\n"
           "                        in the data folder); --headless prints its results\n"
           "  --help                show this text\n"
           "\n"
           "Exit status: 0 done, 1 failed (no display, frames not recorded), 2 bad command\n"
           "line or unplayable replay, 3 done but nothing saved (the data folder could not\n"
           "be used).\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    auto value = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
        if (i + 1 >= arguments.size()) {
            result.error = flag + " needs a value";
            return std::nullopt;
        }
        return arguments[++i];
    };
    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--development") {
            o.development = true;
        } else if (a == "--frames") {
            auto v = value(i, a);
            long long n = 0;
            if (v && (!ParseNumber(*v, n) || n < 0)) result.error = "--frames needs a whole number of frames, not '" + *v + "'";
            if (v && result.error.empty()) o.frames = n;
        } else if (a == "--record") {
            if (auto v = value(i, a)) o.recordDir = *v;
        } else if (a == "--tour") {
            auto v = value(i, a);
            if (v && v->empty()) result.error = "--tour needs a folder for the pictures";
            if (v && result.error.empty()) o.tourDir = *v;
        } else if (a == "--scene") {
            auto v = value(i, a);
            if (v && v->empty()) result.error = "--scene needs the name of a scene";
            if (v && result.error.empty()) o.scene = *v;
        } else if (a == "--data-dir") {
            auto v = value(i, a);
            // An empty value would quietly mean the default folder: refuse it like --scene "".
            if (v && v->empty()) result.error = "--data-dir needs the path of a folder";
            if (v && result.error.empty()) o.dataDir = *v;
        } else if (a == "--seed") {
            auto v = value(i, a);
            std::uint32_t n = 0;
            if (v && !ParseNumber(*v, n)) result.error = "--seed needs a whole number, not '" + *v + "'";
            if (v && result.error.empty()) o.seed = n;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--runs") {
            auto v = value(i, a);
            long long n = 0;
            if (v && (!ParseNumber(*v, n) || n < 1)) result.error = "--runs needs a whole number of runs from 1, not '" + *v + "'";
            if (v && result.error.empty()) o.runs = n;
        } else if (a == "--replay") {
            auto v = value(i, a);
            if (v && v->empty()) result.error = "--replay needs the path of an input log";
            if (v && result.error.empty()) o.replayFile = *v;
        } else if (a == "--platform") {
            auto v = value(i, a);
            if (!v) break;
            if (*v == "desktop") {
                o.platform = engine::RuntimePlatform::LinuxPlayer;
            } else if (*v == "android") {
                o.platform = engine::RuntimePlatform::Android;
            } else if (*v == "ios") {
                o.platform = engine::RuntimePlatform::IPhonePlayer;
            } else {
                result.error = "--platform must be desktop, android or ios, not '" + *v + "'";
            }
        } else {
            result.error = "unknown option '" + a + "' (see --help)";
        }
    }
    if (result.error.empty() && o.autoplay && !o.replayFile.empty()) {
        result.error = "--autoplay and --replay cannot be combined: a replay plays back its own input";
    }
    return result;
}

}  // namespace app
