/*
 * Fills the localization service from the catalogue folder, and skips the load when the service
 * already reports a folder.
 */
#include "content/services/Catalogues.h"

#include <cstdlib>

#include "engine/services/Localization.h"

#ifndef STUNTCAR_CATALOGUE_DIR
#define STUNTCAR_CATALOGUE_DIR "content/localization"
#endif

namespace content::services {

std::string CatalogueFolder() {
    const char* folder = std::getenv("STUNTCAR_CATALOGUE_DIR");
    // A variable that is set but empty counts as unset, so the default folder is used.
    return folder && *folder ? folder : STUNTCAR_CATALOGUE_DIR;
}

void EnsureCataloguesLoaded() {
    auto& localization = engine::services::Localization::Instance();
    localization.SetRemembersSelection(true);
    if (localization.CatalogueFolder().empty()) localization.LoadCatalogues(CatalogueFolder());
}

}  // namespace content::services
