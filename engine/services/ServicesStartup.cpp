/*
 * Settles the data folder first, then hands the result to crash reports and analytics, with an
 * empty path when the folder failed its check.
 */
#include "engine/services/ServicesStartup.h"

#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileIO.h"
#include "engine/services/Log.h"

namespace engine::services {

bool ServicesStartup::Start(const std::string& dataFolderOverride) {
    // Must come before Check, so that the folder checked is the override.
    if (!dataFolderOverride.empty()) DataFolder::SetPersistentDataPath(dataFolderOverride);
    if (!DataFolder::Check()) {
        CrashReport::SetFolder({});
        Analytics::SetFolder({});
        return false;
    }
    const std::string folder = DataFolder::PersistentDataPath();
    CrashReport::SetFolder(folder);
    Analytics::SetFolder(folder);
    Log::Info("data folder " + folder);
    // Reached only once the folder has passed its check.
    FileIO::RemoveStaleTemporaryFiles(folder);
    return true;
}

}  // namespace engine::services
