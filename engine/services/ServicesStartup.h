#pragma once
// Points the platform services at the persistent data folder when the game starts:
// the --data-dir override, creating the folder, and the analytics and crash-report
// log files inside it.

#include <string>

namespace engine::services {

class ServicesStartup {
public:
    // `dataFolderOverride` is the --data-dir value (empty: the XDG default). Returns
    // false when the folder cannot be created; the logs then stay in memory and on the
    // debug log, and the game goes on.
    static bool Start(const std::string& dataFolderOverride = {});
};

}  // namespace engine::services
