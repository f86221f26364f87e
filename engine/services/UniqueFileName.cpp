/*
 * Claims a file name by creating a hard link to it, since a link fails when the name is taken and
 * so the check and the claim are one step. MoveInto tries this on the source itself and then drops
 * the old name. If the folder cannot take such a link, it copies into the folder first and links
 * from the copy. FreeName only looks and reserves nothing, so MoveInto does not use it.
 */
#include "engine/services/UniqueFileName.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine::services {

namespace {
constexpr int kMaxCandidates = 10000;  // names tried before giving up

// Number 1 is the name unchanged; higher numbers go before the last extension only, so
// "Shot.tar.gz" with 2 becomes "Shot.tar-2.gz".
std::string Candidate(const std::string& fileName, int number) {
    if (number == 1) return fileName;
    const std::filesystem::path name(fileName);
    return name.stem().string() + "-" + std::to_string(number) + name.extension().string();
}

// Links `from` to the first free candidate name; errno of the last attempt on failure.
bool LinkToFreeName(const std::string& from, const std::string& folder, const std::string& fileName,
                    std::string& finalPath, int& failure) {
    for (int number = 1; number <= kMaxCandidates; ++number) {
        const std::string target = folder + "/" + Candidate(fileName, number);
        if (::link(from.c_str(), target.c_str()) == 0) {
            finalPath = target;
            return true;
        }
        // Only a taken name is worth another try; any other error would come back for every
        // candidate.
        if (errno != EEXIST) {
            failure = errno;
            return false;
        }
    }
    failure = EEXIST;
    return false;
}
}  // namespace

std::string UniqueFileName::FreeName(const std::string& folder, const std::string& fileName) {
    for (int number = 1; number <= kMaxCandidates; ++number) {
        const std::string candidate = Candidate(fileName, number);
        std::error_code ignored;
        if (!std::filesystem::exists(folder + "/" + candidate, ignored)) return candidate;
    }
    return Candidate(fileName, kMaxCandidates + 1);
}

bool UniqueFileName::MoveInto(const std::string& source, const std::string& folder, const std::string& fileName,
                              std::string& finalPath, std::string& error) {
    std::error_code code;
    // A folder that already exists is no error here: `code` stays clear.
    std::filesystem::create_directories(folder, code);
    if (code) {
        error = "cannot create " + folder + ": " + code.message();
        return false;
    }
    int failure = 0;
    // After the link the file has two names in one file system, so removing the source name leaves
    // the data in place.
    if (LinkToFreeName(source, folder, fileName, finalPath, failure)) {
        ::unlink(source.c_str());
        return true;
    }
    // These three codes mean that a hard link cannot be made here, which a copy can get round;
    // other failures end the move.
    if (failure != EXDEV && failure != EPERM && failure != ENOTSUP) {
        error = "cannot move " + source + " into " + folder + ": " + std::strerror(failure);
        return false;
    }
    // Another file system (or one without links): a complete copy under a hidden name,
    // then the same no-replace link from there.
    const std::string partial = folder + "/." + fileName + ".partial";
    // Overwriting lets a leftover partial file from an interrupted move be replaced instead of
    // blocking this one.
    std::filesystem::copy_file(source, partial, std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        std::filesystem::remove(partial, code);
        error = "cannot copy " + source + " into " + folder + ": " + code.message();
        return false;
    }
    const bool linked = LinkToFreeName(partial, folder, fileName, finalPath, failure);
    // The hidden name goes whether or not the link worked; when it did, the final name keeps the
    // data.
    std::filesystem::remove(partial, code);
    if (!linked) {
        error = "cannot name the picture in " + folder + ": " + std::strerror(failure);
        return false;
    }
    std::filesystem::remove(source, code);
    return true;
}

}  // namespace engine::services
