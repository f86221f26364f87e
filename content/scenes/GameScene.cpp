#include "content/scenes/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "content/camera/GameCamera.h"
#include "content/car/PlayerCar.h"
#include "content/services/ServiceObjects.h"
#include "content/traffic/TrafficSetup.h"
#include "content/tricks/ClockText.h"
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
    engine::GameObject* stuntText = tricks::BuildStuntTextCanvas();
    // The run clock (it also pays the survival points) sits in the top right corner, clear
    // of the score block at the top middle.
    engine::GameObject* clock = engine::Instantiate(tricks::ClockTextTemplate(), stuntText->transform());
    auto* place = engine::ui::RectTransform::Ensure(clock);
    place->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    place->pivot = {1.0f, 1.0f};
    place->anchoredPosition = {-40.0f, -24.0f};
}

}  // namespace content
