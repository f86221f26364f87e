#include "content/testworld/TestScenery.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace testworld {

using namespace engine;

namespace {
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }
}  // namespace

GameObject* BuildFlatGround(float topY, const glm::vec2& size, float centerX, float centerZ) {
    constexpr float kThickness = 2.0f;
    GameObject* ground = GameObject::Create("Ground");
    ground->SetStatic(true);
    ground->transform()->SetPosition(glm::vec3(centerX, topY - kThickness * 0.5f, centerZ));
    ground->AddComponent<BoxCollider>(glm::vec3(size.x, kThickness, size.y));
    return ground;
}

GameObject* BuildJumpRamp(const glm::vec3& start, float yawDegrees, float width, float length, float height) {
    auto mesh = std::make_shared<PhysicsMesh>();
    const float w = width * 0.5f;
    // Local frame: the ramp starts at z = 0 on the ground and ends at z = length.
    mesh->vertices = {
        {-w, 0.0f, 0.0f}, {w, 0.0f, 0.0f},          // 0, 1: front edge on the ground
        {-w, height, length}, {w, height, length},  // 2, 3: top of the lip
        {-w, 0.0f, length}, {w, 0.0f, length},      // 4, 5: foot of the back face
    };
    // Counter-clockwise seen from outside.
    mesh->indices = {
        0, 2, 1, 1, 2, 3,  // slope
        4, 5, 2, 2, 5, 3,  // back face
        0, 4, 2,           // left side
        1, 3, 5,           // right side
        0, 1, 4, 1, 5, 4,  // bottom
    };
    GameObject* ramp = GameObject::Create("JumpRamp");
    ramp->SetStatic(true);
    ramp->transform()->SetPositionAndRotation(start, Yaw(yawDegrees));
    ramp->AddComponent<MeshCollider>(mesh);
    return ramp;
}

GameObject* BuildWall(const glm::vec3& center, const glm::vec3& size, float yawDegrees) {
    GameObject* wall = GameObject::Create("Wall");
    wall->SetStatic(true);
    wall->transform()->SetPositionAndRotation(center, Yaw(yawDegrees));
    wall->AddComponent<BoxCollider>(size);
    return wall;
}

}  // namespace testworld
