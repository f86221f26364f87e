#pragma once
// A runtime on the manual clock with the null renderer, null input and the UI, as the
// headless game has them, for driving the playground's car with injected input.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace playground::testing {

class PlaygroundFixture : public ::testing::Test {
protected:
    PlaygroundFixture() {
        std::string error;
        engine::RenderSystem::Install(runtime, engine::RenderOptions{}, error);
        input = &engine::InputSystem::Install(runtime, engine::InputBackendKind::Null);
        engine::ui::UISystem::Install(runtime);
    }
    ~PlaygroundFixture() override { engine::RenderSettings::Reset(); }

    void RunSeconds(float seconds) { runtime.RunFor(seconds); }

    engine::Runtime runtime;
    engine::InputSystem* input = nullptr;
};

}  // namespace playground::testing
