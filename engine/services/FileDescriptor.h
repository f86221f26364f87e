#pragma once
// An open POSIX file descriptor that is closed on every way out, with the whole-buffer
// write both the saves and the logs need. Used inside the services' sources only.

#include <cstddef>
#include <string>

namespace engine::services {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return _fd; }
    // Closes now and reports the result (a failed close can mean lost data).
    bool Close();
    // Writes all of `data`, going on after interruptions. False with errno set when it
    // could not (EIO when the system wrote nothing).
    bool WriteAll(const std::string& data) const;
    bool WriteAll(const char* data, std::size_t size) const;

private:
    int _fd;
};

}  // namespace engine::services
