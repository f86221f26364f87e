#pragma once
// Appends one JSON object per line to a file; the shared writer of the crash-report
// and analytics logs. A line goes out in one append (normally a single write call), so a
// crash leaves at most the last line incomplete. When a line would take the file past
// its size limit the file is first renamed to "NAME.1" (replacing the previous one), so
// a log never holds more than about twice the limit on disk. Only a regular file is
// written: a link at the file's name is not followed, and a named pipe or device is
// refused without blocking, so a log line never holds up the game or its exit.

#include <cstddef>
#include <mutex>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::services {

class JsonLinesFile {
public:
    // An empty folder disables writing.
    void SetPath(const std::string& folder, const std::string& fileName);
    // Returns false (and says why on the debug log once) when the file cannot be written.
    bool Append(const nlohmann::json& record);
    // The file written to; empty while writing is disabled.
    std::string Path() const;
    // Where the file goes when it is rotated: Path() followed by ".1".
    std::string PreviousPath() const;

    // The size beyond which the file is rotated (bytes).
    static constexpr std::size_t DefaultMaxBytes = 1024 * 1024;
    void SetMaxBytes(std::size_t bytes);

private:
    mutable std::mutex _mutex;
    std::string _path;
    std::size_t _maxBytes = DefaultMaxBytes;  // bytes
    bool _warned = false;
};

}  // namespace engine::services
