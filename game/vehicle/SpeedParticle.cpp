/*
 * Plays and stops the particle system on this object in answer to messages. Start finds the
 * effect, stops it and subscribes to both message types; boost messages then drive it until a
 * PlayerDead message clears alive, after which both handlers return at once. OnDestroy disposes of
 * the subscriptions.
 */
#include "game/vehicle/SpeedParticle.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/CrashReport.h"
#include "game/core/GameManager.h"

namespace Tarnwick::Vehicle {

using namespace Tarnwick::Messages;

void SpeedParticle::Start() {
    particle = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* effect = particle.Get()) effect->Stop();
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The callbacks capture a Ref and test it at each delivery, instead of relying on a raw
    // pointer to this component.
    engine::Ref<SpeedParticle> self(this);
    _powerUpToken = manager->Messenger().Subscribe<PowerUpMessage>([self](const PowerUpMessage& m) {
        if (SpeedParticle* p = self.Get()) p->handleGameMessage(m);
    });
    _killToken = manager->Messenger().Subscribe<BodyPartKillMessage>([self](const BodyPartKillMessage& m) {
        if (SpeedParticle* p = self.Get()) p->handleGameMessage(m);
    });
}

void SpeedParticle::OnDestroy() {
    // A token is null if Start found no manager. Resetting it makes a repeated call do nothing.
    for (auto* token : {&_powerUpToken, &_killToken}) {
        if (*token) (*token)->Dispose();
        token->reset();
    }
}

void SpeedParticle::handleGameMessage(const PowerUpMessage& message) {
    if (!alive) return;
    try {
        engine::ParticleSystem* effect = particle.Get();
        if (!effect) return;
        switch (message.Content().Type) {
            case Common::PowerUpType::Boost: effect->Play(); break;
            case Common::PowerUpType::BoostEnd: effect->Stop(); break;
            default: break;
        }
    } catch (const std::exception& error) {
        // A standard exception ends here in the log and does not reach the publisher of the
        // message.
        engine::services::CrashReport::LogException(error, "SpeedParticle.handleGameMessage");
    }
}

// Other kill types leave the effect alone.
void SpeedParticle::handleGameMessage(const BodyPartKillMessage& message) {
    if (!alive || message.Content() != Common::BodyPartKillType::PlayerDead) return;
    alive = false;
    if (engine::ParticleSystem* effect = particle.Get()) effect->Stop();
}

}  // namespace Tarnwick::Vehicle
