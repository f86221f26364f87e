#pragma once
// Reading and saving small whole files. Saving writes a temporary file in the same
// folder, flushes it to disk, then renames it over the old file, so a crash or a full
// disk mid-save leaves either the old file or the new one, never a mix.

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

    // The file's bytes, or nothing when it cannot be read (missing, a folder, no
    // permission); the reason goes to `error` when given. Nothing is logged: a missing
    // save on the first run is normal.
    static std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

    // Replaces the file's contents with `text`. On failure throws WriteError and the old
    // file (if any) is untouched; no temporary file is left behind. An existing file's
    // permission bits are kept.
    static void WriteFileAtomically(const std::string& path, const std::string& text);
    // The same for contents too large to hold at once: `produce` hands them over in
    // pieces through the sink it is given, which returns false when a write failed;
    // `produce` returns false (and may set `why`) when it could not make the contents.
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    static void WriteFileAtomically(const std::string& path,
                                    const std::function<bool(const Sink& sink, std::string& why)>& produce);

    // True for an existing regular file (or a link to one).
    static bool FileExists(const std::string& path);
};

}  // namespace engine::services
