#pragma once
// "GameScene" on the manual clock with the null renderer at 1280 x 720 (or another size), null input and
// the UI, as the headless game runs it; the mouse and the keys reach the interface the
// way the executable passes them on (the pointer bridge), so the tests play through
// the same input the player uses.

#include <gtest/gtest.h>

#include <string>

#include "app/PointerBridge.h"
#include "content/scenes/GameScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Localization.h"
#include "engine/services/WebPage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameManager.h"
#include "tests/support/TempFolder.h"

namespace uitest {

inline constexpr float kWidth = 1280.0f;   // pixels
inline constexpr float kHeight = 720.0f;   // pixels

// The first object called `name` in the subtree of `root` (depth first), or nullptr.
inline engine::GameObject* FindIn(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (engine::Transform* child : root->transform()->children()) {
        if (engine::GameObject* found = FindIn(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// The first active object called `name` anywhere in the scene, or nullptr.
inline engine::GameObject* FindActive(const std::string& name) {
    for (engine::GameObject* root : engine::Runtime::Current().scene().GetRootGameObjects()) {
        engine::GameObject* found = FindIn(root, name);
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

class InterfaceFixture : public ::testing::Test {
protected:
    // With `pictures` the frames are drawn by OpenGL offscreen and the last one is kept;
    // `size` is the window's, pixels.
    explicit InterfaceFixture(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer,
                              bool pictures = false, engine::Vector2 size = {kWidth, kHeight})
        : folder("stuntcar-ui") {
        engine::Application::SetPlatform(platform);
        engine::Application::SetPersistentDataPath(folder.Path());
        engine::Application::ResetQuitForTests();
        engine::services::WebPage::SetBrowserEnabled(false);
        engine::services::Analytics::ResetForTests();
        engine::services::CrashReport::ClearForTests();
        engine::services::Localization::ResetForTests();
        std::string error;
        engine::RenderOptions options;
        options.window.width = static_cast<int>(size.x);
        options.window.height = static_cast<int>(size.y);
        if (pictures) {
            options.backend = engine::RenderBackendKind::OpenGL;
            options.window.offscreen = true;
            options.window.highDpi = false;
            options.keepLastFrame = true;
        }
        render = engine::RenderSystem::Install(runtime, options, error);
        renderError = error;
        input = &engine::InputSystem::Install(runtime, engine::InputBackendKind::Null);
        engine::ui::UISystem::Install(runtime).SetScreenSize(size);
        bridge = std::make_unique<app::PointerBridge>(*input);
        // The game's scene on a flat test ground (the worlds are not part of these tests),
        // rebuilt like the real one on every load.
        engine::SceneManager::ClearRegisteredScenesForTests();
        engine::SceneManager::RegisterScene(content::kGameSceneName, [] {
            content::BuildGameScene();
            engine::GameObject* ground = engine::GameObject::Create("TestGround");
            ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
            ground->AddComponent<engine::BoxCollider>(glm::vec3(400.0f, 1.0f, 400.0f));
            // A plain sky behind the interface, so its pictures hold only the interface.
            engine::GameObject* eye = engine::GameObject::Create("TestCamera");
            eye->transform()->SetPosition({0.0f, 300.0f, 0.0f});  // high above the car, looking at the horizon
            eye->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.36f, 0.52f, 0.68f, 1.0f));
        });
    }
    ~InterfaceFixture() override {
        bridge.reset();
        engine::Time::SetTimeScale(1.0f);
        engine::RenderSettings::Reset();
        engine::services::WebPage::SetBrowserEnabled(true);
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath({});
    }

    void StartGame() { runtime.LoadSceneNow(0); }
    void RunSeconds(float seconds) { runtime.RunFor(seconds); }

    GameManager::GameStates State() const {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->GameState() : GameManager::GameStates::None;
    }

    // Frames until the state is reached; false after `seconds`.
    bool RunUntil(GameManager::GameStates state, float seconds) {
        const int frames = static_cast<int>(seconds / runtime.frameStep());
        for (int i = 0; i < frames; ++i) {
            if (State() == state) return true;
            runtime.Frame();
        }
        return State() == state;
    }

    // Presses and releases a key over two frames.
    void Press(engine::KeyCode key) {
        input->InjectKey(key, true);
        runtime.Frame();
        input->InjectKey(key, false);
        runtime.Frame();
    }

    // Clicks the middle of the active object called `name` (under `root` when given) with
    // the mouse; false when there is no such object.
    bool Click(const std::string& name, engine::GameObject* root = nullptr) {
        engine::GameObject* object = root ? FindIn(root, name) : FindActive(name);
        if (!object) return false;
        return ClickAt(Centre(*object));
    }
    bool ClickAt(engine::Vector2 at) {
        input->InjectMouseMove(at);
        input->InjectMouseButton(0, true, at);
        runtime.Frame();
        input->InjectMouseButton(0, false, at);
        runtime.Frame();
        return true;
    }

    // The middle of an element on screen, pixels.
    static engine::Vector2 Centre(engine::GameObject& object) {
        const engine::ScreenRect r = engine::ui::RectTransform::Ensure(&object)->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    testsupport::TempFolder folder;
    engine::Runtime runtime;
    engine::RenderSystem* render = nullptr;
    std::string renderError;
    engine::InputSystem* input = nullptr;
    std::unique_ptr<app::PointerBridge> bridge;
};

}  // namespace uitest
