#include "content/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/services/ServiceObjects.h"
#include "content/traffic/TrafficSetup.h"
#include "content/tricks/TrickObjects.h"
#include "content/ui/Interface.h"
#include "content/world/GameWorlds.h"
#include "game/core/GameManager.h"

namespace content {

void RegisterScenes() { engine::SceneManager::RegisterScene(kGameSceneName, BuildGameScene); }

void BuildGameScene() {
    // The manager comes first so that it wakes, and subscribes, before anything else.
    // It wakes only once the scene's values are set, as it creates the world in Awake.
    engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<GameManager>();
    manager->CurrentPlayerCar = car::PlayerCarTemplate();
    world::AddGameWorlds(*manager);
    managerObject->SetActive(true);
    engine::GameObject::Create("Traffic")->AddComponent<traffic::TrafficSetup>();
    camera::BuildGameCamera();
    services::BuildServiceObjects();
    ui::BuildInterface();
    tricks::BuildGameTricks();
    tricks::BuildStuntTextCanvas();
}

}  // namespace content
