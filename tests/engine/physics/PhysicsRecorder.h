/*
 * Turns the physics callbacks its object receives into PhysicsEvent entries in one vector, in
 * order of arrival. The overrides funnel through Add, which stamps the entry with the current
 * world's step count, and the collision and joint callbacks then fill their extra field in the
 * entry just pushed. Tests run the world first and query the list afterwards through Count and
 * First.
 */
#pragma once
// A behaviour that writes down the physics callbacks it receives, with the physics
// step they arrived in.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

struct PhysicsEvent {
    std::string kind;  // "TriggerEnter", "TriggerStay", "TriggerExit", "CollisionEnter", "JointBreak"
    std::int64_t step = 0;
    engine::Ref<engine::Collider> other;
    engine::Collision collision;
    float breakForce = 0.0f;
};

class PhysicsRecorder : public engine::Behaviour {
public:
    std::vector<PhysicsEvent> events;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) n += e.kind == kind ? 1 : 0;
        return n;
    }
    // The result points into events, so a later callback that grows the vector can invalidate it.
    // It is null when no such event arrived.
    const PhysicsEvent* First(const std::string& kind) const {
        for (const auto& e : events) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }

    void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", &other); }
    void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", &other); }
    void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", &other); }
    void OnCollisionEnter(const engine::Collision& collision) override {
        Add("CollisionEnter", collision.collider);
        events.back().collision = collision;
    }
    void OnJointBreak(float breakForce) override {
        Add("JointBreak", nullptr);
        events.back().breakForce = breakForce;
    }

private:
    // A physics world must be current, as its step count is read here; other is null for a joint
    // break.
    void Add(const std::string& kind, engine::Collider* other) {
        PhysicsEvent e;
        e.kind = kind;
        e.step = engine::PhysicsWorld::Current()->stepCount();
        e.other = other;
        events.push_back(std::move(e));
    }
};
