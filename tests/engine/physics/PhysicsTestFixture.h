#pragma once
// Shared set-up of the physics tests: a runtime on the manual clock that runs exactly
// one 0.02 s physics step per frame, with a physics world installed.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = kStep}};
    engine::PhysicsWorld& world = engine::PhysicsWorld::Install(runtime);

    void Steps(int count) { runtime.RunFrames(count); }
    void Seconds(float seconds) { runtime.RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }
};
