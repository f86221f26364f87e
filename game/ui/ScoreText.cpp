/*
 * Caches the text component at start and copies the session's score into it on each update.
 */
#include "game/ui/ScoreText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

void ScoreText::Start() {
    text = GetComponent<engine::ui::Text>();
    // Replaces the scene's own text until an update finds a GameManager.
    if (engine::ui::Text* t = text.Get()) t->SetText("0");
}

void ScoreText::Update() {
    GameManager* manager = GameManager::Instance();
    engine::ui::Text* t = text.Get();
    if (manager && t) t->SetText(std::to_string(manager->SessionStats.Score));
}
