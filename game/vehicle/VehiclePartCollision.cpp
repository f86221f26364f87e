#include "game/vehicle/VehiclePartCollision.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <functional>

#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/services/CrashReport.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartMessageDisplay.h"
#include "game/core/messages/BodyPartMessageRegister.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/vehicle/WheelParticle.h"

namespace Tarnwick::Vehicle {

using namespace Tarnwick::Messages;
using KillType = Common::BodyPartKillType;

namespace {

// One step of dropping a wheel or antenna: a failure is reported and the next goes on.
void Guarded(const char* where, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        engine::services::CrashReport::LogException(error, where);
    } catch (...) {
        engine::services::CrashReport::LogException(std::current_exception(), where);
    }
}

// A piece that leaves the car is debris: it no longer shows through walls, so the
// silhouette the player follows stays the car's own shape, not a spray of fragments;
// lying on the wreck, it still keeps the car's silhouette off itself.
void LeaveCar(engine::GameObject& piece) {
    piece.transform()->SetParent(nullptr);
    for (auto* renderer : piece.GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetSilhouetteWhenHidden(false);
        renderer->SetKeepsSilhouettesOff(true);
    }
}

}  // namespace

void VehiclePartCollision::Start() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<VehiclePartCollision> self(this);
    // Subscribes before registering, so the part can already be killed by the time the body knows
    // it.
    _token = manager->Messenger().Subscribe<BodyPartKillMessage>([self](const BodyPartKillMessage& m) {
        if (VehiclePartCollision* part = self.Get()) part->handleGameMessage(m);
    });
    // The object's name is the key: BreakOff sends the same one, and VehicleBody looks it up in
    // its list.
    manager->Messenger().Publish(BodyPartMessageRegister(this, gameObject()->name()));
}

void VehiclePartCollision::OnDestroy() {
    if (_token) _token->Dispose();
    _token.reset();
}

void VehiclePartCollision::handleGameMessage(const BodyPartKillMessage& message) {
    const KillType kind = message.Content();
    // Stored before KillPart runs, because KillPart and BreakOff both read it.
    _bodyPartKillType = kind;
    switch (kind) {
        case KillType::ForceKill: KillPart(false, true, false); break;
        case KillType::ForceKillNoMessage:
        case KillType::ForceKillDontBreak: KillPart(true, false, false); break;
        case KillType::None:
        case KillType::PlayerDead: KillPart(true, true, false); break;
    }
}

void VehiclePartCollision::KillPart(bool /*forceKill*/, bool sendMessage, bool displayMessage) {
    if (!IsAlive) return;
    // Kept in fields because BreakOff is also reached from OnJointBreak, which knows nothing of
    // these choices.
    _sendMessage = sendMessage;
    _displayMessage = displayMessage;
    IsAlive = false;
    if (_bodyPartKillType == KillType::ForceKillDontBreak) return;  // the car sinks whole
    if (_broken) return;  // already off: nothing more to do or say
    auto* joint = GetComponent<engine::FixedJoint>();
    if (!joint || joint->isBroken()) return;
    // Disabling stops the joint at once; the component itself goes at the end of the frame.
    joint->SetEnabled(false);
    engine::Destroy(joint);
    BreakOff();
}

void VehiclePartCollision::OnJointBreak(float /*breakForce*/) { BreakOff(); }

void VehiclePartCollision::BreakOff() {
    if (_broken) return;
    _broken = true;
    if (_sendMessage) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->Messenger().Publish(BodyPartMessageRemove(this, gameObject()->name()));
            if (_displayMessage) manager->Messenger().Publish(BodyPartMessageDisplay(this, std::string()));
        }
    }
    if (_bodyPartKillType == KillType::ForceKillDontBreak) return;
    DropWheel();
    DropAntenna();
    LeaveCar(*gameObject());
    if (auto* body = GetComponent<engine::Rigidbody>()) Kick(*body);
}

// Counts by name below this part's parent, inactive parts included. If two parts hold one wheel,
// the first to break has cleared its own reference and finds 1, so the wheel stays; the second
// finds 0 and drops it.
int VehiclePartCollision::HoldersOf(const std::string& objectName, bool wheel) const {
    engine::Transform* parent = transform()->parent();
    if (!parent) return 0;
    int holders = 0;
    for (auto* part : parent->gameObject()->GetComponentsInChildren<VehiclePartCollision>(true)) {
        engine::GameObject* held = wheel ? part->AttachedWheel.Get() : part->AttachedAntenna.Get();
        if (held && held->name() == objectName) ++holders;
    }
    return holders;
}

void VehiclePartCollision::DropWheel() {
    engine::GameObject* wheel = AttachedWheel.Get();
    AttachedWheel = nullptr;  // this part no longer counts among the holders
    if (!wheel || HoldersOf(wheel->name(), true) > 0) return;  // another part still holds it
    const float mass = [&] {
        auto* body = GetComponent<engine::Rigidbody>();
        return body ? body->mass() : 1.0f;
    }();
    Guarded("VehiclePartCollision.DropWheel", [&] {
        if (auto* physicsWheel = wheel->GetComponent<engine::WheelCollider>()) physicsWheel->SetEnabled(false);
    });
    Guarded("VehiclePartCollision.DropWheel", [&] {
        if (wheel->transform()->childCount() == 0) throw std::runtime_error("wheel '" + wheel->name() + "' has no model");
        engine::GameObject* model = wheel->transform()->GetChild(0)->gameObject();
        auto* body = model->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        Kick(*body);
        // Fitted to the model's mesh when it has one, like a freshly added box.
        auto* box = model->AddComponent<engine::BoxCollider>();
        if (auto* filter = model->GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
            const engine::Bounds& bounds = filter->sharedMesh()->bounds();
            box->SetCenter(bounds.Center());
            box->SetSize(bounds.Size());
        }
    });
    Guarded("VehiclePartCollision.DropWheel", [&] {
        // The wheel's dust has no kill subscription of its own: it hears it from here.
        if (auto* dust = wheel->GetComponentInChildren<WheelParticle>(true)) {
            dust->handleGameMessage(BodyPartKillMessage(this, KillType::PlayerDead));
        }
    });
    LeaveCar(*wheel);
}

void VehiclePartCollision::DropAntenna() {
    engine::GameObject* antenna = AttachedAntenna.Get();
    AttachedAntenna = nullptr;  // this part no longer counts among the holders
    if (!antenna || HoldersOf(antenna->name(), false) > 0) return;
    Guarded("VehiclePartCollision.DropAntenna", [&] {
        if (auto* box = antenna->GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    });
    Guarded("VehiclePartCollision.DropAntenna", [&] {
        if (auto* hinge = antenna->GetComponent<engine::HingeJoint>()) {
            hinge->SetConnectedBody(nullptr);
            engine::Destroy(hinge);
        }
    });
    LeaveCar(*antenna);
}

void VehiclePartCollision::Kick(engine::Rigidbody& body) {
    body.SetVelocity(glm::vec3(0.0f));
    body.SetAngularVelocity(glm::vec3(0.0f));
    // The limit grows with the mass and ForceMode::Force divides by it again, so light and heavy
    // parts get the same range of acceleration: at mass 4 the force on an axis reaches 4 times
    // PartKillForce, and dividing by 4 gives PartKillForce.
    const float limit = Common::PartKillForce * body.mass();
    const glm::vec3 force(engine::Random::Range(-limit, limit), engine::Random::Range(-limit, limit),
                          engine::Random::Range(-limit, limit));
    body.AddForce(force, engine::ForceMode::Force);
}

}  // namespace Tarnwick::Vehicle
