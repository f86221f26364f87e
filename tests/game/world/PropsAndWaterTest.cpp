// Props that break and burst, the toilet-roll zones, and the water.

#include "WorldTestFixture.h"

#include "engine/core/Destroy.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/vehicle/VehiclePartCollision.h"
#include "game/world/TerrainProp.h"
#include "game/world/TerrainPropSpeedKill.h"
#include "game/world/ToiletRollCollider.h"
#include "game/world/Water.h"
#include "game/world/WaterSplash.h"

using Tarnwick::Terrain::TerrainProp;

// Builds one prop per call of Prop, as a three-level tree: root, the prop object with its mesh,
// and a piece below that. The burst takes the whole tree with it, so tests watch root to see
// whether the prop is gone. A second call overwrites root and piece and leaves the first tree in
// the scene.
class PropTest : public WorldTest {
protected:
    TerrainProp* Prop(Common::TerrainPropType type) {
        root = engine::GameObject::Create("CrateRoot");
        engine::GameObject* object = engine::GameObject::Create("Crate");
        object->transform()->SetParent(root->transform(), false);
        object->AddComponent<engine::MeshFilter>(engine::Primitives::Box(glm::vec3(1.0f, 2.0f, 1.0f)));
        object->AddComponent<engine::MeshRenderer>();
        piece = engine::GameObject::Create("Piece");
        piece->transform()->SetParent(object->transform(), false);
        // Hidden at first, so that finding it active after a hit proves the prop switched it on.
        piece->SetActive(false);
        auto* prop = object->AddComponent<TerrainProp>();
        prop->terrainPropType = type;
        // The type and this template are set before the frame below, so the prop's first frame
        // already has them. The lambda makes a bare object whose name lets a test find the burst.
        prop->DestroyParticle = engine::Template("Burst", [] { return engine::GameObject::Create("Burst"); });
        Frames(1);
        return prop;
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* piece = nullptr;
};

TEST_F(PropTest, TheCarBreaksItAndItBurstsAfterItsDelayScoringOnce) {
    TerrainProp* prop = Prop(Common::TerrainPropType::Destroyable);
    // A Ref turns false once its object is destroyed; the raw root pointer would not show it.
    engine::Ref<engine::GameObject> alive(root);
    ASSERT_TRUE(prop->center);
    EXPECT_FLOAT_EQ(prop->center->transform()->position().y, 1.0f) << "half the prop's height";
    prop->OnCollisionEnter(Hit(Collider(Common::TAG_PLAYER)));
    // A second collider of the same car reaches a prop that is already broken. It must add neither
    // a score nor a sound, which the counts at the end check.
    prop->OnCollisionEnter(Hit(Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "Wheel")));
    EXPECT_FALSE(prop->alive);
    EXPECT_TRUE(piece->activeSelf()) << "its broken pieces show";
    // 98 frames of 0.05 s here and 4 more below: the tree still stands at 4.9 s and is gone by 5.1
    // s, which brackets a delay of 5 s.
    Seconds(4.9f);
    EXPECT_TRUE(alive);
    Seconds(0.2f);
    EXPECT_FALSE(alive) << "the prop's parent went";
    EXPECT_EQ(manager->SessionStats.TerrainPropScore, Common::Score::TerrainProp);
    EXPECT_EQ(SoundsOf(audio->ObstacleExplosion), 1);
    ASSERT_NE(engine::GameObject::Find("Burst"), nullptr);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Burst")->transform()->position().y, 1.0f);
}

TEST_F(PropTest, OnlyTheCarBreaksItAndAFixedPropIgnoresEverything) {
    TerrainProp* prop = Prop(Common::TerrainPropType::Destroyable);
    prop->OnCollisionEnter(Hit(Collider(Common::TAG_AUTOMATIC_CAR)));
    EXPECT_TRUE(prop->alive);
    // The traffic car's contact is recorded although it breaks nothing.
    EXPECT_EQ(prop->collidingTags, std::vector<std::string>{Common::TAG_AUTOMATIC_CAR});
    engine::Collider* loose = Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "Door");
    // The door keeps the player's tag, so the tag alone cannot decide; IsAlive = false is what
    // marks the part as broken off.
    loose->gameObject()->AddComponent<Tarnwick::Vehicle::VehiclePartCollision>()->IsAlive = false;
    prop->OnCollisionEnter(Hit(loose));
    EXPECT_TRUE(prop->alive) << "a part broken off the car does not count";
    // The car still breaks the prop, so the loose door's contact under the same tag did not use up
    // the player's hit.
    prop->OnCollisionEnter(Hit(Collider(Common::TAG_PLAYER)));
    EXPECT_FALSE(prop->alive);

    TerrainProp* fixed = Prop(Common::TerrainPropType::NonDestroyable);
    fixed->OnCollisionEnter(Hit(Collider(Common::TAG_PLAYER)));
    EXPECT_TRUE(fixed->alive);
    EXPECT_TRUE(fixed->collidingTags.empty());
}

TEST_F(PropTest, FlungTooFastItBurstsATenthOfASecondLater) {
    TerrainProp* prop = Prop(Common::TerrainPropType::Destroyable);
    engine::Ref<engine::GameObject> alive(root);
    auto* body = prop->gameObject()->AddComponent<engine::Rigidbody>();
    // Without gravity the body's speed comes from SetVelocity alone, not from falling.
    body->SetUseGravity(false);
    auto* speedKill = prop->gameObject()->AddComponent<Tarnwick::Terrain::TerrainPropSpeedKill>();
    prop->OnCollisionEnter(Hit(Collider(Common::TAG_PLAYER)));  // counting down 5 s
    Frames(2);
    body->SetVelocity({25.0f, 0.0f, 0.0f});
    Frames(2);
    // Read before the burst, because the component goes with the prop's tree.
    EXPECT_TRUE(speedKill->sentMessage());
    // By the end of this step only 8 frames (2 + 2 + 4), or 0.4 s, have passed since the hit. The
    // 5 s countdown cannot explain the burst, so the speed must have shortened it.
    Seconds(0.2f);
    EXPECT_FALSE(alive);
    // Runs past the end of the first 5 s countdown, which must not score the same prop again.
    Seconds(6.0f);
    EXPECT_EQ(manager->SessionStats.TerrainPropScore, Common::Score::TerrainProp) << "once";
}

TEST_F(WorldTest, EachPassageThroughAToiletRollZoneScoresFiftyOnce) {
    auto* zone = engine::GameObject::Create("Zone")->AddComponent<Tarnwick::Terrain::ToiletRollCollider>();
    engine::Collider* nose = Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "FrontCollider");
    engine::Collider* body = Collider(Common::TAG_PLAYER);
    engine::Collider* tail = Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "BumperRear");
    // One passage: the car's colliders enter and leave one after another, the nose
    // leaving before the tail comes in.
    zone->OnTriggerEnter(*nose);
    // Inside the zone in turn: nose and body, body, body and tail, tail, none. Some collider of
    // the player is there throughout, so the later entries belong to the passage the nose opened
    // and score nothing.
    zone->OnTriggerEnter(*body);
    zone->OnTriggerExit(*nose);
    zone->OnTriggerEnter(*tail);
    zone->OnTriggerExit(*body);
    zone->OnTriggerExit(*tail);
    EXPECT_EQ(Score(), Tarnwick::Terrain::ToiletRollCollider::Points);
    EXPECT_TRUE(zone->collidingTags.empty());
    // A second passage scores again; traffic scores nothing.
    zone->OnTriggerEnter(*body);
    zone->OnTriggerEnter(*Collider(Common::TAG_AUTOMATIC_CAR));
    EXPECT_EQ(Score(), 2 * Tarnwick::Terrain::ToiletRollCollider::Points);
    // A part that vanished inside (no exit comes) does not block the next passage.
    engine::Collider* part = Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "Hood");
    zone->OnTriggerEnter(*part);
    // Now the hood is the only player's collider left inside. If the zone went on counting it
    // after its destruction, the body's next entry would look like the same passage and the score
    // would stay at two passages.
    zone->OnTriggerExit(*body);
    engine::Destroy(part->gameObject());
    // The frame lets the destruction take effect before the body comes back.
    Frames(1);
    zone->OnTriggerEnter(*body);
    EXPECT_EQ(Score(), 3 * Tarnwick::Terrain::ToiletRollCollider::Points);
}

// Sets up a water volume and a player's car already below its surface; the tests then report the
// contact themselves through OnTriggerEnter. The constructor can build objects at once because the
// base class has already created the runtime.
class WaterTest : public WorldTest {
protected:
    WaterTest() {
        engine::GameObject* volume = engine::GameObject::Create("Water");
        // A height different from the car's -1 shows where a splash gets its position: x and z
        // from the collider, y from the water, giving (3, -0.5, 4).
        volume->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        water = volume->AddComponent<Tarnwick::Terrain::Water>();
        water->Splash = engine::Template("Splash", [] {
            engine::GameObject* splash = engine::GameObject::Create("Splash");
            splash->AddComponent<Tarnwick::Terrain::WaterSplash>();
            return splash;
        });
        car = engine::GameObject::Create("Car");
        car->SetTag(Common::TAG_PLAYER);
        body = car->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
        car->transform()->SetPosition({3.0f, -1.0f, 4.0f});
        Frames(1);
    }
    int Splashes() const {
        int count = 0;
        // Splashes are made as children of the water, so its direct children are enough. Each name
        // comparison adds 1 or 0.
        for (engine::Transform* child : water->transform()->children()) count += child->gameObject()->name() == "Splash";
        return count;
    }
    Tarnwick::Terrain::Water* water = nullptr;
    engine::GameObject* car = nullptr;
    engine::Collider* body = nullptr;
};

TEST_F(WaterTest, TheCarDrivingInEndsTheRunWithASplash) {
    water->OnTriggerEnter(*body);
    EXPECT_EQ(manager->GameState(), States::Water);
    EXPECT_EQ(Score(), Common::Score::Water);
    // ASSERT rather than EXPECT, because GetChild(0) below needs a child to exist.
    ASSERT_EQ(Splashes(), 1);
    EXPECT_EQ(water->transform()->GetChild(0)->position(), glm::vec3(3.0f, -0.5f, 4.0f)) << "at the surface";
    EXPECT_EQ(SoundsOf(audio->WaterSplash), 1);
    // Three frames, then two: nothing is removed at 0.15 s and the message is out by 0.25 s, which
    // brackets the 0.2 s delay.
    Seconds(0.15f);
    EXPECT_TRUE(removals.empty());
    Seconds(0.1f);
    EXPECT_EQ(removals, std::vector<std::string>{Common::MESSAGE_ALL}) << "0.2 s later every part drops";
    Seconds(1.2f);
    EXPECT_EQ(Splashes(), 0) << "the splash removes itself";
}

TEST_F(WaterTest, OutsideARunTheCarChangesNothingButLoosePartsAlwaysSplash) {
    // MainMenu is the last state set, so the hood's first splash below also happens outside a run.
    for (States state : {States::Pause, States::Dead, States::MainMenu}) {
        manager->SetGameState(state);
        water->OnTriggerEnter(*body);
        EXPECT_EQ(manager->GameState(), state);
    }
    EXPECT_EQ(Splashes(), 0);
    EXPECT_EQ(Score(), 0);

    engine::Collider* part = Collider(Common::TAG_PLAYER, {1.0f, -1.0f, 1.0f}, "Hood");
    // This component is what tells a part from the car's body: the tag is the player's in both
    // cases, but the body would end the run.
    part->gameObject()->AddComponent<Tarnwick::Vehicle::VehiclePartCollision>();
    water->OnTriggerEnter(*part);
    manager->SetGameState(States::Running);
    water->OnTriggerEnter(*part);
    EXPECT_EQ(manager->GameState(), States::Running) << "a loose part ends no run";
    // One splash in the menu and one in the run. No frame runs in this test, so none has had time
    // to remove itself.
    EXPECT_EQ(Splashes(), 2);

    // A traffic car or anything else falling in splashes too; a part of a car that is
    // not the player's does not.
    water->OnTriggerEnter(*Collider(Common::TAG_AUTOMATIC_CAR));
    engine::Collider* trafficPart = Collider("Untagged", glm::vec3(0.0f), "Bumper");
    trafficPart->gameObject()->AddComponent<Tarnwick::Vehicle::VehiclePartCollision>();
    water->OnTriggerEnter(*trafficPart);
    EXPECT_EQ(Splashes(), 3);
    EXPECT_EQ(SoundsOf(audio->WaterSplash), 3);
}
