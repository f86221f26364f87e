#include "content/services/ServiceObjects.h"

#include "content/services/HouseAdvertPanel.h"
#include "engine/core/GameObject.h"
#include "game/services/AdManager.h"

namespace content::services {

void BuildServiceObjects() {
    InstallHouseAdvert();
    engine::GameObject::Create("AdManager")->AddComponent<AdManager>();
}

}  // namespace content::services
