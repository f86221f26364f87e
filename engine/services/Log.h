#pragma once
// The debug log on stderr, one line per call. Thread-safe. Warnings and errors always
// reach the terminal; info lines only when asked for (a development build), since the
// crash-report and analytics files keep them anyway.

#include <cstddef>
#include <string>

namespace engine::services {

class Log {
public:
    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    // Silences stderr output (tests that provoke many errors); entries still count.
    static void SetQuiet(bool quiet);
    // Info lines on stderr too (off by default).
    static void SetShowInfo(bool show);

    // Lines logged at each level since start-up, quiet or not (tests check that a
    // failure was reported).
    struct Counts {
        std::size_t info = 0;
        std::size_t warning = 0;
        std::size_t error = 0;
    };
    static Counts GetCounts();
    // The most recent line logged at any level (quiet or not), for tests.
    static std::string LastLine();
};

}  // namespace engine::services
