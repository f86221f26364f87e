/*
 * Passes the stored index to the SceneManager when OnClick is called.
 */
#include "game/ui/SceneButton.h"

#include "engine/core/SceneManager.h"

void SceneButton::OnClick() { engine::SceneManager::LoadScene(_sceneIndex); }
