#pragma once
// Appends one JSON object per line to a file; the shared writer of the crash-report
// and analytics logs. A line goes out in one append (normally a single write call), so a
// crash leaves at most the last line incomplete.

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

private:
    mutable std::mutex _mutex;
    std::string _path;
    bool _warned = false;
};

}  // namespace engine::services
