#include "engine/services/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace engine::services {

FileDescriptor::~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
}

bool FileDescriptor::Close() {
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0;
}

bool FileDescriptor::WriteAll(const std::string& data) const {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(_fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace engine::services
