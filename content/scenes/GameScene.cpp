#include "content/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/ui/Interface.h"
#include "game/core/GameManager.h"

namespace content {

void RegisterScenes() { engine::SceneManager::RegisterScene(kGameSceneName, BuildGameScene); }

void BuildGameScene() {
    // The manager comes first so that it wakes, and subscribes, before anything else.
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->CurrentPlayerCar = car::PlayerCarTemplate();
    camera::BuildGameCamera();
    ui::BuildInterface();
}

}  // namespace content
