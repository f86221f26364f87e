/*
 * Turns the program's arguments into an Options value or a single error message. ParseCommandLine
 * walks the arguments once, left to right, and hands numbers to Number and picture sizes to
 * ParseSize, which check the range before anything is stored. The first problem ends the walk, so
 * callers must look at the error before using the options. Nothing is printed or started here.
 */
#include "app/CommandLine.h"

#include <limits>

#include "engine/services/BoundedNumber.h"

namespace app {

namespace {

// The flag's value as a whole number from `min` to `max`.
std::optional<long long> Number(const std::string& text, long long min,
                                long long max = std::numeric_limits<long long>::max()) {
    // The parser's reason is dropped: callers see only an empty result and word their own message,
    // which names the flag and the rejected text.
    std::string why;
    return engine::services::BoundedNumber::ParseInteger(text, min, max, why);
}

}  // namespace

// Writes width and height only once both halves are valid, so a refused text leaves the caller's
// values as they were. "1280x720" splits at index 4 into "1280" and "720"; "8x720" fails because 8
// is below kMin.
bool ParseSize(const std::string& text, int& width, int& height) {
    constexpr int kMin = 16, kMax = 16384;
    const std::size_t x = text.find('x');
    // This must come before the split: npos + 1 wraps to 0, so a text with no 'x' would be read
    // whole as both width and height.
    if (x == std::string::npos) return false;
    const auto w = Number(text.substr(0, x), kMin, kMax);
    const auto h = Number(text.substr(x + 1), kMin, kMax);
    if (!w || !h) return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// The defaults, ranges and exit statuses are spelled out by hand in this text, so a change to
// Options or to the status codes has to be repeated here.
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
           "  --size WxH            size of the window, the recorded frames and the tour's\n"
           "                        pictures, pixels (default 1280x720)\n"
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

// A flag given twice keeps its last value, since each one simply overwrites its field. An empty
// argument list is valid and yields the defaults of Options.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    // Steps the caller's index onto the value, so the loop's own increment then moves past it. The
    // value is taken as it stands, even if it begins with dashes. When the arguments run out it
    // sets the error and returns nothing, which ends the loop.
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
            // Three outcomes: no value at all (the error is already set by the lambda), a value
            // that is no valid number (v without n, reported next), or a number to store. Zero is
            // allowed and means that no frame is run.
            const auto n = v ? Number(*v, 0) : std::nullopt;
            if (v && !n) result.error = "--frames needs a whole number of frames, not '" + *v + "'";
            if (n) o.frames = *n;
        } else if (a == "--record") {
            if (auto v = value(i, a)) o.recordDir = *v;
        } else if (a == "--tour") {
            auto v = value(i, a);
            // An empty folder name must be refused, because an empty tourDir is how the rest of
            // the program recognises that no tour was asked for.
            if (v && v->empty()) result.error = "--tour needs a folder for the pictures";
            if (v && result.error.empty()) o.tourDir = *v;
        } else if (a == "--scene") {
            auto v = value(i, a);
            if (v && v->empty()) result.error = "--scene needs the name of a scene";
            if (v && result.error.empty()) o.scene = *v;
        } else if (a == "--size") {
            auto v = value(i, a);
            if (v && !ParseSize(*v, o.width, o.height)) {
                result.error = "--size needs WIDTHxHEIGHT in pixels from 16 to 16384, such as 1280x720, not '" + *v + "'";
            }
        } else if (a == "--data-dir") {
            auto v = value(i, a);
            // An empty value would quietly mean the default folder: refuse it like --scene "".
            if (v && v->empty()) result.error = "--data-dir needs the path of a folder";
            if (v && result.error.empty()) o.dataDir = *v;
        } else if (a == "--seed") {
            auto v = value(i, a);
            // The upper limit is what makes the narrowing cast below lossless: 4294967295 still
            // fits in 32 bits, and 4294967296 is refused.
            const auto n = v ? Number(*v, 0, std::numeric_limits<std::uint32_t>::max()) : std::nullopt;
            if (v && !n) result.error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
            if (n) o.seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--fixed-step") {
            o.fixedStep = true;
        } else if (a == "--runs") {
            auto v = value(i, a);
            // Starts from 1, unlike --frames, so a limit of zero runs is an error.
            const auto n = v ? Number(*v, 1) : std::nullopt;
            if (v && !n) result.error = "--runs needs a whole number of runs from 1, not '" + *v + "'";
            if (n) o.runs = *n;
        } else if (a == "--replay") {
            auto v = value(i, a);
            if (v && v->empty()) result.error = "--replay needs the path of an input log";
            if (v && result.error.empty()) o.replayFile = *v;
        } else if (a == "--platform") {
            auto v = value(i, a);
            // Leaves the argument loop altogether; the missing value has already set the error
            // that would end it.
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
    // Checked after the loop because the two flags may come in either order. An earlier error is
    // kept rather than replaced by this one.
    if (result.error.empty() && o.autoplay && !o.replayFile.empty()) {
        result.error = "--autoplay and --replay cannot be combined: a replay plays back its own input";
    }
    return result;
}

}  // namespace app
