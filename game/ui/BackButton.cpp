/*
 * A click loads build index 0 at once, whatever state the game is in.
 */
#include "game/ui/BackButton.h"

#include "engine/core/SceneManager.h"

void BackButton::OnClick() { engine::SceneManager::LoadScene(0); }
