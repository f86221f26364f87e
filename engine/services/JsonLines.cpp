#include "engine/services/JsonLines.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/services/Log.h"

namespace engine::services {

void JsonLinesFile::SetPath(const std::string& folder, const std::string& fileName) {
    std::lock_guard lock(_mutex);
    _path = folder.empty() ? std::string{} : folder + "/" + fileName;
    _warned = false;
}

bool JsonLinesFile::Append(const nlohmann::json& record) {
    std::lock_guard lock(_mutex);
    if (_path.empty()) return true;
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    std::FILE* file = std::fopen(_path.c_str(), "ab");
    bool ok = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    if (file) ok = (std::fclose(file) == 0) && ok;
    if (!ok && !_warned) {
        _warned = true;
        Log::Warning("cannot write " + _path);
    }
    return ok;
}

}  // namespace engine::services
