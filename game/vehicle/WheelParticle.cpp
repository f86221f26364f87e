/*
 * Dust is driven by stored state: the speed and wheel-contact handlers only record values, and
 * Update turns them into playing, stopping and start speed once per frame. Start leaves the system
 * stopped and subscribes only if there is a game manager; without one the fields keep their
 * initial values. A PlayerDead kill clears alive, after which those messages and Update change
 * nothing.
 */
#include "game/vehicle/WheelParticle.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void WheelParticle::Start() {
    particle = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* dust = particle.Get()) dust->Stop();
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The callbacks hold a Ref and test it on delivery, so a message that no longer finds the
    // component is dropped.
    engine::Ref<WheelParticle> self(this);
    _speedToken = manager->Messenger().Subscribe<SpeedMessage>([self](const SpeedMessage& m) {
        if (WheelParticle* p = self.Get()) p->handleGameMessage(m);
    });
    _wheelToken = manager->Messenger().Subscribe<WheelsOffGroundMessage>([self](const WheelsOffGroundMessage& m) {
        if (WheelParticle* p = self.Get()) p->handleGameMessage(m);
    });
}

void WheelParticle::OnDestroy() {
    for (auto* token : {&_speedToken, &_wheelToken}) {
        if (*token) (*token)->Dispose();
        token->reset();
    }
}

void WheelParticle::handleGameMessage(const SpeedMessage& message) {
    if (alive) Speed = static_cast<float>(message.Content());
}

void WheelParticle::handleGameMessage(const WheelsOffGroundMessage& message) {
    if (!alive) return;
    const Common::WheelOffGround type = message.Content().messageType;
    // Only the two start kinds that include the rear wheels clear the flag; every other kind sets
    // it.
    IsGrounded = type != Common::WheelOffGround::RearStart && type != Common::WheelOffGround::AllStart;
}

void WheelParticle::handleGameMessage(const BodyPartKillMessage& message) {
    if (message.Content() != Common::BodyPartKillType::PlayerDead) return;
    alive = false;
    if (engine::ParticleSystem* dust = particle.Get()) dust->Stop();
}

void WheelParticle::Update() {
    engine::ParticleSystem* dust = particle.Get();
    if (!alive || !dust) return;
    if (!IsGrounded) dust->Stop();
    if (Speed < MinSpeed) {
        dust->Stop();
    } else if (Speed < MaxSpeed) {
        if (!dust->isPlaying()) {
            if (IsGrounded) dust->Play();
        } else if (IsGrounded) {
            // Updated only while dust is already playing, so the frame that calls Play leaves the
            // old value. At 30 km/h and scale 1 this becomes 30.
            dust->main().startSpeed = Speed * StartSpeedScale;
        } else {
            dust->Stop();
        }
    } else {
        dust->Stop();
    }
}
