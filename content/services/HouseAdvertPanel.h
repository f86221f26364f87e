#pragma once
// The house advert: a full-screen canvas advertising the game itself, with a close
// button that counts down before it works. The local advert provider draws every shown
// interstitial with it once InstallHouseAdvert has run.

#include <functional>

namespace engine {
class GameObject;
}

namespace content::services {

inline constexpr const char* kHouseAdvertName = "HouseAdvert";

// Builds the advert; `close` tells the advert provider that the player closed it.
engine::GameObject* BuildHouseAdvert(std::function<void()> close);
// Makes the local advert provider present its adverts with BuildHouseAdvert.
void InstallHouseAdvert();

}  // namespace content::services
