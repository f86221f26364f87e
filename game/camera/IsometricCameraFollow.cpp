#include "game/camera/IsometricCameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/ColorShader.h"
#include "game/core/GameManager.h"

using Tarnwick::Common;
using Tarnwick::Messages::BodyPartKillMessage;
using Tarnwick::Messages::SpeedMessage;

void IsometricCameraFollow::SetTarget(engine::Transform* target) {
    _target = target;
    _lead = _leadVelocity = glm::vec3(0.0f);  // a new car starts in the middle of the view
    if (target) transform()->SetPosition(target->position() + offset);
}

void IsometricCameraFollow::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        engine::Ref<IsometricCameraFollow> self(this);
        playerToken = manager->Messenger().Subscribe<BodyPartKillMessage>([self](const BodyPartKillMessage& m) {
            if (IsometricCameraFollow* camera = self.Get()) camera->handleGameMessage(m);
        });
        speedToken = manager->Messenger().Subscribe<SpeedMessage>([self](const SpeedMessage& m) {
            if (IsometricCameraFollow* camera = self.Get()) camera->handleGameMessage(m);
        });
    }
    if (engine::Transform* t = _target.Get()) transform()->SetPosition(t->position() + offset);
    _camera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = _camera.Get()) camera->SetOrthographicSize(MinDistance);
}

void IsometricCameraFollow::OnDestroy() {
    // Dispose is safe even when the hub went first with its manager.
    if (playerToken) playerToken->Dispose();
    if (speedToken) speedToken->Dispose();
    playerToken.reset();
    speedToken.reset();
}

void IsometricCameraFollow::handleGameMessage(const SpeedMessage& message) {
    const float speed = static_cast<float>(message.Content());
    if (_vehiceSpeed > speed) {
        _speedDir = -1;
        _vehiceSpeed = speed;
    } else if (_vehiceSpeed < speed) {
        _speedDir = 1;
        _vehiceSpeed = speed;
    } else if (speed == 0.0f) {
        _speedDir = 0;
        _vehiceSpeed = 0.0f;
    }
}

void IsometricCameraFollow::handleGameMessage(const BodyPartKillMessage& message) {
    if (message.Content() != Common::BodyPartKillType::PlayerDead) return;
    if (auto* effect = GetComponent<Tarnwick::UI::ColorShader>()) {
        effect->SetEnabled(true);
        effect->Activate();
    }
    if (playerToken) playerToken->Dispose();
    playerToken.reset();
    _speedDir = -1;
}

void IsometricCameraFollow::LateUpdate() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Transform* t = _target.Get();
    const float dt = engine::Time::deltaTime();
    if (t && manager->GameState() != GameManager::GameStates::Dead) {
        if (_follow && LookAhead > 0.0f) {
            const engine::Rigidbody* body = t->gameObject()->GetComponent<engine::Rigidbody>();
            glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
            velocity.y = 0.0f;  // the view keeps its height over the ground; jumps do not bob it
            for (int axis : {0, 2}) {
                _lead[axis] = engine::Mathf::SmoothDamp(_lead[axis], velocity[axis] * LookAhead, _leadVelocity[axis],
                                                        std::max(LookAheadSmoothing, 0.0001f), engine::Mathf::Infinity, dt);
            }
        }
        if (_follow) transform()->SetPosition(t->position() + _lead);
        if (_lookAt) transform()->LookAt(t->position(), glm::vec3(0.0f, 1.0f, 0.0f));
        _wreck = t->position();
    } else if (t && _follow && glm::length(_lead) > kSettledLead) {
        // The view no longer follows, but a lead would leave the wreck at the edge of the
        // picture (or outside it once zoomed in): it settles on where the car died.
        for (int axis : {0, 2}) {
            _lead[axis] = engine::Mathf::SmoothDamp(_lead[axis], 0.0f, _leadVelocity[axis], kDeathSettleTime,
                                                    engine::Mathf::Infinity, dt);
        }
        if (glm::length(_lead) <= kSettledLead) _lead = glm::vec3(0.0f);
        transform()->SetPosition(_wreck + _lead);
    }
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    // The smoothing time is a number of frame times, so the zoom is slower at low frame
    // rates; it never reaches zero, which would stall the smoothing (a paused frame).
    const float goal = _speedDir == 1 ? MaxDistance : MinDistance;
    const float smoothTime = std::max(dt * CameraZoomSpeed, 0.0001f);
    camera->SetOrthographicSize(engine::Mathf::SmoothDamp(camera->orthographicSize(), goal, zoomVelocity, smoothTime,
                                                          engine::Mathf::Infinity, dt));
}
