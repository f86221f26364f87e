/*
 * Moves the camera each LateUpdate in one of two modes, chosen by the game state. While the player
 * lives, FollowAlive trails the target; once dead, FollowDead takes over, but only after a
 * CameraMessage has supplied an orbit target. That message also starts a coroutine whose end
 * switches FollowDead from easing toward the wreck to circling it. Until a message names an object
 * that is found, the camera stands still after death.
 */
#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "game/camera/DeathView.h"
#include "game/camera/IsometricCameraFollow.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"

namespace Tarnwick::Utils {

using Tarnwick::Messages::CameraMessage;

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
}

void CameraFollow::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The callback holds a Ref, not a bare pointer, so a message arriving after this component is
    // gone does nothing.
    engine::Ref<CameraFollow> self(this);
    orbitToken = manager->Messenger().Subscribe<CameraMessage>([self](const CameraMessage& m) {
        if (CameraFollow* camera = self.Get()) camera->handleGameMessage(m);
    });
}

void CameraFollow::OnDestroy() { DropSubscription(); }

void CameraFollow::DropSubscription() {
    if (orbitToken) orbitToken->Dispose();
    // Clearing the token makes a second call harmless: OnDestroy comes here even when a message
    // has already dropped the subscription.
    orbitToken.reset();
}

void CameraFollow::handleGameMessage(const CameraMessage& message) {
    const std::string& name = message.Content();
    // Returns before the subscription is dropped, so this name does not use up the single request.
    if (name == Common::CAMERA_AUDIO) return;
    if (engine::GameObject* found = engine::GameObject::Find(name)) {
        _orbitTarget = found->transform();
        StartCoroutine(StartOrbit());
    }
    // Only the first request counts, found or not.
    DropSubscription();
}

engine::Routine CameraFollow::StartOrbit() {
    auto wait = engine::WaitForSeconds{OrbitDelay};
    co_await wait;
    _orbitCamera = true;
}

glm::vec3 CameraFollow::Goal(const engine::Transform& around) const {
    const glm::vec3 centre = around.position();
    glm::vec3 goal = centre + around.TransformDirection(offset);
    // The offset turns with the target, so a rolled car could put the camera underneath: offset
    // (0, 3, -6) on an upside-down car at height 2 gives -1, which is raised to 2.
    if (goal.y < centre.y) goal.y = centre.y;
    return goal;
}

void CameraFollow::LateUpdate() {
    engine::Transform* followed = target.Get();
    // Both are needed after death too, even though the orbit target is followed then.
    if (!_follow || !followed) return;
    GameManager* manager = GameManager::Instance();
    const bool dead = manager && manager->GameState() == GameManager::GameStates::Dead;
    const float dt = engine::Time::deltaTime();
    if (!dead) {
        FollowAlive(*followed, dt);
    } else if (engine::Transform* orbit = _orbitTarget.Get()) {
        FollowDead(*orbit, dt);
    }
}

void CameraFollow::FollowAlive(engine::Transform& followed, float dt) {
    engine::Transform& self = *transform();
    const glm::quat before = self.rotation();
    const glm::vec3 goal = Goal(followed);
    // Looks from the old position to get the wanted rotation; the blend further down starts from
    // the one saved in `before`.
    if (AllowRotation) self.LookAt(followed.position(), kUp);
    // A smoothing time of one frame closes most of the gap each frame.
    self.SetPosition(engine::Mathf::SmoothDamp(self.position(), goal, velocity, std::max(dt, 0.0001f),
                                               engine::Mathf::Infinity, dt));
    if (AllowRotation) self.SetRotation(engine::Rotation::Lerp(before, self.rotation(), dt * lerpRoationMultiplier));
    // Applied after the smoothing, so the height limit holds whatever position that produced.
    if (CameraMinHeight > MinHeightSwitchOff && self.position().y < CameraMinHeight) {
        glm::vec3 p = self.position();
        p.y = CameraMinHeight;
        self.SetPosition(p);
    }
}

glm::vec3 CameraFollow::OrbitCentre(const engine::Transform& orbit) {
    // Decided once, on the first call, and then kept, so the centre cannot jump between the wreck
    // and the fallback. Without an IsometricCameraFollow that has been over ground, the wreck
    // itself is used.
    if (_offWorld < 0) {
        const auto* follow = GetComponent<IsometricCameraFollow>();
        _offWorld = follow && follow->hasBeenOverGround() && !DeathView::OverGround(orbit.position()) ? 1 : 0;
        if (_offWorld) _fallback = follow->lastOverGround();
    }
    return _offWorld ? _fallback : orbit.position();
}

float CameraFollow::ViewDepth() const {
    const auto* camera = GetComponent<engine::Camera>();
    // A near plane of -20 gives a depth of 20; one at or in front of the camera gives 0.
    return camera ? std::max(0.0f, -camera->nearClipPlane()) : 0.0f;
}

void CameraFollow::FollowDead(engine::Transform& orbit, float dt) {
    engine::Transform& self = *transform();
    const glm::vec3 centre = OrbitCentre(orbit);
    const float depth = ViewDepth();
    if (_orbitCamera) {
        const glm::vec3 before = self.position();
        self.RotateAround(centre, kUp, dt * OrbitSpeed * _orbitSign);
        // The step is taken first and then tested, with the view depth added to the distance: 10
        // metres away with a depth of 20 tests 30 metres.
        if (!DeathView::Clear(centre, self.position() - centre, glm::length(self.position() - centre) + depth)) {
            // Circling on would hide the wreck: it turns back, or, already hidden, moves
            // toward the nearest clear view.
            self.SetPosition(before);
            _orbitSign = -_orbitSign;
            // Measured from the centre to where the camera stood before the step; it hides the
            // member of the same name.
            const glm::vec3 offset = before - centre;
            if (!DeathView::Clear(centre, offset, glm::length(offset) + depth)) {
                const glm::vec3 clear = centre + DeathView::ClearOffset(centre, offset, depth);
                // Covers only part of the gap each frame: at 0.02 seconds and a multiplier of 1,
                // that is 2 percent. The clamp stops a long frame from overshooting.
                self.SetPosition(engine::Mathf::Lerp(before, clear, engine::Mathf::Clamp01(dt * lerpPositionMultiplier)));
            }
        }
        self.LookAt(centre, kUp);
        return;
    }
    const glm::quat before = self.rotation();
    glm::vec3 goal = orbit.TransformDirection(offset);
    // This goal is still relative to the centre, so zero means level with it. It is limited before
    // ClearOffset, which then starts from a place that is not below the wreck.
    if (goal.y < 0.0f) goal.y = 0.0f;
    goal = centre + DeathView::ClearOffset(centre, goal, depth);
    self.LookAt(centre, kUp);
    self.SetPosition(engine::Mathf::Lerp(self.position(), goal, engine::Mathf::Clamp01(dt * lerpPositionMultiplier)));
    self.SetRotation(engine::Rotation::Lerp(before, self.rotation(), dt * lerpRoationMultiplier));
    if (CameraMinHeightDead > MinHeightSwitchOff && self.position().y < CameraMinHeightDead) {
        self.SetPosition(glm::vec3(centre.x, CameraMinHeightDead, self.position().z));
    }
}

}  // namespace Tarnwick::Utils
