/*
 * Start gathers the particle systems once, and each LoopComplete message then restarts them all
 * together. Children added after Start are not included, and the pass messages of the loop's ends
 * are ignored.
 */
#include "game/world/LoopTheLoopParticleShooter.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/CrashReport.h"
#include "game/tricks/TrickContext.h"

using Tarnwick::Common;

void LoopTheLoopParticleShooter::Start() {
    token = TrickContext::Subscribe<LoopTheLoopTriggerMessage>(this, &LoopTheLoopParticleShooter::handleGameMessage);
    for (engine::Transform* child : transform()->children()) {
        // Caught per child, so one failing lookup does not cost the remaining children their
        // effect.
        try {
            if (auto* system = child->gameObject()->GetComponent<engine::ParticleSystem>()) particleSystems.push_back(system);
        } catch (const std::exception& e) {
            engine::services::CrashReport::LogException(e, "LoopTheLoopParticleShooter.Start");
        }
    }
}

void LoopTheLoopParticleShooter::OnDestroy() { TrickContext::Unsubscribe(token); }

void LoopTheLoopParticleShooter::handleGameMessage(const LoopTheLoopTriggerMessage& message) {
    if (message.Content() != Common::RampLoopType::LoopComplete) return;
    for (engine::ParticleSystem* system : particleSystems) {
        // Stopping first lets a loop completed during the previous burst begin a new one.
        system->Stop();
        system->Play();
        system->emission().enabled = true;
    }
}
