#include "engine/services/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/services/Log.h"

namespace engine::services {

namespace {
std::atomic<unsigned> g_tempCounter{0};

std::string Reason() { return std::strerror(errno); }

// Closes a descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now and reports the result (a failed close can mean lost data).
    bool Close() {
        const int fd = _fd;
        _fd = -1;
        return ::close(fd) == 0;
    }

private:
    int _fd;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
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

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}
}  // namespace

std::optional<std::string> FileIO::ReadWholeFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = "cannot read " + path + ": " + why;
        return std::nullopt;
    };
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return fail(Reason());
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return fail(Reason());
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");

    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Reason());
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void FileIO::WriteFileAtomically(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, [&text](const Sink& sink, std::string&) { return sink(text.data(), text.size()); });
}

void FileIO::WriteFileAtomically(const std::string& path,
                                 const std::function<bool(const Sink& sink, std::string& why)>& produce) {
    if (path.empty()) throw WriteError("cannot save: no file name given");
    const std::string folder = FolderOf(path);
    const std::string temp =
        path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));
    auto fail = [&](const std::string& why) {
        throw WriteError("cannot save " + path + ": " + why);
    };

    // Keep the permission bits of the file being replaced.
    // A new file gets 0644 less the umask.
    mode_t mode = 0644;
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing) mode = old.st_mode & 07777;

    {
        FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (fd.Get() < 0) fail("cannot create a temporary file in " + folder + ": " + Reason());
        // From here on every failure removes the temporary file before reporting.
        auto failAndRemove = [&](const std::string& why) {
            const std::string full = why + ": " + Reason();
            ::unlink(temp.c_str());
            fail(full);
        };
        if (replacing && ::fchmod(fd.Get(), mode) != 0) failAndRemove("cannot set permissions");
        bool written = true;
        const Sink sink = [&](const char* data, std::size_t size) {
            written = written && WriteAll(fd.Get(), data, size);
            return written;
        };
        std::string why;
        const bool produced = produce(sink, why);
        if (!written) failAndRemove("write failed");
        if (!produced) {
            ::unlink(temp.c_str());
            fail(why.empty() ? "the contents could not be made" : why);
        }
        if (::fsync(fd.Get()) != 0) failAndRemove("flush to disk failed");
        if (!fd.Close()) failAndRemove("close failed");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const std::string why = Reason();
        ::unlink(temp.c_str());
        fail("cannot replace the old file: " + why);
    }
    // Make the rename itself durable. The new file is already in place, so a failure
    // here is only worth a warning.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0) {
        Log::Warning("saved " + path + " but could not flush its folder: " + Reason());
    }
}

bool FileIO::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace engine::services
