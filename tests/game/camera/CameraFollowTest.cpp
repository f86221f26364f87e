// The chase camera: trailing its target alive, the orbit request and the circling of
// the wreck after the death, the minimum heights, and its subscription.

#include <cmath>

#include "CameraTestFixture.h"
#include "engine/core/Destroy.h"
#include "engine/math/Rotation.h"
#include "game/camera/CameraFollow.h"
#include "game/core/messages/CameraMessage.h"

namespace {

using Tarnwick::Messages::CameraMessage;
using Tarnwick::Utils::CameraFollow;

class CameraFollowTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        target = engine::GameObject::Create("Car");
        chase = engine::GameObject::Create("ChaseCamera")->AddComponent<CameraFollow>();
        chase->target = target->transform();
        chase->offset = glm::vec3(0.0f, 3.0f, -8.0f);
        chase->SetFollow(true);
        Frames(1);
    }
    void Request(const std::string& name) { Publish<CameraMessage>(name); }
    glm::vec3 position() const { return chase->transform()->position(); }
    // The wreck's marker as the car body leaves it.
    engine::GameObject* Wreck(const glm::vec3& where) {
        engine::GameObject* marker = engine::GameObject::Create("deadplayer");
        marker->transform()->SetPosition(where);
        return marker;
    }

    engine::GameObject* target = nullptr;
    CameraFollow* chase = nullptr;
};

TEST_F(CameraFollowTest, TrailsTheTargetAtItsOffsetInTheTargetsAxes) {
    target->transform()->SetPositionAndRotation(glm::vec3(10.0f, 0.0f, 0.0f), engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    // The position closes in within a few frames, the rotation at dt x 1 a frame.
    Frames(5);
    EXPECT_NEAR(glm::distance(position(), glm::vec3(2.0f, 3.0f, 0.0f)), 0.0f, 0.05f);
    Frames(400);
    // Heading +X, "behind" is -X.
    EXPECT_NEAR(glm::distance(position(), glm::vec3(2.0f, 3.0f, 0.0f)), 0.0f, 0.05f);
    const glm::vec3 toTarget = glm::normalize(target->transform()->position() - position());
    EXPECT_GT(glm::dot(chase->transform()->forward(), toTarget), 0.99f);
}

TEST_F(CameraFollowTest, MinimumHeightsAliveAndDead) {
    struct Case {
        float minHeight;
        float offsetY;
        float expectedY;
    };
    // An offset below the target is raised to the target's height, then to the minimum
    // unless the minimum is switched off (0.1 or less).
    const Case cases[] = {{0.5f, -3.0f, 0.5f}, {2.0f, 1.0f, 2.0f}, {0.1f, -3.0f, 0.0f}, {0.5f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        chase->CameraMinHeight = c.minHeight;
        chase->offset = glm::vec3(0.0f, c.offsetY, -8.0f);
        Frames(30);
        EXPECT_NEAR(position().y, c.expectedY, 0.01f) << "minimum " << c.minHeight << ", offset " << c.offsetY;
    }

    // Dead, easing toward a wreck on the ground with a low offset: lifted to the dead
    // minimum right above the wreck's x, keeping its own z.
    chase->offset = glm::vec3(0.0f, 1.0f, -8.0f);
    Die();
    Wreck(glm::vec3(4.0f, 0.0f, 12.0f));
    Request("deadplayer");
    Frames(1);
    EXPECT_FLOAT_EQ(position().y, chase->CameraMinHeightDead);
    EXPECT_FLOAT_EQ(position().x, 4.0f);
}

TEST_F(CameraFollowTest, DeadPlayerRequestEasesToTheWreckThenCirclesIt) {
    chase->CameraMinHeightDead = 0.0f;
    chase->offset = glm::vec3(0.0f, 6.0f, -10.0f);
    Frames(30);
    Die();
    const glm::vec3 wreck(20.0f, 0.0f, 30.0f);
    Wreck(wreck);
    // Dead but no orbit target yet: the camera waits where it is.
    const glm::vec3 waiting = position();
    Frames(10);
    EXPECT_EQ(position(), waiting);

    Request("deadplayer");
    ASSERT_NE(chase->orbitTarget(), nullptr);
    EXPECT_FALSE(chase->orbitCamera());
    const glm::vec3 goal = wreck + glm::vec3(0.0f, 6.0f, -10.0f);
    const float before = glm::distance(position(), goal);
    Frames(59);
    EXPECT_FALSE(chase->orbitCamera()) << "circling starts a second after the request";
    const float eased = glm::distance(position(), goal);
    EXPECT_LT(eased, before * 0.5f);
    Frames(2);
    ASSERT_TRUE(chase->orbitCamera());

    // Ten degrees a second about the vertical through the wreck, at the same radius and
    // height, always looking at it.
    const glm::vec3 start = position() - wreck;
    Frames(180);
    const glm::vec3 now = position() - wreck;
    EXPECT_NEAR(now.y, start.y, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(now.x, now.z)), glm::length(glm::vec2(start.x, start.z)), 1e-3f);
    const float turned = std::atan2(glm::cross(start, now).y, glm::dot(glm::vec2(start.x, start.z), glm::vec2(now.x, now.z)));
    EXPECT_NEAR(std::abs(turned) * 180.0f / 3.14159265f, 30.0f, 0.1f);
    const glm::vec3 toWreck = glm::normalize(wreck - position());
    EXPECT_GT(glm::dot(chase->transform()->forward(), toWreck), 0.9999f);
}

TEST_F(CameraFollowTest, OnlyTheFirstRealRequestCounts) {
    const std::size_t subscribed = hub().SubscriptionCount();
    Request(Tarnwick::Common::CAMERA_AUDIO);
    EXPECT_EQ(hub().SubscriptionCount(), subscribed) << "the audio request is ignored and the camera keeps listening";
    EXPECT_EQ(chase->orbitTarget(), nullptr);

    // A name that finds nothing still ends the subscription: no orbit follows, ever.
    Request("nothing-by-this-name");
    EXPECT_EQ(hub().SubscriptionCount(), subscribed - 1);
    Wreck(glm::vec3(1.0f));
    Request("deadplayer");
    Die();
    Frames(120);
    EXPECT_EQ(chase->orbitTarget(), nullptr);
    EXPECT_FALSE(chase->orbitCamera());
}

TEST_F(CameraFollowTest, AudioRequestThenDeadPlayerIsAccepted) {
    Request(Tarnwick::Common::CAMERA_AUDIO);
    engine::GameObject* wreck = Wreck(glm::vec3(1.0f, 0.0f, 1.0f));
    Request("deadplayer");
    EXPECT_EQ(chase->orbitTarget(), wreck->transform());
}

TEST_F(CameraFollowTest, WithFollowOffItNeverMovesAliveOrDead) {
    chase->SetFollow(false);
    const glm::vec3 start = position();
    target->transform()->SetPosition(glm::vec3(5.0f, 0.0f, 5.0f));
    Frames(30);
    Die();
    Wreck(glm::vec3(-5.0f, 0.0f, 9.0f));
    Request("deadplayer");
    Frames(180);
    EXPECT_EQ(position(), start);
}

TEST_F(CameraFollowTest, DestroyReleasesTheOrbitSubscription) {
    const std::size_t subscribed = hub().SubscriptionCount();
    engine::Destroy(chase->gameObject());
    Frames(1);
    EXPECT_EQ(hub().SubscriptionCount(), subscribed - 1);
    Request("deadplayer");
    EXPECT_TRUE(engine::services::CrashReport::Entries().empty());
}

}  // namespace
