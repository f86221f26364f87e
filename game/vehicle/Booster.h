#pragma once
// The ramp boost of the player's car: while the car rides a ramp (BoostMessage
// BoostStart .. BoostEnd) it pushes the car forward with BoostForce, shows the boost
// flames and plays the boost sound, for as long as its reservoir lasts. The reservoir
// drains by one per second of boosting, refills by BoostRegen per second, and is full
// again at every start of a boost.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/BoostMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

class Booster : public engine::Behaviour {
public:
    bool AllowBoost = true;  // boosting and refilling are allowed
    bool Boosting = false;   // the car rides a ramp
    std::vector<engine::Ref<engine::ParticleSystem>> BoostParticles;  // boost flames
    engine::Ref<engine::AudioClip> BoostAudioClip;                   // boost sound
    engine::Ref<engine::AudioSource> BoostAudioSource;

    float MaxBoost() const { return _maxBoost; }  // seconds of boosting
    void SetMaxBoost(float value) { _maxBoost = value; }
    float Boost() const { return _boost; }  // seconds of boosting left
    void SetBoost(float value);             // clamped to [0, MaxBoost]
    float BoostRegen() const { return _boostRegen; }  // refill per second
    void SetBoostRegen(float value);                  // clamped to [0, 1]
    float BoostForce() const { return _boostForce; }  // newtons
    void SetBoostForce(float value) { _boostForce = value; }

    void handleGameMessage(const Tarnwick::Messages::BoostMessage& message);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void StopEffects();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _boostToken;
    float _maxBoost = 10.0f;
    float _boost = 10.0f;
    float _boostRegen = 0.2f;
    float _boostForce = 5000.0f;
    engine::Ref<engine::Rigidbody> _rigidBody;
};
