#pragma once
// Points the platform services at the persistent data folder when the game starts:
// the --data-dir override, the one check of the folder (created if need be), the
// analytics and crash-report log files inside it, and the removal of temporary files
// that saves killed half-way left there.

#include <string>

namespace engine::services {

class ServicesStartup {
public:
    // `dataFolderOverride` is the --data-dir value (empty: the XDG default). Returns
    // false when the folder cannot be used (said once on the debug log); the logs then
    // stay in memory and on the debug log, nothing is saved, and the game goes on.
    static bool Start(const std::string& dataFolderOverride = {});
};

}  // namespace engine::services
