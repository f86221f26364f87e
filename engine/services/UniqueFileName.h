#pragma once
// Putting a file into a folder under a name no other file has, so a new picture never
// replaces an older one: "Shot.png" when it is free, else "Shot-2.png", "Shot-3.png", ...
// The move never replaces a file, even one that appears meanwhile, and never leaves half
// a file under the final name (across file systems it copies to a hidden temporary
// name first).

#include <string>

namespace engine::services {

class UniqueFileName {
public:
    // The first free name in `folder` for `fileName` ("Shot.png", "Shot-2.png", ...).
    static std::string FreeName(const std::string& folder, const std::string& fileName);
    // Moves `source` into `folder` (created if needed) under the first free name for
    // `fileName`; the path it got goes to `finalPath`. On failure the source stays where
    // it was and `error` says why.
    static bool MoveInto(const std::string& source, const std::string& folder, const std::string& fileName,
                         std::string& finalPath, std::string& error);
};

}  // namespace engine::services
