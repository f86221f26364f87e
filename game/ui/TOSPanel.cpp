/*
 * Both handlers share one latch, so whichever button comes first disables the other as well.
 * Consent is stored and saved before the scene load is requested.
 */
#include "game/ui/TOSPanel.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/ui/SceneNames.h"

void TOSPanel::OkClick() {
    if (clicked) return;
    clicked = true;
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameSettings.TOSAccepted = true;
        manager->SaveGameSettings();
    }
    engine::SceneManager::LoadScene(Tarnwick::UI::kGameSceneName);
}

void TOSPanel::CancelClick() {
    if (clicked) return;
    clicked = true;
    engine::Application::Quit();
}
