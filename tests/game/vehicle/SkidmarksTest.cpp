// The shared skid-mark mesh: strips of marks, spacing, opacity, the ring and the mesh
// it writes.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Mesh.h"
#include "game/vehicle/Skidmarks.h"

namespace {

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

class SkidmarksTest : public ::testing::Test {
protected:
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
    Skidmarks* marks = engine::GameObject::Create("Skidmarks")->AddComponent<Skidmarks>();

    // A strip of `count` marks 0.5 m apart along +Z from `start`; the last index.
    int Strip(const glm::vec3& start, int count, float opacity = 1.0f) {
        int last = -1;
        for (int i = 0; i < count; ++i) {
            last = marks->AddSkidMark(start + glm::vec3(0.0f, 0.0f, 0.5f * i), kUp, opacity, last, 0.1f);
        }
        return last;
    }
};

TEST_F(SkidmarksTest, AStripJoinsItsMarksWithQuadsLiftedOffTheGround) {
    const int first = marks->AddSkidMark({1.0f, 0.0f, 0.0f}, kUp, 1.0f, -1, 0.1f);
    const int second = marks->AddSkidMark({1.0f, 0.0f, 0.5f}, kUp, 0.5f, first, 0.1f);
    ASSERT_EQ(first, 0);
    ASSERT_EQ(second, 1);
    const MarkSection& a = marks->section(first);
    const MarkSection& b = marks->section(second);
    EXPECT_FLOAT_EQ(b.Pos.y, Skidmarks::GROUND_OFFSET);
    // Heading +Z on flat ground the left edge is towards -X, 0.05 m out.
    EXPECT_NEAR(b.Posl.x, 0.95f, 1e-5f);
    EXPECT_NEAR(b.Posr.x, 1.05f, 1e-5f);
    // The strip's start takes the second mark's edges: its first quad has no length.
    EXPECT_NEAR(a.Posl.x, 0.95f, 1e-5f);
    EXPECT_FLOAT_EQ(a.Posl.z, b.Posl.z);
    EXPECT_EQ(b.Colour.a, 127);  // 0.5 × 255, truncated
    EXPECT_EQ(b.LastIndex, first);

    runtime.Frame();  // the buffers reach the mesh after the frame's updates
    const engine::Mesh& mesh = *marks->marksMesh();
    ASSERT_EQ(mesh.vertexCount(), 4 * Skidmarks::MAX_MARKS);
    ASSERT_EQ(mesh.subMeshCount(), 1) << "all marks in one draw";
    EXPECT_EQ(mesh.GetTriangles(0).size(), 6u * Skidmarks::MAX_MARKS);
    EXPECT_EQ(mesh.vertices()[4 * second + 2], b.Posl);
    EXPECT_EQ(mesh.vertices()[4 * second + 1], a.Posr);
    EXPECT_NEAR(mesh.colors()[4 * second + 3].a, 127.0f / 255.0f, 1e-6f);
    // The strip's start draws nothing: its quad is folded onto one point.
    EXPECT_EQ(mesh.vertices()[4 * first], mesh.vertices()[4 * first + 3]);
    // The next quad has length and faces up: (4i, 4i+2, 4i+1).
    const int third = marks->AddSkidMark({1.0f, 0.0f, 1.0f}, kUp, 0.5f, second, 0.1f);
    runtime.Frame();
    const auto& v = marks->marksMesh()->vertices();
    const glm::vec3 n = glm::cross(v[4 * third + 2] - v[4 * third], v[4 * third + 1] - v[4 * third]);
    EXPECT_GT(n.y, 0.0f);
}

TEST_F(SkidmarksTest, MarksTooCloseOrInvisibleAreNotLaid) {
    const int first = Strip({0.0f, 0.0f, 0.0f}, 2);
    EXPECT_EQ(marks->AddSkidMark({0.0f, 0.0f, 0.7f}, kUp, 1.0f, first, 0.1f), first) << "0.2 m from the last mark";
    EXPECT_EQ(marks->markIndex(), 2);
    EXPECT_EQ(marks->AddSkidMark({5.0f, 0.0f, 0.0f}, kUp, -0.1f, -1, 0.1f), -1) << "negative opacity";
    EXPECT_EQ(marks->AddSkidMark({5.0f, 0.0f, 0.0f}, kUp, engine::Color32{0, 0, 0, 0}, -1, 0.1f), -1) << "alpha 0";
    EXPECT_EQ(marks->markIndex(), 2);
    // A strip index that is no mark of the ring starts a new strip.
    for (int stray : {-7, Skidmarks::MAX_MARKS, Skidmarks::MAX_MARKS + 3}) {
        const int laid = marks->AddSkidMark({9.0f, 0.0f, static_cast<float>(stray)}, kUp, 1.0f, stray, 0.1f);
        EXPECT_EQ(marks->section(laid).LastIndex, -1) << stray;
    }
    const int bright = marks->AddSkidMark({5.0f, 0.0f, 0.0f}, kUp, 3.0f, -1, 0.1f);
    EXPECT_EQ(marks->section(bright).Colour.a, 255) << "opacity is capped at 1";
}

TEST_F(SkidmarksTest, TheRingOverwritesTheOldestMarks) {
    Strip({0.0f, 0.0f, 0.0f}, Skidmarks::MAX_MARKS);
    EXPECT_EQ(marks->markIndex(), 0) << "full circle";
    const int newest = marks->AddSkidMark({50.0f, 0.0f, 0.0f}, kUp, 1.0f, -1, 0.1f);
    EXPECT_EQ(newest, 0);
    EXPECT_FLOAT_EQ(marks->section(0).Pos.x, 50.0f);
    EXPECT_FLOAT_EQ(marks->section(1).Pos.x, 0.0f) << "the next oldest is still there";
}

}  // namespace
