#include "engine/services/JsonLines.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine::services {

namespace {
// Appends the whole buffer; O_APPEND puts each write at the current end even when
// another process appends to the same file.
bool AppendToFile(const std::string& path, const std::string& data, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}
}  // namespace

void JsonLinesFile::SetPath(const std::string& folder, const std::string& fileName) {
    std::lock_guard lock(_mutex);
    _path = folder.empty() ? std::string{} : folder + "/" + fileName;
    _warned = false;
}

std::string JsonLinesFile::Path() const {
    std::lock_guard lock(_mutex);
    return _path;
}

bool JsonLinesFile::Append(const nlohmann::json& record) {
    // Invalid UTF-8 in a text is replaced rather than thrown: a log line is never lost.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    std::lock_guard lock(_mutex);
    if (_path.empty()) return true;
    std::string error;
    const bool ok = AppendToFile(_path, line, error);
    if (!ok && !_warned) {
        _warned = true;
        Log::Warning("cannot write " + _path + ": " + error);
    }
    return ok;
}

}  // namespace engine::services
