#pragma once
// The copies of saves the game could not read, kept beside them so that no later save
// loses what they held (a best score, perhaps). The newest copy is "NAME.unreadable",
// older ones "NAME.unreadable.1" and "NAME.unreadable.2"; a fourth pushes the oldest
// out. Bytes already held by a kept copy are not kept again, so a damaged file loaded
// run after run keeps one copy.

#include <string>

class UnreadableCopies {
public:
    // Copies kept per save, newest first.
    static constexpr int MaxCopies = 3;

    // The path of copy `index` (0: the newest) of the save at `path`.
    static std::string CopyPath(const std::string& path, int index);

    enum class Kept {
        Already,  // a kept copy holds these bytes
        Now,      // written as the newest copy
        Failed,   // the reason is in `error`
    };
    // Keeps `bytes`, read from the save at `path`, as its newest copy.
    static Kept KeepBytes(const std::string& path, const std::string& bytes, std::string& error);

    // Renames whatever is at `path` (a file that cannot be read, a link, a pipe) to the
    // newest copy, for when its bytes cannot or must not be read. True when it was moved.
    static bool MoveAside(const std::string& path, std::string& error);

private:
    // Renames each kept copy one place older, the oldest out, freeing CopyPath(path, 0).
    static bool MakeRoom(const std::string& path, std::string& error);
};
