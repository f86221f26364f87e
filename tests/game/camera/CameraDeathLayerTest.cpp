// The death overlay: hidden from the start, shown on the player's death only.

#include "CameraTestFixture.h"
#include "engine/core/Destroy.h"
#include "game/camera/CameraDeathLayer.h"

namespace {

TEST_F(CameraTest, DeathLayerShowsItsPanelOnlyOnThePlayersDeath) {
    engine::GameObject* panel = engine::GameObject::Create("DeathPanel");
    auto* layer = engine::GameObject::Create("DeathLayer")->AddComponent<CameraDeathLayer>();
    layer->DeathPanel = panel;
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());

    // These go out while the game state is still Running; Die() sets Dead first and then publishes
    // PlayerDead.
    for (KillType k : {KillType::ForceKill, KillType::ForceKillNoMessage, KillType::ForceKillDontBreak}) Kill(k);
    EXPECT_FALSE(panel->activeSelf());
    Die();
    EXPECT_TRUE(panel->activeSelf());

    // Counted while the layer is alive, so its one subscription must be gone after the frame that
    // follows Destroy.
    const std::size_t subscribed = hub().SubscriptionCount();
    engine::Destroy(layer->gameObject());
    Frames(1);
    EXPECT_EQ(hub().SubscriptionCount(), subscribed - 1);
}

TEST_F(CameraTest, DeathLayerWithoutAPanelIsHarmless) {
    engine::GameObject::Create("DeathLayer")->AddComponent<CameraDeathLayer>();
    Frames(1);
    Die();
    Frames(1);
    // SetUp clears the crash entries, so an empty list covers the layer's start, the death and the
    // frame after it.
    EXPECT_TRUE(engine::services::CrashReport::Entries().empty());
}

}  // namespace
