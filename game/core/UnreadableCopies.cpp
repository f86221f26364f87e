/*
 * Keeps a bounded row of copies beside a save, index 0 being the newest. KeepBytes writes given
 * bytes and MoveAside renames the file itself; both first call MakeRoom to free index 0.
 */
#include "game/core/UnreadableCopies.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

#include "engine/services/FileIO.h"

using engine::services::FileIO;

std::string UnreadableCopies::CopyPath(const std::string& path, int index) {
    const std::string newest = path + ".unreadable";
    return index == 0 ? newest : newest + "." + std::to_string(index);
}

bool UnreadableCopies::MakeRoom(const std::string& path, std::string& error) {
    // Runs from the oldest down so each copy moves before its place is taken. If MaxCopies were 3,
    // index 1 would go to 2, then 0 to 1, and the former 2 would be gone.
    for (int index = MaxCopies - 1; index > 0; --index) {
        const std::string older = CopyPath(path, index);
        const std::string newer = CopyPath(path, index - 1);
        // rename replaces the older copy in one step; a gap in the numbers is no error.
        if (std::rename(newer.c_str(), older.c_str()) != 0 && errno != ENOENT) {
            error = "cannot move " + newer + " to " + older + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

UnreadableCopies::Kept UnreadableCopies::KeepBytes(const std::string& path, const std::string& bytes,
                                                   std::string& error) {
    for (int index = 0; index < MaxCopies; ++index) {
        // Without this check, loading the same damaged file repeatedly would push out the older,
        // different copies.
        const std::optional<std::string> kept = FileIO::ReadWholeFile(CopyPath(path, index));
        if (kept && *kept == bytes) return Kept::Already;
    }
    if (!MakeRoom(path, error)) return Kept::Failed;
    try {
        FileIO::WriteFileAtomically(CopyPath(path, 0), bytes);
        return Kept::Now;
    } catch (const std::exception& e) {
        error = e.what();
        return Kept::Failed;
    }
}

bool UnreadableCopies::MoveAside(const std::string& path, std::string& error) {
    if (!MakeRoom(path, error)) return false;
    const std::string copy = CopyPath(path, 0);
    // When this fails, the file stays at its path and index 0 stays empty, a gap the next MakeRoom
    // accepts.
    if (std::rename(path.c_str(), copy.c_str()) != 0) {
        error = "cannot move " + path + " to " + copy + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
