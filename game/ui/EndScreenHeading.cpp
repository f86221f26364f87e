/*
 * Picks the heading once, at Start: every end reason other than Restarted shows the Wrecked
 * phrase, and without a game manager the text stays unchanged.
 */
#include "game/ui/EndScreenHeading.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/GameSessionStats.h"
#include "game/services/TextLocalizer.h"

void EndScreenHeading::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    auto& localizer = Tarnwick::Localization::TextLocalizer::On(*gameObject());
    localizer.PhraseKey = manager->SessionStats.Reason == EndReason::Restarted ? Restarted : Wrecked;
    localizer.Refresh();
}
