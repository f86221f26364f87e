/*
 * Turns the runtime's clocks, the random generator's sequence and the input's state into three
 * text values of a replay header, and puts them back from such a header. The clocks travel as JSON
 * text, while the other two are stored just as their owners give them. Restore goes through Check
 * first, so a missing value or unreadable clocks are refused before any state is set.
 */
#include "app/RunStart.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace app {

namespace {

using nlohmann::json;

constexpr const char* kClocks = "start:clocks";
constexpr const char* kRandom = "start:random";
constexpr const char* kInput = "start:input";

// The key names must match those ClocksFrom reads: a field renamed on one side alone makes at()
// throw there, and Check then refuses the header.
json ClocksOf(const engine::Runtime::TimeState& t) {
    return {{"startReal", t.startReal},     {"lastReal", t.lastReal},
            {"realSinceStart", t.realSinceStart}, {"gameTime", t.gameTime},
            {"fixedTime", t.fixedTime},     {"unscaledTime", t.unscaledTime},
            {"accumulator", t.accumulator}, {"deltaTime", t.deltaTime},
            {"unscaledDeltaTime", t.unscaledDeltaTime}, {"fixedDeltaTime", t.fixedDeltaTime},
            {"timeScale", t.timeScale},     {"maximumDeltaTime", t.maximumDeltaTime},
            {"frameCount", t.frameCount},   {"fixedStepCount", t.fixedStepCount}};
}

// Throws json::exception when a value is missing or of another type.
engine::Runtime::TimeState ClocksFrom(const std::string& text) {
    const json c = json::parse(text);
    engine::Runtime::TimeState t;
    t.startReal = c.at("startReal").get<double>();
    t.lastReal = c.at("lastReal").get<double>();
    t.realSinceStart = c.at("realSinceStart").get<double>();
    t.gameTime = c.at("gameTime").get<double>();
    t.fixedTime = c.at("fixedTime").get<double>();
    t.unscaledTime = c.at("unscaledTime").get<double>();
    t.accumulator = c.at("accumulator").get<double>();
    t.deltaTime = c.at("deltaTime").get<float>();
    t.unscaledDeltaTime = c.at("unscaledDeltaTime").get<float>();
    t.fixedDeltaTime = c.at("fixedDeltaTime").get<float>();
    t.timeScale = c.at("timeScale").get<float>();
    t.maximumDeltaTime = c.at("maximumDeltaTime").get<float>();
    t.frameCount = c.at("frameCount").get<long long>();
    t.fixedStepCount = c.at("fixedStepCount").get<long long>();
    return t;
}

// Null when the key is absent. Otherwise the pointer leads into `header` and holds only as long as
// that map keeps the entry.
const std::string* Value(const std::map<std::string, std::string>& header, const char* key) {
    const auto it = header.find(key);
    return it == header.end() ? nullptr : &it->second;
}

}  // namespace

std::map<std::string, std::string> RunStart::Capture(engine::Runtime& runtime, const engine::InputSystem& input) {
    return {{kClocks, ClocksOf(runtime.time()).dump()}, {kRandom, engine::Random::State()}, {kInput, input.SaveState()}};
}

bool RunStart::Check(const std::map<std::string, std::string>& header, std::string& error) {
    const std::string* clocks = Value(header, kClocks);
    if (!clocks || !Value(header, kRandom) || !Value(header, kInput)) {
        error = "its header lacks the state its run starts from";
        return false;
    }
    try {
        // Parsed only to see whether it throws; the result is dropped. The random and input values
        // are tested for presence alone, since their owners judge the text in Restore.
        ClocksFrom(*clocks);
    } catch (const json::exception& e) {
        error = std::string("its clocks are damaged: ") + e.what();
        return false;
    }
    return true;
}

bool RunStart::Restore(const std::map<std::string, std::string>& header, engine::Runtime& runtime,
                       engine::InputSystem& input, std::string& error) {
    if (!Check(header, error)) return false;
    if (!runtime.manualClock()) {
        error = "a replay needs a runtime on the manual clock";
        return false;
    }
    if (!input.RestoreState(*Value(header, kInput), error)) return false;
    if (!engine::Random::SetState(*Value(header, kRandom))) {
        error = "its random generator's state is damaged";
        return false;
    }
    // Check has already parsed this same text, so it does not throw here.
    runtime.time() = ClocksFrom(*Value(header, kClocks));
    // The clock must stand at the restored lastReal, or the runtime's times and its clock would
    // disagree about when the last frame was.
    runtime.manualClock()->Set(runtime.time().lastReal);
    return true;
}

}  // namespace app
