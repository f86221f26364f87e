// The loop-the-loop's triggers and the pairing of their passes into completed loops.

#include "WorldTestFixture.h"

#include "engine/render/ParticleSystem.h"
#include "game/world/LoopTheLoopModel.h"
#include "game/world/LoopTheLoopParticleShooter.h"
#include "game/world/LoopTheLoopTrigger.h"

using Tarnwick::Terrain::LoopTheLoopTrigger;

// Sets up one model with two triggers and plays a pass by calling OnTriggerEnter directly, so no
// moving body or physics contact is needed. What comes out is read from the inherited list of loop
// messages.
class LoopTest : public WorldTest {
protected:
    LoopTest() {
        model = engine::GameObject::Create("Model")->AddComponent<LoopTheLoopModel>();
        entry = Trigger("Entry", Common::RampLoopType::LoopStartEnter);
        exit = Trigger("Exit", Common::RampLoopType::LoopEndEnter);
        car = Collider(Common::TAG_PLAYER);
        // One frame lets the new components start before the first pass reaches them.
        Frames(1);
    }
    LoopTheLoopTrigger* Trigger(const char* name, Common::RampLoopType type) {
        auto* trigger = engine::GameObject::Create(name)->AddComponent<LoopTheLoopTrigger>();
        trigger->TriggerType = type;
        return trigger;
    }
    // The list grows through the whole test, so expected counts are running totals and not
    // completions since the last check.
    int Completions() const {
        return static_cast<int>(std::count(loops.begin(), loops.end(), Common::RampLoopType::LoopComplete));
    }
    LoopTheLoopModel* model = nullptr;
    LoopTheLoopTrigger* entry = nullptr;
    LoopTheLoopTrigger* exit = nullptr;
    engine::Collider* car = nullptr;
};

TEST_F(LoopTest, PassesPairWithinOneSecondInEitherOrder) {
    entry->OnTriggerEnter(*car);
    Seconds(0.6f);
    exit->OnTriggerEnter(*car);
    EXPECT_EQ(Completions(), 1);
    EXPECT_FALSE(model->waitingForSecondEnd());

    // The pause puts the first pair well outside the one-second window, so the next two passes can
    // pair only with each other.
    Seconds(2.0f);
    exit->OnTriggerEnter(*car);  // driven backwards
    Seconds(0.5f);
    entry->OnTriggerEnter(*car);
    EXPECT_EQ(Completions(), 2);
}

// The exit comes 1.4 s after the entry, too late to pair, but it becomes the first pass of a new
// wait. The entry at 2.3 s is 0.9 s after that and completes the loop.
TEST_F(LoopTest, ASecondPassTooLateStartsANewWait) {
    entry->OnTriggerEnter(*car);
    Seconds(1.4f);
    exit->OnTriggerEnter(*car);
    EXPECT_EQ(Completions(), 0);
    EXPECT_TRUE(model->waitingForSecondEnd());
    Seconds(0.9f);
    entry->OnTriggerEnter(*car);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LoopTest, ATriggerAnnouncesOncePerRestHoweverManyCollidersPass) {
    entry->OnTriggerEnter(*car);
    entry->OnTriggerEnter(*Collider(Common::TAG_PLAYER, glm::vec3(0.0f), "Wheel"));
    Seconds(0.5f);
    // This pass at 0.5 s is swallowed and does not lengthen the rest, since the trigger answers
    // again 0.4 s later. Two passes of the same trigger then make a completed loop: the pairing
    // does not ask for both ends.
    entry->OnTriggerEnter(*car);
    EXPECT_EQ(std::count(loops.begin(), loops.end(), Common::RampLoopType::LoopStartEnter), 1);
    Seconds(0.4f);
    entry->OnTriggerEnter(*car);  // 0.9 s after the first: re-armed, and pairs with it
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LoopTest, EveryModelCompletesAndTheShooterFiresItsChildren) {
    engine::GameObject::Create("SecondModel")->AddComponent<LoopTheLoopModel>();
    engine::GameObject* fireworks = engine::GameObject::Create("Fireworks");
    auto* shooter = fireworks->AddComponent<LoopTheLoopParticleShooter>();
    engine::GameObject::Create("Plain")->transform()->SetParent(fireworks->transform(), false);
    engine::GameObject* fountain = engine::GameObject::Create("Fountain");
    fountain->transform()->SetParent(fireworks->transform(), false);
    auto* system = fountain->AddComponent<engine::ParticleSystem>();
    system->main().playOnAwake = false;
    system->emission().rateOverTime = 0.0f;
    system->emission().bursts = {engine::ParticleBurst{0.0f, 7}};
    system->Stop();  // it woke (and played) before it was told not to
    // The children were attached after the shooter was added, so it has to gather its particle
    // systems no earlier than this frame.
    Frames(1);
    ASSERT_EQ(shooter->particleSystems.size(), 1u) << "the child without a system is skipped";

    entry->OnTriggerEnter(*car);
    exit->OnTriggerEnter(*car);
    Frames(1);
    EXPECT_EQ(Completions(), 2) << "each model publishes its own completion";
    // Two completions arrive before the frame runs, yet the count is 7 and not 14.
    EXPECT_EQ(system->particleCount(), 7) << "fired (twice in the frame: one burst)";
}
