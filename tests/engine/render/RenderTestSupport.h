#pragma once
// Small helpers for the rendering tests: a runtime with the null render backend of a
// known screen size, and quick ways to put meshes and cameras in the scene.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace rendertest {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// A runtime on the manual clock with a null render system of 640 x 480 pixels.
class NullRenderTest : public ::testing::Test {
protected:
    NullRenderTest() {
        engine::RenderSettings::Reset();
        engine::RenderOptions options;
        options.window.width = kScreenWidth;
        options.window.height = kScreenHeight;
        std::string error;
        system = engine::RenderSystem::Install(runtime, options, error);
    }
    ~NullRenderTest() override { engine::RenderSettings::Reset(); }

    engine::Runtime runtime;
    engine::RenderSystem* system = nullptr;
};

inline engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& lookAt,
                                  const std::string& name = "Camera") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    if (lookAt != position) go->transform()->LookAt(lookAt);
    return go->AddComponent<engine::Camera>();
}

inline engine::MeshRenderer* MakeBox(const engine::Vector3& position, std::shared_ptr<engine::Material> material = nullptr,
                                     const std::string& name = "Box") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::MeshFilter>(engine::Primitives::Box());
    if (!material) material = std::make_shared<engine::Material>("Standard");
    return go->AddComponent<engine::MeshRenderer>(std::move(material));
}

}  // namespace rendertest
