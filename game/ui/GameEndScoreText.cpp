/*
 * Stores the score before refreshing the phrase that shows it; without a GameManager the field
 * stays empty.
 */
#include "game/ui/GameEndScoreText.h"

#include "game/core/GameManager.h"
#include "game/ui/EndScreenField.h"

void GameEndScoreText::Awake() {
    if (GameManager* manager = GameManager::Instance()) ScoreText = std::to_string(manager->SessionStats.Score);
    Tarnwick::UI::RefreshLocalizedText(*gameObject());
}
