// Spawn points registering with the manager, and power-ups collected by the car.

#include "WorldTestFixture.h"

#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "game/vehicle/VehiclePartCollision.h"
#include "game/world/PowerUpCollider.h"
#include "game/world/SpawnPoint.h"

namespace {

// The fields are set after the component is added but before any frame runs, which is early enough
// because the point checks its surroundings only then. ExtentSize is the full size of the box.
SpawnPoint* Marker(const glm::vec3& at) {
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform()->SetPosition(at);
    auto* point = marker->AddComponent<SpawnPoint>();
    point->UseBox = true;
    point->ExtentSize = {4.0f, 1.0f, 6.0f};
    return point;
}

}  // namespace

TEST_F(WorldTest, SpawnPointsRegisterBeforeTheirFirstFrameUnlessSomethingStandsThere) {
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->transform()->SetPosition({20.0f, 0.0f, 0.0f});
    crate->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    engine::GameObject* zone = engine::GameObject::Create("Zone");
    zone->transform()->SetPosition({40.0f, 0.0f, 0.0f});
    zone->AddComponent<engine::BoxCollider>(glm::vec3(3.0f))->SetIsTrigger(true);

    SpawnPoint* free = Marker({0.0f, 1.0f, 0.0f});
    // With a half extent of 2 this box reaches from 18.5 to 22.5 in x, which takes in the crate at
    // 20.
    SpawnPoint* blocked = Marker({20.5f, 0.2f, 0.0f});
    // This marker sits right in the middle of the zone, so only the trigger flag keeps it from
    // counting as occupied.
    SpawnPoint* inTrigger = Marker({40.0f, 0.0f, 0.0f});
    Frames(1);
    // Half of the 4 by 1 by 6 size given in Marker.
    EXPECT_EQ(free->halfExtent, glm::vec3(2.0f, 0.5f, 3.0f));
    EXPECT_TRUE(free->registered());
    EXPECT_FALSE(blocked->registered());
    EXPECT_TRUE(inTrigger->registered()) << "trigger volumes do not occupy a point";
    ASSERT_EQ(manager->spawnPoints().size(), 2u);
    EXPECT_EQ(manager->spawnPoints()[0].first->position, glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(WorldTest, SpawnPointOnTheGroundLayerLeftOutRegisters) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(10);
    ground->AddComponent<engine::BoxCollider>(glm::vec3(20.0f, 2.0f, 20.0f));
    SpawnPoint* counted = Marker({0.0f, 1.0f, 0.0f});
    SpawnPoint* leftOut = Marker({2.0f, 1.0f, 0.0f});
    // Clears bit 10, the ground's layer, and leaves the other layers set. Both markers touch the
    // same ground box, so the mask is what makes their results differ.
    leftOut->OccupyingLayers = ~(1 << 10);
    Frames(1);
    EXPECT_FALSE(counted->registered());
    EXPECT_TRUE(leftOut->registered());
}

class PowerUpTest : public WorldTest {
protected:
    // The collider sits on a child of the power-up. Collecting it has to remove the root above it,
    // and the particles are expected at the root's position.
    PowerUpTest() {
        root = engine::GameObject::Create("PowerUpBoost");
        root->transform()->SetPosition({5.0f, 1.0f, 7.0f});
        engine::GameObject* trigger = engine::GameObject::Create("Trigger");
        trigger->transform()->SetParent(root->transform(), false);
        collider = trigger->AddComponent<PowerUpCollider>();
        collider->PowerUp = Common::PowerUpType::Boost;
        // The template builds its object when asked, under a name by which the test can find it
        // later.
        collider->Particles = engine::Template("Sparkle", [] { return engine::GameObject::Create("Sparkle"); });
        Frames(1);
    }
    engine::GameObject* root = nullptr;
    PowerUpCollider* collider = nullptr;
};

TEST_F(PowerUpTest, TheCarCollectsItAndItGoesAFifthOfASecondLater) {
    // Follows the root and not the trigger child, to show that the whole power-up goes.
    engine::Ref<engine::GameObject> alive(root);
    collider->OnTriggerEnter(*Collider(Common::TAG_PLAYER));
    // A second collider of the same car arrives before any frame has run. It must not add a second
    // Boost, so the first touch has to close the power-up at once.
    collider->OnTriggerEnter(*Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "Wheel"));
    EXPECT_EQ(powerUps, std::vector<Common::PowerUpType>{Common::PowerUpType::Boost});
    EXPECT_FALSE(collider->alive());
    EXPECT_TRUE(collider->triggered());
    Seconds(0.1f);
    Frames(1);
    EXPECT_EQ(powerUps, (std::vector<Common::PowerUpType>{Common::PowerUpType::Boost, Common::PowerUpType::BoostRemoved}));
    EXPECT_FALSE(alive) << "the whole power-up is gone";
    engine::GameObject* sparkle = engine::GameObject::Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->transform()->position(), glm::vec3(5.0f, 1.0f, 7.0f));
    EXPECT_EQ(SoundsOf(audio->PickupCollected), 1) << "the manager played the pick-up";
}

TEST_F(PowerUpTest, LoosePartsAndOtherTagsCollectNothing) {
    engine::Collider* part = Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "Hood");
    // The part still carries the player's tag, so this flag alone tells it apart from the car. It
    // is not even entered in the list of tags.
    part->gameObject()->AddComponent<Tarnwick::Vehicle::VehiclePartCollision>()->IsAlive = false;
    collider->OnTriggerEnter(*part);
    EXPECT_TRUE(collider->collidingTags.empty());
    engine::Collider* traffic = Collider(Common::TAG_AUTOMATIC_CAR);
    // Other tags are noted while they touch, but they publish nothing and leave the power-up
    // alive.
    collider->OnTriggerEnter(*traffic);
    collider->OnTriggerEnter(*Collider(Common::TAG_AUTOMATIC_CAR));
    EXPECT_EQ(collider->collidingTags, std::vector<std::string>{Common::TAG_AUTOMATIC_CAR}) << "one entry per tag";
    // One exit clears the entry although two colliders with that tag had entered: tags are listed,
    // not counted.
    collider->OnTriggerExit(*traffic);
    EXPECT_TRUE(collider->collidingTags.empty());
    EXPECT_TRUE(powerUps.empty());
    EXPECT_TRUE(collider->alive());
}

TEST_F(PowerUpTest, ALifetimeRemovesItWhenItEnds) {
    collider->StartPowerup(2.0f);
    // The waits bracket the lifetime of 2 s: nothing at 1.9 s, removed by 2.1 s. Nobody collected
    // it, so BoostRemoved comes without a Boost before it.
    Seconds(1.9f);
    EXPECT_TRUE(powerUps.empty());
    Seconds(0.2f);
    EXPECT_EQ(powerUps, std::vector<Common::PowerUpType>{Common::PowerUpType::BoostRemoved});
}
