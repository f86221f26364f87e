/*
 * Stores the number before refreshing the phrase that shows it; without a GameManager the field
 * stays empty.
 */
#include "game/ui/GameEndHighScoreText.h"

#include "game/core/GameManager.h"
#include "game/ui/EndScreenField.h"

void GameEndHighScoreText::Awake() {
    if (GameManager* manager = GameManager::Instance()) BestScore = std::to_string(manager->SessionStats.HighScore);
    Tarnwick::UI::RefreshLocalizedText(*gameObject());
}
