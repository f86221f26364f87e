#pragma once
// Puts a wheel's model where its WheelCollider says the wheel is: on the suspension,
// turned by the steering and rolled by the spin, every frame. The model's object sits
// under the wheel object; its children are drawn in the wheel's frame (X the axle).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class WheelCollider;
}

namespace playground {

class WheelVisual final : public engine::Behaviour {
public:
    void SetWheel(engine::WheelCollider* wheel);
    engine::WheelCollider* wheel() const;

    // Moves the model to the wheel's pose now.
    void Follow();

    void LateUpdate() override { Follow(); }

private:
    engine::Ref<engine::WheelCollider> _wheel;
};

}  // namespace playground
