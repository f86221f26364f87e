// The playground scene as a whole: everything solid is drawn as it collides, the car
// comes to rest on its wheels, drives where the keys say, and the camera and the wheel
// models keep up with it.

#include <gtest/gtest.h>

#include <cmath>

#include "content/playground/FollowCamera.h"
#include "content/playground/PlaygroundDriver.h"
#include "content/playground/PlaygroundScene.h"
#include "game/vehicle/Suspension.h"
#include "content/testworld/TestCar.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "tests/content/playground/PlaygroundTestFixture.h"

using namespace engine;

namespace playground {
namespace {

// The base fixture installs the renderer, input and UI on its runtime before the scene member is
// initialised, so Build runs with all three in place. Each test therefore starts from a freshly
// built playground in which no frame has run yet.
class PlaygroundScene_ : public testing::PlaygroundFixture {
protected:
    PlaygroundScene_() : scene(PlaygroundScene::Build()) {}

    GameObject& car() { return *scene.car.car; }
    Rigidbody& body() { return *car().GetComponent<Rigidbody>(); }

    PlaygroundScene scene;
};

// The tolerance holds for each axis on its own, not for the distance between the points, so a
// failure shows which component is off.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PlaygroundScene_, EverySolidColliderIsDrawnWithItsShape) {
    int boxes = 0, meshes = 0;
    for (const auto& object : runtime.scene().objects()) {
        // An object already marked destroyed is passed over, so its collider needs no picture.
        if (object->IsDestroyed()) continue;
        auto* box = object->GetComponent<BoxCollider>();
        auto* meshCollider = object->GetComponent<MeshCollider>();
        // Objects that carry neither a box nor a mesh collider, such as one with only a wheel
        // collider, are outside this check.
        if (!box && !meshCollider) continue;
        SCOPED_TRACE(object->name());
        auto* filter = object->GetComponent<MeshFilter>();
        // These two stop the test rather than let it go on, because the filter is dereferenced
        // right after.
        ASSERT_NE(filter, nullptr);
        ASSERT_NE(object->GetComponent<MeshRenderer>(), nullptr);
        const Mesh& mesh = *filter->sharedMesh();
        if (box) {
            // Size and centre are compared separately: a mesh of the right size drawn around the
            // object's origin would still fail for a box whose centre is offset.
            ExpectNear(mesh.bounds().Size(), box->size(), 1e-4f);
            ExpectNear(mesh.bounds().Center(), box->center(), 1e-4f);
            ++boxes;
        } else {
            // For mesh colliders only the number of triangles is compared, so a triangle left out
            // of the drawn mesh shows up here.
            EXPECT_EQ(mesh.triangleCount(), meshCollider->mesh()->triangleCount());
            ++meshes;
        }
    }
    // Ground, walls, pillars, crates and the car's body; the two ramps.
    EXPECT_GT(boxes, 10);
    // The ramp count is exact while the box count is only a lower limit, so another crate leaves
    // this test passing and another mesh collider does not.
    EXPECT_EQ(meshes, 2);
    EXPECT_EQ(Camera::main(), scene.camera);
}

TEST_F(PlaygroundScene_, RegisteredAfterTheGameSceneItLoadsAsIndexOne) {
    // Registration is shared between tests. Clearing it first makes GameScene take index 0 and the
    // playground index 1; clearing it at the end keeps both out of later tests.
    SceneManager::ClearRegisteredScenesForTests();
    SceneManager::RegisterScene("GameScene", [] {});
    RegisterPlaygroundScene();
    runtime.LoadSceneNow(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, kPlaygroundSceneName);
    EXPECT_NE(GameObject::Find("PlaygroundCar"), nullptr);
    EXPECT_NE(GameObject::Find("Hud"), nullptr);
    SceneManager::ClearRegisteredScenesForTests();
}

TEST_F(PlaygroundScene_, TheCarSettlesOnItsFourWheels) {
    RunSeconds(2.0f);
    for (WheelCollider* wheel : testworld::TestCarWheels(car())) EXPECT_TRUE(wheel->isGrounded());
    // A speed under 0.05 m/s is under 0.18 km/h, which rounds to the "0 km/h" expected of the
    // display below.
    EXPECT_LT(glm::length(body().velocity()), 0.05f);
    EXPECT_NEAR(car().transform()->position().y, testworld::TestCarRestHeight(), 0.05f);
    EXPECT_NEAR(car().transform()->position().z, 0.0f, 0.05f);
    EXPECT_EQ(scene.hud.speed->text(), "0 km/h");
}

TEST_F(PlaygroundScene_, ThrottleDrivesForwardAndTheSpeedShows) {
    RunSeconds(1.0f);
    // An injected axis keeps its value over the following frames, so one call holds the throttle
    // for the whole three seconds.
    input->InjectAxis("Vertical", 1.0f);
    RunSeconds(3.0f);
    const glm::vec3 p = car().transform()->position();
    EXPECT_GT(p.z, 15.0f);  // toward the ramp, straight ahead of the start
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    const float kmh = glm::length(body().velocity()) * 3.6f;
    EXPECT_GT(kmh, 30.0f);
    // The text is compared with the body's speed after the last frame, rounded the same way: 10
    // m/s gives 36 km/h. A display that lagged behind an accelerating car could show a different
    // number.
    EXPECT_EQ(scene.hud.speed->text(), std::to_string(std::lround(kmh)) + " km/h");
}

TEST_F(PlaygroundScene_, TheCameraFollowsFromHighBehind) {
    RunSeconds(1.0f);
    input->InjectAxis("Vertical", 1.0f);
    input->InjectAxis("Horizontal", 0.6f);  // a quarter turn to the right, between the pillars
    RunSeconds(1.0f);
    input->InjectAxis("Horizontal", 0.0f);
    RunSeconds(2.5f);  // straight on long enough for the camera to swing round behind

    const glm::vec3 carPosition = car().transform()->position();
    const glm::vec3 eye = scene.camera->transform()->position();
    ASSERT_GT(glm::length(carPosition), 25.0f);  // it went somewhere
    ASSERT_GT(car().transform()->eulerAngles().y, 15.0f);  // and turned
    // DeltaAngle takes the short way round, so headings of 359 and 1 degrees count as 2 apart, not
    // 358.
    EXPECT_NEAR(Mathf::DeltaAngle(scene.follow->yaw(), car().transform()->eulerAngles().y), 0.0f, 5.0f);
    EXPECT_GT(eye.y - carPosition.y, 25.0f);
    // Behind the car along its heading, and looking at it: the car is near the middle.
    glm::vec3 back = eye - carPosition;
    back.y = 0.0f;
    // With the height removed, a dot product under -0.9 puts the camera within about 26 degrees of
    // straight behind the car.
    EXPECT_LT(glm::dot(glm::normalize(back), car().transform()->forward()), -0.9f);
    // Viewport coordinates run from 0 to 1, so the car may be between 0.35 and 0.65 across the
    // picture.
    const glm::vec3 onScreen = scene.camera->WorldToViewportPoint(carPosition);
    EXPECT_NEAR(onScreen.x, 0.5f, 0.15f);
    EXPECT_GT(onScreen.y, 0.1f);
    EXPECT_LT(onScreen.y, 0.7f);
}

TEST_F(PlaygroundScene_, WheelModelsSitWhereTheWheelsAre) {
    RunSeconds(1.0f);
    input->InjectAxis("Vertical", 1.0f);
    input->InjectAxis("Horizontal", 1.0f);
    RunSeconds(1.5f);
    const auto wheels = testworld::TestCarWheels(car());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        SCOPED_TRACE(i);
        Tarnwick::Vehicle::Suspension* suspension = scene.car.wheelModels[i];
        ASSERT_NE(suspension, nullptr);
        EXPECT_EQ(suspension->gameObject(), wheels[i]->gameObject());
        engine::Transform* model = suspension->WheelModel->transform();
        glm::vec3 position;
        glm::quat rotation;
        wheels[i]->GetWorldPose(position, rotation);
        ExpectNear(model->position(), position, 1e-4f);
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 0.9999 allows about 1.6 degrees between the two.
        EXPECT_GT(std::fabs(glm::dot(model->rotation(), rotation)), 0.9999f);
    }
    // Steered: the front models' axles point another way than the rear ones'.
    const glm::vec3 frontAxle = scene.car.wheelModels[0]->WheelModel->transform()->right();
    // Rolling turns a wheel about its own axle and leaves that axis where it was, so the two
    // differ only through steering. The dot product must be below cos 5°, about 0.996, which means
    // more than 5 degrees apart.
    const glm::vec3 rearAxle = scene.car.wheelModels[2]->WheelModel->transform()->right();
    EXPECT_LT(glm::dot(frontAxle, rearAxle), std::cos(glm::radians(5.0f)));
}

TEST_F(PlaygroundScene_, TheEngineNoteRisesWithSpeed) {
    RunSeconds(0.5f);
    auto* engineNote = car().GetComponent<AudioSource>();
    ASSERT_NE(engineNote, nullptr);
    ASSERT_NE(engineNote->clip(), nullptr);
    EXPECT_TRUE(engineNote->isPlaying());
    EXPECT_TRUE(engineNote->loop());
    // The idle pitch is read before the throttle is injected, so the rise is measured against this
    // same source and not against a fixed pitch.
    const float idle = engineNote->pitch();
    input->InjectAxis("Vertical", 1.0f);
    RunSeconds(2.0f);
    EXPECT_GT(engineNote->pitch(), idle + 0.3f);
    EXPECT_GT(engineNote->volume(), 0.5f);
}

}  // namespace
}  // namespace playground
