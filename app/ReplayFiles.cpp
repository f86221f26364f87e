#include "app/ReplayFiles.h"

#include <charconv>

#include "app/ReplayHeader.h"
#include "engine/services/FileIO.h"

namespace app {

ReplayFiles::ReplayFiles(std::string folder) : _folder(std::move(folder)) {
    std::string error;
    const auto kept = ReplayHeader::Load(bestRunPath(), error);
    if (!kept) return;
    const auto it = kept->first.header.find("runScore");
    if (it == kept->first.header.end()) return;
    int score = 0;
    const auto [end, ec] = std::from_chars(it->second.data(), it->second.data() + it->second.size(), score);
    if (ec == std::errc() && end == it->second.data() + it->second.size()) _bestScore = score;
}

bool ReplayFiles::Keep(engine::InputLog& log, const RunResult& run, std::string& error) {
    log.header["runs"] = std::to_string(run.index);
    log.header["runScore"] = std::to_string(run.stats.Score);
    log.header["runDeathFrame"] = std::to_string(run.deathFrame);
    const std::string text = log.Serialize();
    try {
        engine::services::FileIO::WriteFileAtomically(lastRunPath(), text);
        if (run.stats.Score > _bestScore) {
            engine::services::FileIO::WriteFileAtomically(bestRunPath(), text);
            _bestScore = run.stats.Score;
        }
    } catch (const engine::services::FileIO::WriteError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace app
