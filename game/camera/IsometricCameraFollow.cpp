#include "game/camera/IsometricCameraFollow.h"

void IsometricCameraFollow::SetTarget(engine::Transform* target) {
    _target = target;
    if (target) transform()->SetPosition(target->position() + offset);
}

void IsometricCameraFollow::LateUpdate() {
    if (engine::Transform* t = _target.Get()) {
        transform()->SetPosition(t->position() + offset);
        transform()->LookAt(t->position());
    }
}
