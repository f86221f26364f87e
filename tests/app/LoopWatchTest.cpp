// What counts as an attempt at the loop: the car crossing the foot of the loop's entry
// heading into it. Driving past beside it, out of its exit, or back out of the entry
// does not count.

#include <gtest/gtest.h>

#include <vector>

#include "app/LoopWatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace app {
namespace {

struct Drive {
    const char* what;
    glm::vec3 from, to;  // metres, in the loop's own axes (+Z into it, its exit at +X)
    int attempts;
};

TEST(LoopWatch, CountsDrivesIntoTheFootOfTheEntryOnly) {
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true}};
    engine::GameObject* world = engine::GameObject::Create("World");
    // A loop facing east at (40, 0, -10): its lane marks it as the loop.
    engine::GameObject* loop = engine::GameObject::CreateChild(world, "Loop", {40.0f, 0.0f, -10.0f},
                                                               engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    engine::GameObject::CreateChild(loop, "RunUp", glm::vec3(0.0f));
    const Drive drives[] = {
        {"straight in", {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 5.0f}, 1},
        {"in a little off centre", {2.0f, 0.0f, -10.0f}, {2.0f, 0.0f, 5.0f}, 1},
        {"out of the exit", {8.0f, 0.0f, -10.0f}, {8.0f, 0.0f, 5.0f}, 0},
        {"back out of the entry", {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -10.0f}, 0},
        {"across in front of it", {-10.0f, 0.0f, -2.0f}, {10.0f, 0.0f, -2.0f}, 0},
        {"flying over it", {0.0f, 6.0f, -10.0f}, {0.0f, 6.0f, 5.0f}, 0},
    };
    for (const Drive& drive : drives) {
        LoopWatch watch;
        watch.Reset(world);
        for (int i = 0; i <= 20; ++i) {
            const glm::vec3 local = glm::mix(drive.from, drive.to, static_cast<float>(i) / 20.0f);
            watch.Observe(loop->transform()->TransformPoint(local));
        }
        EXPECT_EQ(watch.attempts(), drive.attempts) << drive.what;
    }
    LoopWatch none;
    none.Reset(nullptr);
    none.Observe({40.0f, 0.0f, -20.0f});
    none.Observe({40.0f, 0.0f, 0.0f});
    EXPECT_EQ(none.attempts(), 0) << "no world, no loop";
}

}  // namespace
}  // namespace app
