/*
 * Turns Bullet's contact points into Enter, Stay and Exit callbacks. Update collects the touching
 * points, sorts them by collider pair and merges them with the sorted pairs of the update before,
 * queueing events as pairs begin, last or end. Deliver then sends the queue to the behaviours on
 * both sides. Update only appends events, so they gather until Deliver or Clear empties the queue.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyNative.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderNative.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WorldState.h"

namespace engine {

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine

namespace engine::physics_detail {

namespace {

// Points further apart than this do not count as touching (Bullet keeps nearby points
// in its manifolds before they meet).
constexpr float kTouchDistance = 0.005f;
// Limits the points copied into a pair; the impulse sum still covers every touching point.
constexpr std::size_t kMaxReportedContacts = 8;

// Pairs and events outlive the step that made them, so the reference may have gone null or its
// collider may have left the world since.
bool Live(const Ref<Collider>& collider) {
    Collider* c = collider.Get();
    return c && c->native()->registered && c->isActiveAndEnabled();
}

// By the time contacts are read the solver has already changed a dynamic body's velocity, so the
// one saved at the start of the sub-step is used. A body landing at 5 m/s would otherwise report
// almost nothing. Static scenery has no body and counts as still.
glm::vec3 VelocityOf(const ObjectTag& tag) {
    if (!tag.body) return glm::vec3(0.0f);
    if (tag.body->isKinematic()) return ToGlm(tag.body->native()->body->getLinearVelocity());
    return tag.body->native()->stepStartVelocity;
}

// The behaviours that hear about a collider's contacts: those on its object and on its
// body's object, each once. Disabled behaviours hear them too (they may enable
// themselves in response); inactive objects do not.
std::vector<Ref<Behaviour>> Receivers(Collider& collider) {
    // Gathered as references before any callback runs, because a callback may add or destroy
    // components while the list is being used.
    std::vector<Ref<Behaviour>> receivers;
    auto collect = [&](GameObject* go) {
        if (!go || !go->activeInHierarchy()) return;
        for (const auto& c : go->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->IsDestroyed() || !b->awoken()) continue;
            // When the body sits on the collider's own object both passes walk the same
            // components, and this search keeps the second from adding them again.
            if (std::find(receivers.begin(), receivers.end(), Ref<Behaviour>(b)) == receivers.end()) {
                receivers.emplace_back(b);
            }
        }
    };
    collect(collider.gameObject());
    if (Rigidbody* body = collider.attachedRigidbody()) collect(body->gameObject());
    return receivers;
}

}  // namespace

// Call it after a step, while Bullet's manifolds still hold that step's points. Touches keep raw
// manifold pointers that are used only within this call.
void ContactTracker::Update(WorldState& world) {
    // Every touching point, as plain pointers; details are gathered only for new pairs.
    _touches.clear();
    btCollisionDispatcher& dispatcher = *world.dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const auto* tag0 = static_cast<const ObjectTag*>(manifold->getBody0()->getUserPointer());
        const auto* tag1 = static_cast<const ObjectTag*>(manifold->getBody1()->getUserPointer());
        if (!tag0 || !tag1) continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > kTouchDistance) continue;
            // A body has one tag for all its colliders, so the point's child index is needed to
            // find the one that touched.
            Collider* c0 = tag0->ColliderAt(point.m_index0);
            Collider* c1 = tag1->ColliderAt(point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet may list the two bodies in either order. The lower ID becomes `a`, so a pair
            // keeps the same key from step to step: IDs 12 and 7 give a = 7, b = 12 and swapped =
            // true.
            const bool swapped = c1->GetInstanceID() < c0->GetInstanceID();
            Touch t;
            t.a = swapped ? c1 : c0;
            t.b = swapped ? c0 : c1;
            t.idA = t.a->GetInstanceID();
            t.idB = t.b->GetInstanceID();
            t.manifold = manifold;
            t.point = p;
            t.swapped = swapped;
            _touches.push_back(t);
        }
    }
    // Puts the points of one pair next to each other and the pairs in the order of `_previous`,
    // which the merge below relies on. Manifold and point only break ties.
    std::sort(_touches.begin(), _touches.end(), [](const Touch& x, const Touch& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.manifold != y.manifold ? std::less<const void*>()(x.manifold, y.manifold) : x.point < y.point;
    });

    // Merges two sorted lists. With previous pairs (1,2) and (3,4) and touches for (1,2) and
    // (2,5), the first lasts, (2,5) begins, and (3,4) is left for the loop at the end.
    _current.clear();
    std::size_t j = 0;  // walks _previous alongside
    for (std::size_t i = 0; i < _touches.size();) {
        std::size_t end = i + 1;
        while (end < _touches.size() && _touches[end].idA == _touches[i].idA && _touches[end].idB == _touches[i].idB) {
            ++end;
        }
        const Touch& first = _touches[i];
        // Pairs that ended before this one.
        while (j < _previous.size() && (_previous[j].idA < first.idA ||
                                        (_previous[j].idA == first.idA && _previous[j].idB < first.idB))) {
            Pair& gone = _previous[j++];
            // Solid pairs end without an event, and a trigger pair does too when either collider
            // is no longer live.
            if (gone.trigger && Live(gone.a) && Live(gone.b)) _events.push_back({Kind::TriggerExit, std::move(gone)});
        }
        if (j < _previous.size() && _previous[j].idA == first.idA && _previous[j].idB == first.idB) {
            Pair& lasting = _previous[j++];
            // The event takes a copy because the pair itself moves on into `_current`.
            if (lasting.trigger) _events.push_back({Kind::TriggerStay, lasting});
            _current.push_back(std::move(lasting));
        } else {
            Pair pair;
            pair.idA = first.idA;
            pair.idB = first.idB;
            pair.a = first.a;
            pair.b = first.b;
            // Decided once, when the pair begins, and kept for as long as it lasts.
            pair.trigger = first.a->isTrigger() || first.b->isTrigger();
            if (!pair.trigger) {
                for (std::size_t k = i; k < end; ++k) {
                    const Touch& t = _touches[k];
                    const auto* manifold = static_cast<const btPersistentManifold*>(t.manifold);
                    const btManifoldPoint& point = manifold->getContactPoint(t.point);
                    // Bullet's normal points from its second body toward its first.
                    const glm::vec3 normalToFirst = ToGlm(point.m_normalWorldOnB);
                    // Stored from the side of `a`, so the normal turns round when `a` is Bullet's
                    // second body. Send flips it again for `b`.
                    const glm::vec3 normalToA = t.swapped ? -normalToFirst : normalToFirst;
                    pair.impulseOnA += normalToA * point.getAppliedImpulse();
                    if (pair.contacts.size() < kMaxReportedContacts) {
                        ContactPoint contact;
                        contact.point = 0.5f * (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB()));
                        contact.normal = normalToA;
                        contact.separation = point.getDistance();
                        contact.thisCollider = first.a;
                        contact.otherCollider = first.b;
                        pair.contacts.push_back(contact);
                    }
                }
                const auto* manifold = static_cast<const btPersistentManifold*>(first.manifold);
                const auto* tag0 = static_cast<const ObjectTag*>(manifold->getBody0()->getUserPointer());
                const auto* tag1 = static_cast<const ObjectTag*>(manifold->getBody1()->getUserPointer());
                // The tags follow Bullet's body order, so a swapped pair takes the velocity of `a`
                // from the second tag.
                pair.velocityA = first.swapped ? VelocityOf(*tag1) : VelocityOf(*tag0);
                pair.velocityB = first.swapped ? VelocityOf(*tag0) : VelocityOf(*tag1);
            }
            _events.push_back({pair.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair});
            // The event already has its copy of the contacts. The lasting pair needs only its IDs,
            // references and trigger flag, and should not hold raw collider pointers beyond this
            // step.
            pair.contacts.clear();
            _current.push_back(std::move(pair));
        }
        i = end;
    }
    // What remains sorts after the last touching pair; when nothing touches, every previous pair
    // ends here.
    while (j < _previous.size()) {
        Pair& gone = _previous[j++];
        if (gone.trigger && Live(gone.a) && Live(gone.b)) _events.push_back({Kind::TriggerExit, std::move(gone)});
    }
    // `_current` is now the reference for the next update. The old list, with its moved-from
    // pairs, is cleared there and its memory reused.
    std::swap(_previous, _current);
}

void ContactTracker::Deliver() {
    // The queue is taken out first, so a callback that leads to Clear or queues new events cannot
    // disturb this loop.
    std::vector<Event> events = std::move(_events);
    _events.clear();
    for (const Event& event : events) Send(event);
}

// Tells the side of `a` first, then `b`. If a callback on the first side switches either collider
// off, the second side hears nothing.
void ContactTracker::Send(const Event& event) {
    const Pair& pair = event.pair;
    for (int side = 0; side < 2; ++side) {
        const Ref<Collider>& self = side == 0 ? pair.a : pair.b;
        const Ref<Collider>& other = side == 0 ? pair.b : pair.a;
        // Something earlier in this step may have switched either collider off.
        if (!Live(self) || !Live(other)) return;
        Collider& otherCollider = *other.Get();
        Collision collision;
        if (event.kind == Kind::CollisionEnter) {
            collision.collider = &otherCollider;
            collision.rigidbody = otherCollider.attachedRigidbody();
            const glm::vec3 selfVelocity = side == 0 ? pair.velocityA : pair.velocityB;
            const glm::vec3 otherVelocity = side == 0 ? pair.velocityB : pair.velocityA;
            // If this side falls at (0, -5, 0) onto static scenery it receives (0, 5, 0), and the
            // scenery's side receives (0, -5, 0).
            collision.relativeVelocity = otherVelocity - selfVelocity;
            collision.impulse = side == 0 ? pair.impulseOnA : -pair.impulseOnA;
            collision.contacts = pair.contacts;
            for (ContactPoint& c : collision.contacts) {
                if (side == 1) {
                    c.normal = -c.normal;
                    std::swap(c.thisCollider, c.otherCollider);
                }
            }
        }
        // Looked up at delivery, so behaviours added or objects deactivated by earlier events are
        // taken into account.
        for (const Ref<Behaviour>& ref : Receivers(*self.Get())) {
            Behaviour* b = ref.Get();
            // Checked again for each receiver, since the one before may have destroyed this
            // behaviour or disabled the other collider.
            if (!b || !Live(other)) continue;
            switch (event.kind) {
                case Kind::TriggerEnter:
                    Scene::GuardCall(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(otherCollider); });
                    break;
                case Kind::TriggerStay:
                    Scene::GuardCall(*b, "OnTriggerStay", [&] { b->OnTriggerStay(otherCollider); });
                    break;
                case Kind::TriggerExit:
                    Scene::GuardCall(*b, "OnTriggerExit", [&] { b->OnTriggerExit(otherCollider); });
                    break;
                case Kind::CollisionEnter:
                    Scene::GuardCall(*b, "OnCollisionEnter", [&] { b->OnCollisionEnter(collision); });
                    break;
            }
        }
    }
}

// Forgets all pairs without sending Exit. Colliders still touching at the next update count as new
// and get Enter again.
void ContactTracker::Clear() {
    _previous.clear();
    _current.clear();
    _touches.clear();
    _events.clear();
}

}  // namespace engine::physics_detail
