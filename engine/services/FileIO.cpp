#include "engine/services/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <set>

#include "engine/services/BoundedNumber.h"
#include "engine/services/FileDescriptor.h"
#include "engine/services/Log.h"
#include "engine/services/StorageSync.h"

namespace engine::services {

namespace {
std::atomic<unsigned> g_tempCounter{0};

// The names of the temporary files this process is writing now, which a clean-up must
// leave alone (a name holds the process id and a counter, so it is unique to us).
std::mutex g_writingMutex;
std::set<std::string> g_writing;

// A temporary file older than this is stale whoever wrote it (seconds): a save takes
// milliseconds.
constexpr std::time_t kStaleTemporaryAge = 3600;
constexpr const char* kTemporaryMarker = ".tmp-";

std::string Reason() { return std::strerror(errno); }

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Registers a temporary file as being written for as long as it lives.
class WritingTemporary {
public:
    explicit WritingTemporary(const std::string& path) : _name(std::filesystem::path(path).filename()) {
        std::lock_guard lock(g_writingMutex);
        g_writing.insert(_name);
    }
    ~WritingTemporary() {
        std::lock_guard lock(g_writingMutex);
        g_writing.erase(_name);
    }
    WritingTemporary(const WritingTemporary&) = delete;
    WritingTemporary& operator=(const WritingTemporary&) = delete;

private:
    std::string _name;
};

// The writer's process id when `name` is a temporary file of our naming
// ("NAME.tmp-PID-N", digits only after the marker).
std::optional<pid_t> TemporaryWriter(const std::string& name) {
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string::npos || marker == 0) return std::nullopt;
    const std::string_view numbers = std::string_view(name).substr(marker + std::strlen(kTemporaryMarker));
    const std::size_t dash = numbers.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::string why;
    const auto pid = BoundedNumber::ParseInteger(numbers.substr(0, dash), 1, std::numeric_limits<pid_t>::max(), why);
    const auto counter =
        BoundedNumber::ParseInteger(numbers.substr(dash + 1), 0, std::numeric_limits<long long>::max(), why);
    if (!pid || !counter) return std::nullopt;
    return static_cast<pid_t>(*pid);
}
}  // namespace

bool FileIO::ProcessIsGone(int pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

FileIO::FileKind FileIO::KindOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // No entry, or a missing folder on the way: nothing is there. Anything else (no
        // permission to look) is something that cannot be read.
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Inaccessible;
    }
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    if (S_ISLNK(info.st_mode)) return FileKind::Link;
    return FileKind::Other;
}

namespace {

// Reads `path` safely (see ReadWholeFile) into a string, `maxBytes` at most; with
// `firstLine` it stops at the first newline and returns the text before it.
std::optional<std::string> ReadSafely(const std::string& path, std::string* error, std::size_t maxBytes, bool firstLine) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = "cannot read " + path + ": " + why;
        return std::nullopt;
    };
    // Non-blocking, so a named pipe in the file's place cannot hold the game up; not
    // following a link, so a save linked to another file is not read through it.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ELOOP) return fail("it is a symbolic link, which is not followed");
        return fail(Reason());
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return fail(Reason());
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    const auto tooLarge = [&] {
        return fail((firstLine ? "its first line is longer than " : "larger than ") + std::to_string(maxBytes) + " bytes");
    };
    if (!firstLine && static_cast<unsigned long long>(info.st_size) > maxBytes) return tooLarge();

    std::string text;
    if (!firstLine) text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(Reason());
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (firstLine) {
            const std::size_t end = text.find('\n', text.size() - static_cast<std::size_t>(n));
            if (end != std::string::npos && end <= maxBytes) return text.substr(0, end);
        }
        if (text.size() > maxBytes) return tooLarge();  // it grew while being read
    }
    if (firstLine) return fail("its first line is unfinished");
    return text;
}

}  // namespace

std::optional<std::string> FileIO::ReadWholeFile(const std::string& path, std::string* error, std::size_t maxBytes) {
    return ReadSafely(path, error, maxBytes, false);
}

std::optional<std::string> FileIO::ReadFirstLine(const std::string& path, std::string* error, std::size_t maxBytes) {
    return ReadSafely(path, error, maxBytes, true);
}

void FileIO::WriteFileAtomically(const std::string& path, const std::string& text) {
    WriteFileAtomically(path, [&text](const Sink& sink, std::string&) { return sink(text.data(), text.size()); });
}

void FileIO::WriteFileAtomically(const std::string& path,
                                 const std::function<bool(const Sink& sink, std::string& why)>& produce) {
    if (path.empty()) throw WriteError("cannot save: no file name given");
    const std::string folder = FolderOf(path);
    const std::string temp =
        path + kTemporaryMarker + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));
    auto fail = [&](const std::string& why) {
        throw WriteError("cannot save " + path + ": " + why);
    };

    // Keep the permission bits of the file being replaced, plus read and write for its
    // owner. A new file gets 0644 less the umask.
    mode_t mode = 0644;
    struct stat old {};
    const bool replacing = ::lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (replacing) mode = (old.st_mode & 07777) | S_IRUSR | S_IWUSR;

    const WritingTemporary writing(temp);  // until it is renamed or removed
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
            written = written && fd.WriteAll(data, size);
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
    StorageSync::Changed();
}

int FileIO::RemoveStaleTemporaryFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::optional<pid_t> writer = TemporaryWriter(name);
        if (!writer) continue;
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        bool stale = now - info.st_mtime > kStaleTemporaryAge;
        if (*writer == ::getpid()) {
            std::lock_guard lock(g_writingMutex);
            stale = stale || g_writing.count(name) == 0;
        } else {
            stale = stale || ProcessIsGone(*writer);
        }
        if (stale && ::unlink(path.c_str()) == 0) {
            ++removed;
            Log::Info("removed " + path + ", left by a save that did not finish");
        }
    }
    ::closedir(dir);
    return removed;
}

bool FileIO::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace engine::services
