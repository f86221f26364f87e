#pragma once
// The playground's materials, made once per scene build and shared by everything of the
// same kind: a tiled ground with a grid (so motion shows), the ramp, walls, props, the
// crates, and the car's paint, glass, tyres and hubs.

#include <memory>

#include "engine/render/Material.h"

namespace playground {

struct PlaygroundPalette {
    // Metres of ground one repeat of the ground texture covers (2 x 2 squares).
    static constexpr float kGroundRepeatMetres = 8.0f;
    // Metres of ramp one yellow and one dark band cover.
    static constexpr float kRampStripeRepeatMetres = 2.0f;

    std::shared_ptr<engine::Material> ground;
    std::shared_ptr<engine::Material> ramp;
    std::shared_ptr<engine::Material> wall;
    std::shared_ptr<engine::Material> prop;
    std::shared_ptr<engine::Material> crate;
    std::shared_ptr<engine::Material> carPaint;
    std::shared_ptr<engine::Material> carGlass;
    std::shared_ptr<engine::Material> tyre;
    std::shared_ptr<engine::Material> hub;

    static PlaygroundPalette Make();
};

}  // namespace playground
