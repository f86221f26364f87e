/*
 * Translates phrases by index at each call, so the text follows the current language.
 */
#include "game/services/LocalizationBase.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/services/Localization.h"

namespace Tarnwick::Localization {

std::string LocalizationBase::Text(int index) const {
    // Checked while still signed, before the cast would turn -1 into a huge index.
    if (index < 0 || index >= Count()) return {};
    return engine::services::Localization::Instance().GetLocalizedString(Phrases[static_cast<std::size_t>(index)]);
}

void LocalizationBase::DestroyDuplicate() { engine::Destroy(gameObject()); }

}  // namespace Tarnwick::Localization
