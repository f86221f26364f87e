/*
 * Writes the points of one score type into the row's text once at start, or 0 without a
 * GameManager.
 */
#include "game/ui/ResultPanelScore.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

int ResultPanelScore::Score() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->SessionStats.GetScoreForType(ScoreType) : 0;
}

void ResultPanelScore::Start() {
    if (engine::ui::Text* text = ScoreText.Get()) text->SetText(std::to_string(Score()));
}
