#pragma once
// The analytics SDK stand-in: events by name with optional string parameters, user
// properties, the user id, collection on/off and the session time-out, with the SDK's
// asynchronous start-up check. Recorded events go as JSON lines to "analytics.jsonl" in
// the folder given to SetFolder (rotated to "analytics.jsonl.1" when it grows past a
// size), and to the debug log; with collection disabled nothing is recorded.
// Thread-safe.

#include <cstddef>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

// Result of the SDK's start-up check; only Available lets the game use analytics.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

const char* ToString(DependencyStatus status);

// The SDK's application handle; the game only keeps it.
struct AnalyticsApp {
    std::string name;  // "[DEFAULT]" for the default app
};

class Analytics {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // The SDK's standard event and user-property names.
    static constexpr const char* EventAppOpen = "app_open";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelEnd = "level_end";
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name, const Parameters& parameters);

    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& userId);
    // On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    // Seconds of inactivity that end a session; 1800 by default.
    static void SetSessionTimeoutDuration(double seconds);

    // Runs the start-up check on a worker thread and calls `callback` there with the
    // result (Available unless SetDependencyStatusForTests said otherwise). The future
    // becomes ready after the callback has returned. An exception from the callback goes
    // to the crash-report log.
    static std::shared_future<DependencyStatus> CheckAndFixDependenciesAsync(
        std::function<void(DependencyStatus)> callback);
    static AnalyticsApp* DefaultApp();

    // Folder for "analytics.jsonl"; empty (the default) keeps events in memory only.
    static void SetFolder(const std::string& folder);

    // Events kept in memory: the most recent ones.
    static constexpr std::size_t MaxEvents = 1000;

    // What the SDK holds (the most recent MaxEvents events, oldest first), for tests and
    // tools.
    struct Event {
        std::string name;
        Parameters parameters;
    };
    static std::vector<Event> Events();
    static std::optional<std::string> UserProperty(const std::string& name);
    static std::string UserId();
    static bool CollectionEnabled();
    static double SessionTimeoutSeconds();

    // Test hooks: the status the next checks report; waiting for running checks; back to
    // the start-up state (collection on, nothing recorded, no folder, status Available).
    static void SetDependencyStatusForTests(DependencyStatus status);
    static void WaitForDependencyChecks();
    static void ResetForTests();
};

}  // namespace engine::services
