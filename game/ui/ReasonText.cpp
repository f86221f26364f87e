/*
 * Turns the finished run's Reason into a phrase key once at start and hands it to the object's
 * TextLocalizer.
 */
#include "game/ui/ReasonText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GameSessionStats.h"
#include "game/services/KilledReasonTextManager.h"
#include "game/services/KilledReasonsSwimmingManager.h"
#include "game/services/TextLocalizer.h"

using Tarnwick::Localization::KilledReasonsSwimmingManager;
using Tarnwick::Localization::KilledReasonTextManager;
using Tarnwick::Localization::TextLocalizer;

std::string ReasonText::ShownPhrase(const GameSessionStats& stats) {
    if (stats.Reason == EndReason::Drowned) {
        const KilledReasonsSwimmingManager* water = KilledReasonsSwimmingManager::Instance();
        // An empty list falls through to the general phrases; the check also keeps the modulo
        // below from dividing by zero.
        if (water && water->Count() > 0) {
            // A score of 17 with 5 phrases picks index 2. A negative score counts as 0, since its
            // remainder could be negative and no valid index.
            return water->Phrases[static_cast<std::size_t>(std::max(0, stats.Score) % water->Count())];
        }
    }
    if (const KilledReasonTextManager* reasons = KilledReasonTextManager::Instance()) {
        std::string phrase = reasons->PhraseFor(stats.Reason);
        if (!phrase.empty()) return phrase;
    }
    return stats.Reason;
}

void ReasonText::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    TextLocalizer& localizer = TextLocalizer::On(*gameObject());
    localizer.PhraseKey = ShownPhrase(manager->SessionStats);
    localizer.Refresh();
}
