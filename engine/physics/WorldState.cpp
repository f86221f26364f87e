#include "engine/physics/WorldState.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/ObjectTag.h"
#include "engine/physics/WheelSolver.h"

namespace engine::physics_detail {

namespace {

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

// Decides which pairs of objects Bullet tests at all: the layer matrix, never static
// against static, never a body against itself, and solid pairs only when one side moves
// under forces (triggers also report kinematic bodies).
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const WorldState& world) : world(world) {}
    const WorldState& world;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const ObjectTag* a = TagOf(object0);
        const ObjectTag* b = TagOf(object1);
        if (!a || !b) {
            return (proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) != 0 &&
                   (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) != 0;
        }
        if (!a->body && !b->body) return false;
        if (a->body == b->body) return false;
        if (!world.LayersCollide(a->layer, b->layer)) return false;
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
        return true;
    }
};

// Per contact point: the combined material of the two colliders, and smoothing of
// triangle-mesh edges so boxes slide over a terrain without catching on its seams.
bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* wrap0, int /*partId0*/, int index0,
                    const btCollisionObjectWrapper* wrap1, int partId1, int index1) {
    const ObjectTag* tag0 = TagOf(wrap0->getCollisionObject());
    const ObjectTag* tag1 = TagOf(wrap1->getCollisionObject());
    const Collider* c0 = tag0 ? tag0->ColliderAt(index0) : nullptr;
    const Collider* c1 = tag1 ? tag1->ColliderAt(index1) : nullptr;
    const PhysicsMaterial defaults;
    const PhysicsMaterial& m0 = c0 ? c0->material() : defaults;
    const PhysicsMaterial& m1 = c1 ? c1->material() : defaults;
    cp.m_combinedFriction = PhysicsMaterial::CombinedFriction(m0, m1);
    cp.m_combinedRestitution = PhysicsMaterial::CombinedBounciness(m0, m1);

    // Bullet's manifolds for convex against concave always hold the mesh second.
    if (wrap1->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        btAdjustInternalEdgeContacts(cp, wrap1, wrap0, partId1, index1);
    }
    return true;
}

}  // namespace

WorldState::WorldState() {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    MakeBulletWorld();
    gContactAddedCallback = &OnContactAdded;
    contacts = std::make_unique<ContactTracker>();
    wheelSolver = std::make_unique<WheelSolver>();
}

void WorldState::MakeBulletWorld() {
    world.reset();
    filter.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                       configuration.get());
    // Gravity, drag and gathered forces are integrated by the engine before each
    // sub-step (so the wheels see them); Bullet only solves contacts and joints.
    world->setGravity(btVector3(0, 0, 0));
    filter = std::make_unique<PairFilter>(*this);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->getSolverInfo().m_numIterations = 10;
    // Push interpenetrating bodies apart by position only, so resolving an overlap adds no
    // lasting velocity (a box pressed into a wall would otherwise drift back off it).
    world->getSolverInfo().m_splitImpulse = 1;
    world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
    world->getDispatchInfo().m_useContinuous = true;
    world->setForceUpdateAllAabbs(false);
}

bool WorldState::StartAfresh() {
    if (!bodies.empty() || !colliders.empty() || !joints.empty() || !wheels.empty()) return false;
    if (world->getNumCollisionObjects() > 0 || world->getNumConstraints() > 0) return false;
    MakeBulletWorld();
    return true;
}

WorldState::~WorldState() {
    // Components unregister before they are destroyed; what is left here has no owner.
    if (world) {
        for (int i = world->getNumConstraints() - 1; i >= 0; --i) world->removeConstraint(world->getConstraint(i));
        auto& objects = world->getCollisionObjectArray();
        for (int i = objects.size() - 1; i >= 0; --i) world->removeCollisionObject(objects[i]);
    }
    world.reset();
    filter.reset();
    solver.reset();
    broadphase.reset();
    dispatcher.reset();
    configuration.reset();
}

void WorldState::WakeBodiesIn(const glm::vec3& min, const glm::vec3& max) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } waker;
    const btVector3 pad(0.05f, 0.05f, 0.05f);
    broadphase->aabbTest(ToBt(min) - pad, ToBt(max) + pad, waker);
}

}  // namespace engine::physics_detail
