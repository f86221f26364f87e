#pragma once
// One breakable part of the player's car (hood, bumper, door...), held to the car's
// body by a breakable fixed joint. It registers with the car's body, and when its joint
// breaks (or a kill order removes it) it announces the loss, drops the wheel or antenna
// that only it still held, leaves the car and flies off.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Common.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class Rigidbody;
}

namespace Tarnwick::Vehicle {

class VehiclePartCollision : public engine::Behaviour {
public:
    // Cleared by the first kill order; power-ups and props ignore contacts with dead parts.
    bool IsAlive = true;
    // A wheel object (physics wheel, wheel model as its first child) hanging on this part.
    engine::Ref<engine::GameObject> AttachedWheel;
    // An antenna object (box collider, hinge joint) hanging on this part.
    engine::Ref<engine::GameObject> AttachedAntenna;

    // One kill order. `forceKill` is part of the order's shape; the outcome is decided
    // by the stored kill type and the two message flags.
    void KillPart(bool forceKill, bool sendMessage, bool displayMessage);
    void handleGameMessage(const Messages::BodyPartKillMessage& message);

    // True once the part has come off its joint (by a crash or a kill order).
    bool broken() const { return _broken; }
    Common::BodyPartKillType bodyPartKillType() const { return _bodyPartKillType; }

    // Sets a body at rest and gives it a random push of up to PartKillForce per
    // kilogram along each axis, over one physics step.
    static void Kick(engine::Rigidbody& body);

    void Start() override;
    void OnDestroy() override;
    void OnJointBreak(float breakForce) override;

private:
    void BreakOff();
    void DropWheel();
    void DropAntenna();
    // How many parts under this part's parent hold an object of that name (this part
    // no longer counts once it has let go).
    int HoldersOf(const std::string& objectName, bool wheel) const;

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
    bool _sendMessage = true;
    bool _displayMessage = true;
    Common::BodyPartKillType _bodyPartKillType = Common::BodyPartKillType::None;
    bool _broken = false;  // the break procedure has run; it runs once
};

}  // namespace Tarnwick::Vehicle
