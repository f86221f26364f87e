/*
 * Closes an owned descriptor at most once and writes whole buffers through it, looping over
 * partial writes.
 */
#include "engine/services/FileDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace engine::services {

FileDescriptor::~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
}

bool FileDescriptor::Close() {
    const int fd = _fd;
    // Cleared even if the close fails, so that the destructor cannot close a number the system may
    // have reused.
    _fd = -1;
    return ::close(fd) == 0;
}

bool FileDescriptor::WriteAll(const std::string& data) const { return WriteAll(data.data(), data.size()); }

bool FileDescriptor::WriteAll(const char* data, std::size_t size) const {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(_fd, data + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        // After 6 of 10 bytes, the next turn writes 4 from offset 6.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace engine::services
