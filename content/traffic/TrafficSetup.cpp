#include "content/traffic/TrafficSetup.h"

#include "content/traffic/TrafficClips.h"
#include "content/traffic/TrafficRoutes.h"
#include "game/core/GameManager.h"
#include "game/ui/AudioManager.h"

namespace content::traffic {

void TrafficSetup::Start() {
    GameManager* manager = GameManager::Instance();
    BuildTraffic(manager ? manager->CurrentGameWorld.Get() : nullptr);
    AudioManager* audio = AudioManager::Instance();
    if (audio && audio->AutomaticCarClips.empty() && audio->AutomaticBoatClips.empty()) SetTrafficClips(*audio);
}

}  // namespace content::traffic
