/*
 * Parts report by message: a registration adds a name and raises the count, a removal moves the
 * name to the lost list and then lets killBody decide. killBody weighs the parts left against the
 * count together with the game state; when the car dies it drops the subscriptions, sets the state
 * to Dead, tells the parts how to break and starts OrbitDelay. The subscriptions must go before
 * the kill messages are published, because parts breaking off send removals that would otherwise
 * lead back into killBody.
 */
#include "game/vehicle/VehicleBody.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Analytics.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/CameraMessage.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

void VehicleBody::Awake() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    // The handlers hold a Ref and look the body up on each message, so one arriving after the body
    // is gone does nothing.
    engine::Ref<VehicleBody> self(this);
    registerToken = manager->Messenger().Subscribe<BodyPartMessageRegister>(
        [self](const BodyPartMessageRegister& m) {
            if (VehicleBody* body = self.Get()) body->handleRegister(m);
        });
    removeToken = manager->Messenger().Subscribe<BodyPartMessageRemove>([self](const BodyPartMessageRemove& m) {
        if (VehicleBody* body = self.Get()) body->RemovePart(m);
    });
}

void VehicleBody::OnDestroy() { DropSubscriptions(); }

void VehicleBody::DropSubscriptions() {
    // Dispose works even when the hub has already gone with its manager.
    if (registerToken) registerToken->Dispose();
    if (removeToken) removeToken->Dispose();
    registerToken.reset();
    removeToken.reset();
}

void VehicleBody::handleRegister(const BodyPartMessageRegister& message) {
    std::unique_lock lock(bodyLock, std::chrono::milliseconds(bodyLockTimeout));
    if (!lock.owns_lock()) return;
    bodyParts.push_back(message.Content());
    // Raised only when the name was stored, and not lowered on a loss: it is the total against
    // which killBody measures the parts left.
    ++bodyPartsCount;
}

void VehicleBody::RemovePart(const BodyPartMessageRemove& message) {
    const std::string& name = message.Content();
    if (name == Common::MESSAGE_ALL) {
        // No part is taken off the list here; the flag alone makes killBody's test hold in
        // whatever state the game is.
        _forceKill = true;
        killBody();
        return;
    }
    {
        std::unique_lock lock(bodyLock, std::chrono::milliseconds(bodyLockTimeout));
        if (!lock.owns_lock()) return;  // dropped, as a removal that cannot wait
        auto it = std::find(bodyParts.begin(), bodyParts.end(), name);
        if (it != bodyParts.end()) bodyParts.erase(it);
        removedBodyParts.push_back(name);
    }
    // Runs after the lock is released, so the death sequence does not publish its messages with
    // bodyLock held.
    killBody();
}

void VehicleBody::killBody() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    using States = GameManager::GameStates;
    const std::size_t remaining = bodyParts.size();
    // The comparison below is strict: with 9 parts registered, 3.0 > 3 fails, so a car with 3 left
    // survives and one with 2 does not.
    const double registered = static_cast<double>(bodyPartsCount);
    // Read before the switch to Dead, because the log entry and the choice of kill message below
    // depend on the state in which the car died.
    const States state = manager->GameState();
    // Fewer than a third of the registered parts left (real division: 10 parts die at 3).
    const bool tooFewParts = registered / 3.0 > static_cast<double>(remaining);
    const bool dies = (state == States::Running && (remaining == 0 || tooFewParts)) || state == States::Water ||
                      state == States::GameRestart || _forceKill;
    if (!dies) return;

    if (state == States::Running) manager->SessionStats.NoteReason(EndReason::PartsLost);
    engine::services::Analytics::LogEvent(Common::Analytics::KillBody, "reason", GameManager::ToString(state));
    DropSubscriptions();  // the sequence runs once per car
    manager->SetGameState(States::Dead);

    // A separate object, so it is still there for the cameras once OrbitDelay has switched the
    // car's root off.
    engine::GameObject* marker = engine::GameObject::Create("deadplayer");
    toOrbit = marker;
    if (engine::Transform* root = transform()->parent()) marker->transform()->SetPosition(root->position());

    if (state != States::Water) {
        if (engine::GameObject* player = engine::GameObject::FindWithTag(Common::TAG_PLAYER)) {
            if (auto* body = player->GetComponent<engine::Rigidbody>()) {
                body->SetVelocity(glm::vec3(0.0f));
                body->SetAngularVelocity(glm::vec3(0.0f));
            }
        }
    }

    auto& messenger = manager->Messenger();
    if (state == States::GameRestart || tooFewParts) {
        messenger.Publish(BodyPartKillMessage(this, Common::BodyPartKillType::ForceKillNoMessage));
    } else if (state == States::Water) {
        messenger.Publish(BodyPartKillMessage(this, Common::BodyPartKillType::ForceKillDontBreak));
    }
    messenger.Publish(BodyPartKillMessage(this, Common::BodyPartKillType::PlayerDead));
    StartCoroutine(OrbitDelay());
}

engine::Routine VehicleBody::OrbitDelay() {
    auto wait = engine::WaitForSeconds{1.0f};
    co_await wait;
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    const std::string target = toOrbit ? toOrbit->name() : std::string("deadplayer");
    manager->Messenger().Publish(CameraMessage(this, target));
    manager->Messenger().Publish(ButtonEventMessage(this, Common::ButtonType::EndScreenStart));
    if (manager->SessionStats.Reason.empty()) manager->SessionStats.Reason = EndReason::Unknown;
    if (engine::Transform* root = transform()->parent()) root->gameObject()->SetActive(false);
}
