#pragma once
// Until the title canvas is part of "GameScene", this closes the loading screen one
// frame after the scene starts (once every spawn point has registered before its first
// frame), so the manager places the car. It does nothing when a title canvas (tag
// "LoadingScreen") is present.

#include "engine/core/Behaviour.h"

namespace content::world {

class LoadingScreenStandIn : public engine::Behaviour {
public:
    void Start() override;

private:
    engine::Routine Close();
};

}  // namespace content::world
