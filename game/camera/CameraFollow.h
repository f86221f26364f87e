#pragma once
// A chase camera: trails `target` at `offset` (in the target's axes) with smoothing,
// turning toward it, never below a minimum height. After the player's death it eases
// toward the object named by the first CameraMessage (the wreck's "deadplayer" marker)
// and, a second later, circles it at 10 degrees per second until the scene ends. The
// wreck stays in view: a place where scenery would hide it (the loop's track round a car
// that died inside it) is passed by for the nearest clear one, and the circling turns
// back rather than swing behind it. A wreck off the world (past its edge, or far above
// it) is not looked for in the void: the camera circles the last place where the car
// was over the ground (IsometricCameraFollow on the same object keeps it).

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/messages/CameraMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"
#include "game/core/messenger/IGameMessageHandler.h"

namespace Tarnwick::Utils {

class CameraFollow : public engine::Behaviour,
                     public GameMessenger::Interfaces::IGameMessageHandler<Tarnwick::Messages::CameraMessage> {
public:
    static constexpr float OrbitDelay = 1.0f;          // seconds of game time from the request to circling
    static constexpr float OrbitSpeed = 10.0f;         // degrees per second about the vertical
    static constexpr float MinHeightSwitchOff = 0.1f;  // metres; a minimum height at or below it is off

    glm::vec3 velocity{0.0f};            // metres per second, state of the position smoothing
    float CameraMinHeight = 0.5f;        // metres, lowest camera height while the player lives
    float CameraMinHeightDead = 6.0f;    // metres, lowest camera height after death
    engine::Ref<engine::Transform> target;  // what the camera follows (scene)
    glm::vec3 offset{0.0f};              // metres from the target to the camera, in the target's axes
    float lerpPositionMultiplier = 1.0f; // per second, position smoothing after death
    float lerpRoationMultiplier = 1.0f;  // per second, rotation smoothing
    bool AllowRotation = true;           // turn toward the target while the player lives

    bool Follow() const { return _follow; }
    void SetFollow(bool follow) { _follow = follow; }
    // The object being circled after death, and whether circling has begun.
    engine::Transform* orbitTarget() const { return _orbitTarget.Get(); }
    bool orbitCamera() const { return _orbitCamera; }

    void handleGameMessage(const Tarnwick::Messages::CameraMessage& message) override;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void FollowAlive(engine::Transform& followed, float dt);
    void FollowDead(engine::Transform& orbit, float dt);
    // The point circled: the orbit target, or the car's last place over the ground.
    glm::vec3 OrbitCentre(const engine::Transform& orbit);
    // Metres beyond the camera that its picture shows (its near plane lies behind it).
    float ViewDepth() const;
    // The target's position plus the offset in its axes, never below the target itself.
    glm::vec3 Goal(const engine::Transform& around) const;
    engine::Routine StartOrbit();
    void DropSubscription();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> orbitToken;
    bool _follow = false;  // the camera moves only when set
    engine::Ref<engine::Transform> _orbitTarget;
    bool _orbitCamera = false;
    float _orbitSign = 1.0f;       // +1 or -1: the way the circling goes now
    int _offWorld = -1;            // -1 not yet known, 0 the wreck is over the world, 1 off it
    glm::vec3 _fallback{0.0f};     // metres, where the car was last over the ground
};

}  // namespace Tarnwick::Utils
