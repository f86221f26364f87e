/*
 * Hands the manager's current world to BuildTraffic; without a manager it passes null, which is
 * logged and lays nothing.
 */
#include "content/traffic/TrafficSetup.h"

#include "content/traffic/TrafficRoutes.h"
#include "game/core/GameManager.h"

namespace content::traffic {

void TrafficSetup::Start() {
    GameManager* manager = GameManager::Instance();
    BuildTraffic(manager ? manager->CurrentGameWorld.Get() : nullptr);
}

}  // namespace content::traffic
