/*
 * Pairs each reason with a phrase by position in two lists, and looks phrases up by a linear
 * search on the exact reason text.
 */
#include "game/services/KilledReasonTextManager.h"

#include <algorithm>

namespace Tarnwick::Localization {

void KilledReasonTextManager::AddReason(const std::string& reason, const std::string& phrase) {
    if (!PhraseFor(reason).empty()) return;
    _reasons.push_back(reason);
    Phrases.push_back(phrase);
}

std::string KilledReasonTextManager::PhraseFor(const std::string& reason) const {
    const auto found = std::find(_reasons.begin(), _reasons.end(), reason);
    if (found == _reasons.end()) return {};
    const auto index = static_cast<std::size_t>(found - _reasons.begin());
    // Phrases is public and may be shorter than _reasons, so the index is checked.
    return index < Phrases.size() ? Phrases[index] : std::string();
}

void KilledReasonTextManager::Awake() { RegisterInstance(_instance, this); }

void KilledReasonTextManager::OnDestroy() {
    // A duplicate being destroyed must not clear the registered holder.
    if (_instance == this) _instance = nullptr;
}

}  // namespace Tarnwick::Localization
