/*
 * Turns exceptions and plain lines into entries that go to a JSON lines file, optionally to the
 * debug log, and into a bounded list in memory. The public logging calls all build an entry and
 * pass it to Record, which writes first and then locks the list. Entries returns a copy taken
 * under that lock.
 */
#include "engine/services/CrashReport.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/services/JsonLines.h"
#include "engine/services/Log.h"

namespace engine::services {

namespace {
std::mutex g_mutex;
std::deque<CrashReport::Entry> g_entries;
JsonLinesFile g_file;

double WallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// With echo false the debug log is skipped, but the file and the list still get the entry.
void Record(CrashReport::Entry entry, bool echo = true) {
    nlohmann::json line = {{"time", WallClockSeconds()},
                           {"kind", entry.isException ? "non-fatal" : "log"},
                           {"text", entry.text}};
    if (entry.isException) line["where"] = entry.where;
    g_file.Append(line);
    if (echo && entry.isException) {
        Log::Error("non-fatal exception" + (entry.where.empty() ? "" : " in " + entry.where) + ": " +
                   entry.text);
    } else if (echo) {
        Log::Info("crash-report: " + entry.text);
    }
    std::lock_guard lock(g_mutex);
    // Moved last, because the JSON line and the log text above read the entry.
    g_entries.push_back(std::move(entry));
    if (g_entries.size() > CrashReport::MaxEntries) g_entries.pop_front();
}
}  // namespace

void CrashReport::LogException(const std::exception& error, const std::string& where) {
    Record({true, error.what(), where});
}

void CrashReport::LogExceptionQuietly(const std::exception& error, const std::string& where) {
    Record({true, error.what(), where}, false);
}

void CrashReport::LogException(std::exception_ptr error, const std::string& where) {
    // Rethrowing a null pointer is undefined, so it is ignored and leaves no entry.
    if (!error) return;
    try {
        // Rethrowing is how the type behind the pointer is found: a std::exception gives its
        // message, while something like a thrown int is recorded as "unknown exception".
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Record({true, e.what(), where});
    } catch (...) {
        Record({true, "unknown exception", where});
    }
}

void CrashReport::Log(const std::string& line) { Record({false, line, {}}); }

void CrashReport::SetFolder(const std::string& folder) { g_file.SetPath(folder, "crash-report.jsonl"); }

std::vector<CrashReport::Entry> CrashReport::Entries() {
    std::lock_guard lock(g_mutex);
    return {g_entries.begin(), g_entries.end()};
}

void CrashReport::ClearForTests() {
    std::lock_guard lock(g_mutex);
    // Empties just the list in memory; the file and its folder stay as they are.
    g_entries.clear();
}

}  // namespace engine::services
