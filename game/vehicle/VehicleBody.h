#pragma once
// The car's body: keeps the list of breakable parts still on the car, decides when the
// car is destroyed, ends the run and, one second after the death, sends the cameras to
// the wreck and opens the end screen. Sits on a child of the car's root object.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/messages/BodyPartMessageRegister.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

class VehicleBody : public engine::Behaviour {
public:
    std::vector<std::string> removedBodyParts;  // names of the parts lost, in order of loss
    std::vector<std::string> bodyParts;         // names of the parts still on, in registration order
    std::timed_mutex bodyLock;                  // guards the two lists
    int bodyLockTimeout = 500;                  // milliseconds to wait for bodyLock
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> registerToken, removeToken;
    engine::Ref<engine::GameObject> toOrbit;  // the "deadplayer" marker created at death
    int bodyPartsCount = 0;                   // registrations received

    // True once at least one part has been lost.
    bool IsDamaged() const { return !removedBodyParts.empty(); }
    bool forceKill() const { return _forceKill; }

    // Handler of BodyPartMessageRemove: a part's name, or "all" to destroy the car at once.
    void RemovePart(const Tarnwick::Messages::BodyPartMessageRemove& message);
    // The kill decision; when it holds, the whole death sequence (once per car).
    void killBody();

    // Subscribes when the car is built, so the body always hears its parts register,
    // whatever the order in which the car's components start.
    void Awake() override;
    void OnDestroy() override;

private:
    void handleRegister(const Tarnwick::Messages::BodyPartMessageRegister& message);
    void DropSubscriptions();
    engine::Routine OrbitDelay();

    bool _forceKill = false;  // set by a remove-all request
};
