/*
 * Every log call ends in one Write, which under a single mutex counts the line at its level, keeps
 * it as the latest line and then prints it to stderr unless told not to.
 */
#include "engine/services/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::services {

namespace {
std::mutex g_logMutex;
std::atomic<bool> g_quiet{false};
std::atomic<bool> g_showInfo{false};
Log::Counts g_counts;
std::string g_lastLine;

// `counter` is a pointer to member, so each level passes the field of Counts it adds to.
void Write(const char* level, std::size_t Log::Counts::*counter, const std::string& line, bool shown = true) {
    std::lock_guard lock(g_logMutex);
    ++(g_counts.*counter);
    g_lastLine = line;
    // Placed after the bookkeeping, so tests that silence the output can still check what was
    // logged.
    if (g_quiet || !shown) return;
    // One fprintf per line so lines from different threads never interleave.
    std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}
}  // namespace

void Log::Info(const std::string& line) { Write("info", &Counts::info, line, g_showInfo); }
void Log::Warning(const std::string& line) { Write("warning", &Counts::warning, line); }
void Log::Error(const std::string& line) { Write("error", &Counts::error, line); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
void Log::SetShowInfo(bool show) { g_showInfo = show; }

Log::Counts Log::GetCounts() {
    std::lock_guard lock(g_logMutex);
    return g_counts;
}

std::string Log::LastLine() {
    std::lock_guard lock(g_logMutex);
    return g_lastLine;
}

}  // namespace engine::services
