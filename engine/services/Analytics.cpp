/*
 * Keeps recent events, the user id, user properties and settings in one process-wide state, and
 * mirrors what is recorded to a JSON lines file and the debug log. Recording calls change memory
 * under the state's mutex, then release it before they write. Readers take the same mutex and
 * return copies. The dependency check passes a preset status to the callback, on its own thread
 * where threads are built in, and then makes the future ready. Those threads sit in a list with a
 * separate mutex, so joining them does not need the state mutex.
 */
#include "engine/services/Analytics.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/services/CrashReport.h"
#include "engine/services/JsonLines.h"
#include "engine/services/Log.h"
#include "engine/services/SameThreadTasks.h"

namespace engine::services {

namespace {
constexpr double kDefaultSessionTimeout = 1800.0;

struct AnalyticsState {
    std::mutex mutex;
    bool collectionEnabled = true;
    double sessionTimeout = kDefaultSessionTimeout;
    std::string userId;
    std::map<std::string, std::string> userProperties;
    std::deque<Analytics::Event> events;
    DependencyStatus nextStatus = DependencyStatus::Available;
    JsonLinesFile file;

    // Dependency-check threads; finished ones are joined when the next check starts, the
    // rest at exit, so no thread outlives the state it reports to.
    struct Worker {
        std::thread thread;
        // Shared with the running check, which sets it as its last step. Once it reads true the
        // callback has returned, so a join is short.
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex workersMutex;
    std::vector<Worker> workers;

    // Runs before the members are destroyed. Destroying a thread that is still joinable would end
    // the program.
    ~AnalyticsState() { JoinWorkers(); }

    // Takes the list out under the lock and joins outside it. A callback may start another check,
    // which needs workersMutex in AddWorker; joining with that mutex held would then deadlock.
    void JoinWorkers() {
        std::vector<Worker> running;
        {
            std::lock_guard lock(workersMutex);
            running.swap(workers);
        }
        for (Worker& worker : running) worker.thread.join();
    }

    void AddWorker(Worker worker) {
        std::lock_guard lock(workersMutex);
        // The predicate joins as well as selects: a finished thread must be joined before its
        // entry is erased. Running ones are left alone, so starting a check does not wait for
        // earlier callbacks.
        std::erase_if(workers, [](Worker& w) {
            if (!w.finished->load()) return false;
            w.thread.join();
            return true;
        });
        workers.push_back(std::move(worker));
    }
};

AnalyticsState& State() {
    // Built on the first call, which the language makes safe when several threads arrive together.
    static AnalyticsState state;
    return state;
}

double WallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Writes one record to the file and the debug log.
void Write(const nlohmann::json& record, const std::string& logLine) {
    State().file.Append(record);
    Log::Info("analytics: " + logLine);
}
}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, Parameters{}); }

void Analytics::LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue) {
    LogEvent(name, Parameters{{parameterName, parameterValue}});
}

// The other overloads end here. An event dropped for an empty name or disabled collection reaches
// neither memory nor the file.
void Analytics::LogEvent(const std::string& name, const Parameters& parameters) {
    if (name.empty()) {
        Log::Warning("analytics: event without a name ignored");
        return;
    }
    AnalyticsState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (!state.collectionEnabled) return;
        state.events.push_back({name, parameters});
        // Drops the oldest event once the limit is passed: with 1000 held, the next push makes
        // 1001 and the front one goes.
        if (state.events.size() > Analytics::MaxEvents) state.events.pop_front();
    }
    nlohmann::json params = nlohmann::json::object();
    std::string described = name;
    for (const auto& [key, value] : parameters) {
        // A repeated key keeps its last value here, while the log text shows each one: a=1 then
        // a=2 is stored as a=2 but logged as "a=1 a=2".
        params[key] = value;
        described += " " + key + "=" + value;
    }
    // Written after the mutex is released, so file work does not hold up other callers. Two
    // threads logging at once may therefore appear in the file in a different order than in
    // memory.
    Write({{"time", WallClockSeconds()}, {"kind", "event"}, {"name", name}, {"params", params}}, described);
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsState& state = State();
    {
        std::lock_guard lock(state.mutex);
        // Stored even with collection disabled, so UserProperty still returns it; the flag stops
        // just the written record. SetUserId works the same way.
        state.userProperties[name] = value;
        if (!state.collectionEnabled) return;
    }
    Write({{"time", WallClockSeconds()}, {"kind", "user_property"}, {"name", name}, {"value", value}},
           "user property " + name + "=" + value);
}

void Analytics::SetUserId(const std::string& userId) {
    AnalyticsState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.userId = userId;
        if (!state.collectionEnabled) return;
    }
    Write({{"time", WallClockSeconds()}, {"kind", "user_id"}, {"value", userId}}, "user id " + userId);
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    state.collectionEnabled = enabled;
}

void Analytics::SetSessionTimeoutDuration(double seconds) {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    // Zero, negative and NaN values fail the comparison and select the default: 600 is kept, while
    // -5 becomes 1800.
    state.sessionTimeout = seconds > 0.0 ? seconds : kDefaultSessionTimeout;
}

std::shared_future<DependencyStatus> Analytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> callback) {
    AnalyticsState& state = State();
    DependencyStatus status;
    {
        std::lock_guard lock(state.mutex);
        // Copied when the check starts, so a later SetDependencyStatusForTests does not change a
        // check already under way.
        status = state.nextStatus;
    }
    // Held by shared pointer because a promise cannot be copied; this way the lambda keeps it
    // alive after this function returns.
    auto done = std::make_shared<std::promise<DependencyStatus>>();
    std::shared_future<DependencyStatus> result = done->get_future().share();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto check = [status, done, finished, callback = std::move(callback)] {
        if (callback) {
            try {
                callback(status);
            } catch (...) {
                // An exception leaving a thread's function would end the program, and here it
                // would also skip set_value and leave waiters without the status.
                CrashReport::LogException(std::current_exception(), "analytics dependency check callback");
            }
        }
        done->set_value(status);
        finished->store(true);
    };
#if STUNTCAR_THREADS
    // The lambda has its own reference to the flag, so this one can be moved into the list.
    state.AddWorker({std::thread(std::move(check)), std::move(finished)});
#else
    SameThreadTasks::Post(std::move(check));
#endif
    return result;
}

AnalyticsApp* Analytics::DefaultApp() {
    static AnalyticsApp app{"[DEFAULT]"};
    return &app;
}

void Analytics::SetFolder(const std::string& folder) { State().file.SetPath(folder, "analytics.jsonl"); }

std::vector<Analytics::Event> Analytics::Events() {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    return {state.events.begin(), state.events.end()};
}

std::optional<std::string> Analytics::UserProperty(const std::string& name) {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    const auto found = state.userProperties.find(name);
    if (found == state.userProperties.end()) return std::nullopt;
    return found->second;
}

std::string Analytics::UserId() {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.userId;
}

bool Analytics::CollectionEnabled() {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.collectionEnabled;
}

double Analytics::SessionTimeoutSeconds() {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    return state.sessionTimeout;
}

void Analytics::SetDependencyStatusForTests(DependencyStatus status) {
    AnalyticsState& state = State();
    std::lock_guard lock(state.mutex);
    state.nextStatus = status;
}

void Analytics::WaitForDependencyChecks() { State().JoinWorkers(); }

void Analytics::ResetForTests() {
    AnalyticsState& state = State();
    // Joined before the state mutex is taken: a callback still running may call Analytics methods
    // that lock it, and joining with it held would deadlock.
    state.JoinWorkers();
    state.file.SetPath({}, {});
    std::lock_guard lock(state.mutex);
    state.collectionEnabled = true;
    state.sessionTimeout = kDefaultSessionTimeout;
    state.userId.clear();
    state.userProperties.clear();
    state.events.clear();
    state.nextStatus = DependencyStatus::Available;
}

}  // namespace engine::services
