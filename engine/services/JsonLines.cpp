#include "engine/services/JsonLines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/services/FileDescriptor.h"
#include "engine/services/Log.h"
#include "engine/services/StorageSync.h"

namespace engine::services {

namespace {
// Opens the log for appending: O_APPEND puts each write at the current end even when
// another process appends to the same file. Not following a link, and not waiting for a
// reader of a named pipe; anything but a regular file is refused.
int OpenForAppend(const std::string& path, struct stat& info, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        if (errno == ELOOP) {
            error = "it is a symbolic link, which is not followed";
        } else if (errno == ENXIO) {
            error = "not a regular file (a named pipe or device)";  // one without a reader
        } else {
            error = std::strerror(errno);
        }
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Appends `line`, first rotating the file when the line would take it past `maxBytes`.
bool AppendToFile(const std::string& path, const std::string& previous, const std::string& line,
                  std::size_t maxBytes, std::string& error) {
    struct stat info {};
    FileDescriptor fd(OpenForAppend(path, info, error));
    if (fd.Get() < 0) return false;
    const auto size = static_cast<unsigned long long>(info.st_size);
    if (size > 0 && size + line.size() > maxBytes) {
        fd.Close();
        if (::rename(path.c_str(), previous.c_str()) != 0) {
            error = "cannot rotate it to " + previous + ": " + std::strerror(errno);
            return false;  // writing on would let it grow without limit
        }
        // Into the fresh file, whatever its size by now: it was just begun.
        return AppendToFile(path, previous, line, std::numeric_limits<std::size_t>::max(), error);
    }
    if (!fd.WriteAll(line)) {
        error = std::strerror(errno);
        return false;
    }
    if (!fd.Close()) {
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

std::string JsonLinesFile::PreviousPath() const {
    std::lock_guard lock(_mutex);
    return _path.empty() ? std::string{} : _path + ".1";
}

void JsonLinesFile::SetMaxBytes(std::size_t bytes) {
    std::lock_guard lock(_mutex);
    _maxBytes = bytes;
}

bool JsonLinesFile::Append(const nlohmann::json& record) {
    // Invalid UTF-8 in a text is replaced rather than thrown: a log line is never lost.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    std::lock_guard lock(_mutex);
    if (_path.empty()) return true;
    std::string error;
    const bool ok = AppendToFile(_path, _path + ".1", line, _maxBytes, error);
    if (!ok && !_warned) {
        _warned = true;
        Log::Warning("cannot write " + _path + ": " + error);
    }
    if (ok) StorageSync::Changed();
    return ok;
}

}  // namespace engine::services
