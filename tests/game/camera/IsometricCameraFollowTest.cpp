// The game camera through the hub on the manual clock: the zoom between MinDistance
// and MaxDistance as the speed rises and falls, following the car, and the death.

#include <vector>

#include "CameraTestFixture.h"
#include "engine/core/Destroy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "game/camera/ColorShader.h"
#include "game/camera/IsometricCameraFollow.h"
#include "game/core/messages/SpeedMessage.h"

namespace {

using Tarnwick::Messages::SpeedMessage;

class IsometricCameraFollowTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        cameraObject = engine::GameObject::Create("Camera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        follow = cameraObject->AddComponent<IsometricCameraFollow>();
        drain = cameraObject->AddComponent<Tarnwick::UI::ColorShader>();
        drain->SetEnabled(false);
        car = engine::GameObject::Create("Car");
        Frames(1);  // Start: subscribed, half-height at MinDistance
    }
    void Speed(int kmh) { Publish<SpeedMessage>(kmh); }
    float size() const { return camera->orthographicSize(); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    IsometricCameraFollow* follow = nullptr;
    Tarnwick::UI::ColorShader* drain = nullptr;
    engine::GameObject* car = nullptr;
};

TEST_F(IsometricCameraFollowTest, SpeedTrendFollowsEachMessage) {
    struct Step {
        int speed;
        int dir;
    };
    // From rest: up, up, the same (unchanged), down, down to a stand, the same at rest.
    const std::vector<Step> steps = {{10, 1}, {12, 1}, {12, 1}, {11, -1}, {0, -1}, {0, 0}, {5, 1}, {5, 1}};
    for (const Step& s : steps) {
        Speed(s.speed);
        EXPECT_EQ(follow->speedDir(), s.dir) << "after speed " << s.speed;
        EXPECT_EQ(follow->vehicleSpeed(), static_cast<float>(s.speed));
    }
}

TEST_F(IsometricCameraFollowTest, ZoomsOutWhileSpeedingUpAndBackWhenSlowing) {
    EXPECT_FLOAT_EQ(size(), follow->MinDistance);
    Speed(10);
    Speed(12);
    // The smoothing time is 100 frame times (about 1.7 s): far along after 6 s, never past.
    float previous = size();
    for (int i = 0; i < 360; ++i) {
        Frames(1);
        ASSERT_GE(size(), previous);
        ASSERT_LE(size(), follow->MaxDistance);
        previous = size();
    }
    EXPECT_NEAR(size(), follow->MaxDistance, 0.05f);
    Speed(11);
    Frames(360);
    EXPECT_NEAR(size(), follow->MinDistance, 0.05f);
    // Standing still also aims for the near zoom.
    Speed(30);
    Frames(120);
    EXPECT_GT(size(), follow->MinDistance + 1.0f);
    Speed(0);
    Speed(0);
    EXPECT_EQ(follow->speedDir(), 0);
    Frames(600);
    EXPECT_NEAR(size(), follow->MinDistance, 0.05f);
}

TEST_F(IsometricCameraFollowTest, ZoomHoldsStillWhilePaused) {
    Speed(40);
    Frames(30);
    const float before = size();
    runtime->SetFrameStep(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(size(), before);
}

TEST_F(IsometricCameraFollowTest, TargetPlacesTheCameraWithOffsetThenFollowsWithoutIt) {
    car->transform()->SetPosition(glm::vec3(5.0f, 1.0f, 20.0f));
    follow->offset = glm::vec3(0.0f, 10.0f, -10.0f);
    follow->SetTarget(car->transform());
    EXPECT_EQ(cameraObject->transform()->position(), glm::vec3(5.0f, 11.0f, 10.0f));
    EXPECT_EQ(follow->target(), car->transform());

    // Without Follow nor LookAt the camera stays where it was put.
    car->transform()->SetPosition(glm::vec3(8.0f, 1.0f, 30.0f));
    Frames(1);
    EXPECT_EQ(cameraObject->transform()->position(), glm::vec3(5.0f, 11.0f, 10.0f));

    follow->SetFollow(true);
    Frames(1);
    EXPECT_EQ(cameraObject->transform()->position(), glm::vec3(8.0f, 1.0f, 30.0f));

    follow->SetFollow(false);
    follow->SetLookAt(true);
    car->transform()->SetPosition(glm::vec3(8.0f, 1.0f, 50.0f));
    Frames(1);
    const glm::vec3 toCar = glm::normalize(car->transform()->position() - cameraObject->transform()->position());
    EXPECT_NEAR(glm::dot(cameraObject->transform()->forward(), toCar), 1.0f, 1e-4f);
}

// With a look-ahead the view leads the car along its ground velocity (a climb does not
// lift it), eases into the lead, and a new car starts again in the middle of the view.
TEST_F(IsometricCameraFollowTest, LookAheadLeadsTheCarAlongItsGroundTravel) {
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    follow->LookAhead = 0.5f;
    // A view wide enough that the safe area's edge does not cut the lead short.
    follow->MinDistance = follow->MaxDistance = 60.0f;
    cameraObject->GetComponent<engine::Camera>()->SetOrthographicSize(60.0f);
    follow->SetFollow(true);
    follow->SetTarget(car->transform());
    body->SetVelocity(glm::vec3(12.0f, 6.0f, 20.0f));
    Frames(3);
    glm::vec3 lead = cameraObject->transform()->position() - car->transform()->position();
    EXPECT_LT(glm::length(lead), 2.0f) << "the lead eases in rather than jumping";
    Frames(180);  // 3 s
    lead = cameraObject->transform()->position() - car->transform()->position();
    // On screen the lead is the ground travel's (the camera may also sit elsewhere along
    // its view axis, which the orthographic picture does not show).
    const glm::vec3 forward = cameraObject->transform()->forward();
    glm::vec3 off = lead - glm::vec3(6.0f, 0.0f, 10.0f);
    off -= forward * glm::dot(off, forward);
    EXPECT_LT(glm::length(off), 0.3f) << off.x << ", " << off.y << ", " << off.z;

    engine::GameObject* next = engine::GameObject::Create("NextCar");
    next->transform()->SetPosition(glm::vec3(-40.0f, 0.0f, 5.0f));
    follow->SetTarget(next->transform());
    Frames(1);
    EXPECT_LT(glm::length(cameraObject->transform()->position() - next->transform()->position()), 0.5f);
}

TEST_F(IsometricCameraFollowTest, DeathStopsFollowingZoomsInAndDrainsTheColour) {
    follow->SetFollow(true);
    follow->SetTarget(car->transform());
    Speed(20);
    Speed(60);
    Frames(240);
    ASSERT_GT(size(), follow->MaxDistance - 0.5f);

    // Kill requests that are not the death change nothing.
    for (KillType k : {KillType::ForceKill, KillType::ForceKillNoMessage, KillType::ForceKillDontBreak}) Kill(k);
    EXPECT_EQ(follow->speedDir(), 1);
    EXPECT_FALSE(drain->enabled());

    Die();
    EXPECT_EQ(follow->speedDir(), -1);
    EXPECT_TRUE(drain->enabled());
    EXPECT_FALSE(drain->shaderEnabled);  // switched on only after its delay

    const glm::vec3 wreck = cameraObject->transform()->position();
    car->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 80.0f));
    // The camera stays by the wreck and zooms in; a second death notice is not heard.
    Frames(600);
    EXPECT_EQ(cameraObject->transform()->position(), wreck);
    EXPECT_NEAR(size(), follow->MinDistance, 0.05f);
    drain->SetEnabled(false);
    Die();
    EXPECT_FALSE(drain->enabled());
}

TEST_F(IsometricCameraFollowTest, AtTheDeathALeadSettlesOnTheWreckWhichThenStaysInTheMiddle) {
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    follow->LookAhead = 0.5f;
    follow->MinDistance = follow->MaxDistance = 60.0f;
    cameraObject->GetComponent<engine::Camera>()->SetOrthographicSize(60.0f);
    follow->SetFollow(true);
    follow->SetTarget(car->transform());
    body->SetVelocity(glm::vec3(30.0f, 0.0f, 10.0f));  // 114 km/h
    Frames(180);
    ASSERT_GT(glm::length(cameraObject->transform()->position() - car->transform()->position()), 14.0f);

    const glm::vec3 wreck = car->transform()->position();
    Die();
    car->transform()->SetPosition(glm::vec3(0.0f, 0.0f, 80.0f));  // what happens to the car now is not followed
    Frames(6);
    EXPECT_GT(glm::length(cameraObject->transform()->position() - wreck), 2.0f) << "eases rather than jumps";
    Frames(54);  // one second after the death
    EXPECT_LT(glm::length(cameraObject->transform()->position() - wreck), 0.1f);
    const glm::vec3 settled = cameraObject->transform()->position();
    Frames(120);
    EXPECT_EQ(cameraObject->transform()->position(), settled);
}

TEST_F(IsometricCameraFollowTest, WithoutAGameManagerItNeitherSubscribesNorMoves) {
    engine::Destroy(manager->gameObject());
    Frames(1);
    auto* lone = engine::GameObject::Create("Lone")->AddComponent<IsometricCameraFollow>();
    lone->SetFollow(true);
    lone->SetTarget(car->transform());
    Frames(1);
    car->transform()->SetPosition(glm::vec3(3.0f, 0.0f, 3.0f));
    Frames(2);
    EXPECT_EQ(lone->transform()->position(), glm::vec3(0.0f));
}

TEST_F(IsometricCameraFollowTest, DestroyReleasesItsSubscriptions) {
    Speed(10);
    const std::size_t before = hub().SubscriptionCount();
    engine::Destroy(cameraObject);
    Frames(1);
    EXPECT_EQ(hub().SubscriptionCount(), before - 2) << "the kill and speed tokens must both be released";
    // Publishing after the camera is gone reaches nothing and reports nothing.
    Speed(20);
    Die();
    EXPECT_TRUE(engine::services::CrashReport::Entries().empty());
}

}  // namespace
