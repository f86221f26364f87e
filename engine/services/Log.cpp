#include "engine/services/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine::services {

namespace {
std::mutex g_logMutex;
std::atomic<bool> g_quiet{false};

void Write(const char* level, const std::string& line) {
    if (g_quiet) return;
    std::lock_guard lock(g_logMutex);
    std::fprintf(stderr, "[%s] %s\n", level, line.c_str());
}
}  // namespace

void Log::Info(const std::string& line) { Write("info", line); }
void Log::Warning(const std::string& line) { Write("warning", line); }
void Log::Error(const std::string& line) { Write("error", line); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace engine::services
