#pragma once
// Reading and saving small whole files. Saving writes a temporary file in the same
// folder, flushes it to disk, then renames it over the old file, so a crash or a full
// disk mid-save leaves either the old file or the new one, never a mix. Nothing here
// follows a symbolic link at the file's own name or blocks on a named pipe or device.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine::services {

class FileIO {
public:
    // Thrown by WriteFileAtomically; what() names the file and the reason.
    class WriteError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // What is at a path, looked at without following a link or opening anything.
    enum class FileKind {
        Missing,  // nothing (also when a folder on the way is missing or not a folder)
        Regular,
        Folder,
        Link,     // a symbolic link, whatever it points to
        Other,    // a named pipe, socket or device
        Inaccessible,  // cannot even be looked at (no permission to search a folder on the way)
    };
    static FileKind KindOf(const std::string& path);

    // Files above this size are refused unread (bytes): saves are a few hundred bytes.
    static constexpr std::size_t DefaultMaxBytes = 1024 * 1024;

    // The file's bytes, or nothing when it cannot be read (missing, a folder, a link, a
    // pipe or device, no permission, or more than `maxBytes`); the reason goes to
    // `error` when given. Nothing is logged: a missing save on the first run is normal.
    static std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr,
                                                    std::size_t maxBytes = DefaultMaxBytes);

    // The file's first line (without its newline), read no further than that: the
    // header of a file that may be large. Nothing when the file cannot be read as above,
    // or its first line is longer than `maxBytes` or unfinished.
    static std::optional<std::string> ReadFirstLine(const std::string& path, std::string* error, std::size_t maxBytes);

    // Replaces the file's contents with `text`. On failure throws WriteError and the old
    // file (if any) is untouched; no temporary file is left behind. An existing regular
    // file's permission bits are kept, with read and write for its owner added (a save
    // the game cannot read back is no save). A link at `path` is replaced, not followed.
    static void WriteFileAtomically(const std::string& path, const std::string& text);
    // The same for contents too large to hold at once: `produce` hands them over in
    // pieces through the sink it is given, which returns false when a write failed;
    // `produce` returns false (and may set `why`) when it could not make the contents.
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    static void WriteFileAtomically(const std::string& path,
                                    const std::function<bool(const Sink& sink, std::string& why)>& produce);

    // Removes the temporary files ("NAME.tmp-PID-N") that saves killed half-way left in
    // `folder`: those of a process that no longer runs, those of this process that no
    // save is writing, and any older than an hour. Returns how many were removed; the
    // rest of the folder is never touched.
    static int RemoveStaleTemporaryFiles(const std::string& folder);

    // True when no process with this id runs: files named after the process that wrote
    // them are stale once it is gone.
    static bool ProcessIsGone(int pid);

    // True for an existing regular file (or a link to one).
    static bool FileExists(const std::string& path);
};

}  // namespace engine::services
