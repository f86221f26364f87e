#include "game/camera/IsometricCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/camera/ColorShader.h"
#include "game/camera/DeathView.h"
#include "game/camera/ScreenSafeArea.h"
#include "game/core/GameManager.h"

using Tarnwick::Common;
using Tarnwick::Messages::BodyPartKillMessage;
using Tarnwick::Messages::SpeedMessage;

void IsometricCameraFollow::SetTarget(engine::Transform* target) {
    _target = target;
    _lead = _leadVelocity = _offset = glm::vec3(0.0f);  // a new car starts in the middle of the view
    _seenOverGround = _wreckPlaced = false;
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

float IsometricCameraFollow::ZoomGoal() const {
    const float distance = _speedDir == 1 ? MaxDistance : MinDistance;
    const engine::Camera* camera = _camera.Get();
    const float aspect = camera ? camera->aspect() : 1.0f;
    return aspect > 0.0f && aspect < 1.0f ? distance / aspect : distance;
}

glm::vec3 IsometricCameraFollow::FramedOffset(const engine::Camera& camera) const {
    // The view is orthographic: a world shift moves every point on screen by the same
    // viewport shift, so projecting a point and its neighbours gives that linear map.
    const engine::Transform& self = *transform();
    const glm::vec3 origin = self.position();
    const auto shift = [&](const glm::vec3& by) {
        return glm::vec2(camera.WorldToViewportPoint(origin + by)) - glm::vec2(camera.WorldToViewportPoint(origin));
    };
    const glm::vec3 right = self.right(), up = self.up();
    const glm::mat2 perMetre(shift(right), shift(up));  // columns: viewport per metre along right, up
    if (std::abs(glm::determinant(perMetre)) < 1e-9f) return _lead;
    const ViewportArea safe = ScreenSafeArea::Now();
    const glm::vec2 margin =
        glm::min(glm::vec2(glm::length(perMetre[0]), glm::length(perMetre[1])) * CarMargin, safe.size() * 0.5f);
    // The lead moves the car back from the safe area's centre, at most to its edge.
    const glm::vec2 car = glm::clamp(safe.centre() - shift(_lead), safe.min + margin, safe.max - margin);
    // With the camera on the car it shows at the centre; the camera moves the other way.
    const glm::vec2 along = glm::inverse(perMetre) * (glm::vec2(0.5f) - car);
    return right * along.x + up * along.y;
}

void IsometricCameraFollow::LateUpdate() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Transform* t = _target.Get();
    const float dt = engine::Time::deltaTime();
    engine::Camera* camera = _camera.Get();
    if (camera) {
        // The smoothing time is a number of frame times, so the zoom is slower at low
        // frame rates; it never reaches zero, which would stall the smoothing (a paused
        // frame). The zoom comes first, so the framing below is for the size drawn.
        const float smoothTime = std::max(dt * CameraZoomSpeed, 0.0001f);
        camera->SetOrthographicSize(engine::Mathf::SmoothDamp(camera->orthographicSize(), ZoomGoal(), zoomVelocity,
                                                              smoothTime, engine::Mathf::Infinity, dt));
    }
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
        if (_follow) {
            _offset = camera ? FramedOffset(*camera) : _lead;
            transform()->SetPosition(t->position() + _offset);
        }
        if (_lookAt) transform()->LookAt(t->position(), glm::vec3(0.0f, 1.0f, 0.0f));
        _wreck = t->position();
        if (DeathView::OverGround(_wreck)) {
            _overGround = _wreck;
            _seenOverGround = true;
        }
        _wreckPlaced = false;
    } else if (t && _follow && !_wreckPlaced) {
        // The first frame of the death: off the world, the view goes back to the world.
        _wreckPlaced = true;
        if (_seenOverGround && !DeathView::OverGround(_wreck)) {
            _offset = transform()->position() - _overGround;
            _wreck = _overGround;
        }
    } else if (t && _follow && glm::length(_offset) > kSettledLead) {
        // The view no longer follows, but the framing would leave the wreck off centre
        // (or outside the picture once zoomed in): it settles on where the car died.
        for (int axis : {0, 1, 2}) {
            _offset[axis] = engine::Mathf::SmoothDamp(_offset[axis], 0.0f, _leadVelocity[axis], kDeathSettleTime,
                                                      engine::Mathf::Infinity, dt);
        }
        if (glm::length(_offset) <= kSettledLead) _offset = glm::vec3(0.0f);
        transform()->SetPosition(_wreck + _offset);
    }
}
