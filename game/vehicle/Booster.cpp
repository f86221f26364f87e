/*
 * Messages only set or clear the Boosting flag; the push, the drain and the effects all happen in
 * FixedUpdate, which also decides when a boost is over. Update refills the same reservoir every
 * frame, even during a boost. Any physics step that does not boost stops the effects, clears the
 * flag and fills the reservoir, so a boost that ran dry needs a new BoostStart.
 */
#include "game/vehicle/Booster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"

using Tarnwick::Common;

namespace {

constexpr float kBoostFloor = 0.1f;  // seconds of reservoir below which the boost ends

}  // namespace

// The limit is the maximum at the time of the call, so a larger maximum has to be set first: with
// a maximum of 10, a value of 15 is stored as 10.
void Booster::SetBoost(float value) { _boost = engine::Mathf::Clamp(value, 0.0f, _maxBoost); }

void Booster::SetBoostRegen(float value) { _boostRegen = engine::Mathf::Clamp(value, 0.0f, 1.0f); }

void Booster::Start() {
    if (engine::AudioClip* clip = BoostAudioClip.Get()) {
        if (engine::AudioSource* source = BoostAudioSource.Get()) source->SetClip(clip);
    }
    _boost = _maxBoost;
    _rigidBody = GetComponent<engine::Rigidbody>();
    // The body may sit on a parent object instead of this one.
    if (!_rigidBody.Get()) _rigidBody = GetComponentInParent<engine::Rigidbody>();
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The callback holds a Ref, not a raw this, and checks it on every message. OnDestroy disposes
    // the subscription.
    engine::Ref<Booster> self(this);
    _boostToken = manager->Messenger().Subscribe<Tarnwick::Messages::BoostMessage>([self](const Tarnwick::Messages::BoostMessage& m) {
        if (Booster* booster = self.Get()) booster->handleGameMessage(m);
    });
}

void Booster::OnDestroy() {
    if (_boostToken) _boostToken->Dispose();
    _boostToken.reset();
}

void Booster::handleGameMessage(const Tarnwick::Messages::BoostMessage& message) {
    switch (message.Content()) {
        case Common::BoostType::BoostStart: Boosting = true; break;
        case Common::BoostType::BoostEnd:
            Boosting = false;
            _boost = _maxBoost;
            break;
        default: break;
    }
}

void Booster::Update() {
    // Refill and drain overlap while boosting. With the defaults the net loss is 1 - 0.2 = 0.8 per
    // second, so going from 10 to the 0.1 floor takes about 12.4 seconds.
    if (AllowBoost) _boost = std::min(_maxBoost, _boost + engine::Time::deltaTime() * _boostRegen);
}

void Booster::FixedUpdate() {
    engine::Rigidbody* body = _rigidBody.Get();
    if (Boosting && AllowBoost && _boost > kBoostFloor) {
        if (body) body->AddForce(transform()->forward() * _boostForce, engine::ForceMode::Force);
        _boost = std::max(0.0f, _boost - engine::Time::fixedDeltaTime());
        // The first particle system stands for the whole list: its playing state decides for all
        // of them, so they are not restarted on every step. StopEffects relies on the same entry.
        if (!BoostParticles.empty() && BoostParticles.front().Get() && !BoostParticles.front()->isPlaying()) {
            for (const auto& ref : BoostParticles) {
                if (engine::ParticleSystem* particles = ref.Get()) particles->Play();
            }
        }
        if (engine::AudioSource* source = BoostAudioSource.Get(); source && !source->isPlaying()) source->Play();
        return;
    }
    StopEffects();
    Boosting = false;
    _boost = _maxBoost;
}

void Booster::StopEffects() {
    if (!BoostParticles.empty() && BoostParticles.front().Get() && BoostParticles.front()->isPlaying()) {
        for (const auto& ref : BoostParticles) {
            if (engine::ParticleSystem* particles = ref.Get()) particles->Stop();
        }
    }
    if (engine::AudioSource* source = BoostAudioSource.Get(); source && source->isPlaying()) source->Stop();
}
