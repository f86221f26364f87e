/*
 * Keeps a scene's input frames in a temporary file, with a running count and checksum of the lines
 * written. Append adds at the end, Clear starts the file over for the next scene, and CopyTo reads
 * it all back and returns to the end so that appending can go on. The file goes away with the
 * object.
 */
#include "app/SessionJournal.h"

#include "app/ScratchSpace.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>


namespace app {

SessionJournal::SessionJournal() {
    const int fd = ScratchSpace::CreateJournal(_path, _error);
    if (fd < 0) return;
    _file = ::fdopen(fd, "w+");
    if (!_file) {
        // The message is built first because close and remove may change errno.
        _error = "cannot write the input journal '" + _path + "': " + std::strerror(errno);
        ::close(fd);
        std::remove(_path.c_str());
    }
}

SessionJournal::~SessionJournal() {
    if (!_file) return;
    std::fclose(_file);
    std::remove(_path.c_str());
}

void SessionJournal::Append(const engine::InputLogFrame& frame) {
    if (!usable()) return;
    const std::string line = engine::InputLog::FrameLine(frame);
    if (std::fwrite(line.data(), 1, line.size(), _file) != line.size()) {
        _failed = true;
        _error = "cannot write the input journal '" + _path + "': " + std::strerror(errno);
        return;
    }
    // Count and checksum move only after the stream took the full line, so they describe the same
    // frames.
    ++_frames;
    _checksum = engine::InputLog::AddToChecksum(_checksum, line);
}

void SessionJournal::Clear() {
    if (!_file) return;
    _frames = 0;
    _checksum = engine::InputLog::ChecksumStart();
    // The order matters: flushing first keeps buffered bytes from landing in the emptied file, and
    // without the seek the next line would be written at the old offset, after a gap.
    if (std::fflush(_file) != 0 || ::ftruncate(::fileno(_file), 0) != 0 || std::fseek(_file, 0, SEEK_SET) != 0) {
        _failed = true;
        _error = "cannot empty the input journal '" + _path + "': " + std::strerror(errno);
        return;
    }
    // A journal that failed to write a frame is whole again once emptied.
    _failed = false;
    _error.clear();
}

bool SessionJournal::CopyTo(const engine::services::FileIO::Sink& sink, std::string& why) {
    if (!usable()) {
        why = _error;
        return false;
    }
    // Frames still in the buffer must reach the file, and a stream needs repositioning between
    // writing and reading.
    if (std::fflush(_file) != 0 || std::fseek(_file, 0, SEEK_SET) != 0) {
        why = "cannot read the input journal '" + _path + "' back: " + std::strerror(errno);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    while (ok) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, _file);
        if (n == 0) break;
        ok = sink(buffer, n);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    const bool readFailed = std::ferror(_file) != 0;
    // Back to the end for the frames still to come.
    if (std::fseek(_file, 0, SEEK_END) != 0 || readFailed) {
        why = "cannot read the input journal '" + _path + "' back: " + std::strerror(errno);
        return false;
    }
    return ok;
}

}  // namespace app
