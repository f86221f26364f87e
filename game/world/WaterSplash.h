#pragma once
// The splash effect: restarts its particle systems when it appears and removes itself
// 1.2 s later.

#include "game/core/MonoBase.h"

namespace Tarnwick::Terrain {

class WaterSplash : public MonoBase {
public:
    static constexpr float Lifetime = 1.2f;  // seconds

    using MonoBase::Remove;
    engine::Routine Remove(float delta) override;

    void Start() override;
};

}  // namespace Tarnwick::Terrain
