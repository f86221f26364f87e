#pragma once
// The game's translation catalogues: one gettext file per language in
// content/localization ("de.po", ...), read into the localization service once per
// process. STUNTCAR_CATALOGUE_DIR in the environment points elsewhere (an installed game
// or a translator's working copy).

#include <string>

namespace content::services {

// The folder the catalogues are read from.
std::string CatalogueFolder();
// Loads the catalogues unless the service already has them, and lets it remember the
// player's choice of language across launches.
void EnsureCataloguesLoaded();

}  // namespace content::services
