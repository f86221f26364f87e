#include "app/ReplayFiles.h"

#include <limits>

#include "app/ReplayHeader.h"
#include "engine/services/BoundedNumber.h"
#include "engine/services/FileIO.h"

namespace app {

ReplayFiles::ReplayFiles(std::string folder) : _folder(std::move(folder)) {
    std::string error;
    // Its header only: a kept run may be long, and start-up must not wait for it.
    const auto kept = ReplayHeader::LoadHeader(bestRunPath(), error);
    if (!kept) return;
    const auto it = kept->header.find("runScore");
    if (it == kept->header.end()) return;
    // A score the game could not have made counts as none kept.
    std::string why;
    const auto score = engine::services::BoundedNumber::ParseInteger(it->second, 0, std::numeric_limits<int>::max(), why);
    if (score) _bestScore = static_cast<int>(*score);
}

bool ReplayFiles::Keep(engine::InputLog& log, SessionJournal& journal, const RunResult& run, std::string& error) {
    using engine::services::FileIO;
    log.header["runs"] = std::to_string(run.index);
    log.header["runScore"] = std::to_string(run.stats.Score);
    log.header["runDeathFrame"] = std::to_string(run.deathFrame);
    const std::string header = log.HeaderLine();
    const std::string end = engine::InputLog::EndLine(journal.checksum(), header, journal.frames());
    // Streamed from the journal: a long session's log is never held in memory at once.
    std::uint64_t bytes = 0;
    auto write = [&](const FileIO::Sink& sink, std::string& why) {
        const FileIO::Sink counting = [&](const char* data, std::size_t size) {
            bytes += size;
            return sink(data, size);
        };
        return counting(header.data(), header.size()) && journal.CopyTo(counting, why) && counting(end.data(), end.size());
    };
    try {
        FileIO::WriteFileAtomically(lastRunPath(), write);
        if (run.stats.Score > _bestScore) {
            FileIO::WriteFileAtomically(bestRunPath(), write);
            _bestScore = run.stats.Score;
        }
    } catch (const FileIO::WriteError& e) {
        _bytesWritten += bytes;
        error = e.what();
        return false;
    }
    _bytesWritten += bytes;
    return true;
}

}  // namespace app
