#pragma once
// The debug log: development output on stderr, one line per call. Thread-safe.

#include <string>

namespace engine::services {

class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    // Silences stderr output (tests that provoke many errors); entries still count.
    static void SetQuiet(bool quiet);
};

}  // namespace engine::services
