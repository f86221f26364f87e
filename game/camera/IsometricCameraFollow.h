#pragma once
// The game camera on "/Camera": an orthographic camera kept on the player's car. It
// zooms out while the car speeds up and back in while it slows down or stands, and on
// the player's death stops following, switches on the colour drain (ColorShader on the
// same object) and zooms in. The game manager hands it each new car (SetTarget).
// With a LookAhead the view leads the car along its ground velocity, so that more of
// the road ahead is seen at speed; 0 keeps the camera on the car. The car is kept inside
// the screen's safe area (ScreenSafeArea: clear of the HUD, the call-outs and the phone
// buttons) at every speed: it rests at that area's centre and the lead moves it toward
// the area's trailing edge, never past it. The zoom distances are half the shorter side
// of the view, so a portrait screen sees as far sideways as a landscape one up and down.
// At the death the view settles within about half a second on where the car died, or,
// when that is off the world (DeathView), on the car's last place over the ground.

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

namespace engine {
class Camera;
}

class IsometricCameraFollow : public engine::Behaviour,
                              public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::BodyPartKillMessage>,
                              public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::SpeedMessage> {
public:
    float zoomVelocity = 0.0f;             // metres per second, state of the zoom smoothing
    glm::vec3 offset{0.0f};                // metres added to the target's position when it is assigned
    float CameraZoomSpeed = 100.0f;        // frames: the zoom's smoothing time is this many frame times
    float MinDistance = 8.0f;              // metres, orthographic half-height when not speeding up
    float MaxDistance = 12.0f;             // metres, orthographic half-height while speeding up
    float LookAhead = 0.0f;                // seconds of the target's ground travel the view leads by
    float LookAheadSmoothing = 0.5f;       // seconds, the lead's smoothing time (turns do not jerk the view)
    float CarMargin = 2.5f;                // metres kept between the car's centre and the safe area's edges

    engine::Transform* target() const { return _target.Get(); }
    // Stores the target and, when it is set, moves the camera to it plus `offset` at once.
    void SetTarget(engine::Transform* target);
    bool LookAt() const { return _lookAt; }
    void SetLookAt(bool lookAt) { _lookAt = lookAt; }
    bool Follow() const { return _follow; }
    void SetFollow(bool follow) { _follow = follow; }

    // Last speed received (km/h) and its trend: -1 slowing down, 0 standing, +1 speeding up.
    float vehicleSpeed() const { return _vehiceSpeed; }
    int speedDir() const { return _speedDir; }
    // The orthographic half-height the zoom heads for now: the distance for the speed
    // trend, widened on a portrait screen so that it is the half-width there.
    float ZoomGoal() const;
    // Where the target was last seen over the ground while alive, metres.
    glm::vec3 lastOverGround() const { return _overGround; }
    bool hasBeenOverGround() const { return _seenOverGround; }

    void handleGameMessage(const Tarnwick::Messages::BodyPartKillMessage& message) override;
    void handleGameMessage(const Tarnwick::Messages::SpeedMessage& message) override;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Where the camera goes so that the target shows inside the safe area, lead applied.
    glm::vec3 FramedOffset(const engine::Camera& camera) const;

    using Token = std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>;

    Token playerToken, speedToken;
    bool _lookAt = false;  // turn toward the target each frame
    bool _follow = false;  // move onto the target each frame
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Camera> _camera;
    float _vehiceSpeed = 0.0f;  // km/h
    int _speedDir = 0;
    glm::vec3 _lead{0.0f};          // metres the view wants to lead the target by, on the ground
    glm::vec3 _offset{0.0f};        // metres from the target to the camera, as placed last frame
    glm::vec3 _leadVelocity{0.0f};  // metres per second, state of the lead's smoothing
    glm::vec3 _wreck{0.0f};         // metres, what the view settles on after the death
    glm::vec3 _overGround{0.0f};    // metres, the target's last position over the ground
    bool _seenOverGround = false;
    bool _wreckPlaced = false;      // _wreck has been chosen for this death

    static constexpr float kDeathSettleTime = 0.2f;  // seconds, smoothing of the lead to the wreck
    static constexpr float kSettledLead = 0.05f;     // metres: closer than this the view stops moving
};
