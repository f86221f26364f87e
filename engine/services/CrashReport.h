#pragma once
// The crash-report log: non-fatal exceptions and plain lines, written as JSON lines to
// "crash-report.jsonl" in the persistent data folder (rotated to "crash-report.jsonl.1"
// when it grows past a size) and echoed to the debug log.
// Safe to call from any thread.

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace engine::services {

class CrashReport {
public:
    // Records a caught exception as non-fatal. `where` says which callback it came from.
    static void LogException(const std::exception& error, const std::string& where = {});
    // The same, recorded but not echoed to the debug log: for failures said there once
    // for many (a full disk fails every save).
    static void LogExceptionQuietly(const std::exception& error, const std::string& where);
    static void LogException(std::exception_ptr error, const std::string& where = {});
    // Records a plain line in the crash-report log.
    static void Log(const std::string& line);

    // Folder the log file goes to; empty keeps the log in memory and stderr only.
    static void SetFolder(const std::string& folder);

    // Entries kept in memory: the most recent ones (a failing callback can report every
    // frame for hours). The file is rotated at JsonLinesFile::DefaultMaxBytes.
    static constexpr std::size_t MaxEntries = 1000;

    // The most recent entries (at most MaxEntries) recorded since start-up or the last
    // ClearForTests, oldest first, for tests and tools.
    struct Entry {
        bool isException = false;
        std::string text;   // exception message or log line
        std::string where;  // exceptions only
    };
    static std::vector<Entry> Entries();
    static void ClearForTests();
};

}  // namespace engine::services
