#pragma once
// A runtime with the UI system on a fixed 1920 x 1080 screen and one canvas scaled from
// a 1920 x 1080 reference, plus helpers that place elements on it.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// engine::Image (render's picture in memory) would clash with ui::Image: take only what is used.
using namespace engine::ui;
using engine::Behaviour;
using engine::Color;
using engine::GameObject;
using engine::Runtime;
using engine::RuntimeOptions;
using engine::ScreenQuad;
using engine::ScreenRect;
using engine::Texture2D;
using engine::Vector2;
namespace services = engine::services;

class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        services::CrashReport::ClearForTests();
        ui.SetScreenSize({1920.0f, 1080.0f});
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
    }

    // An element under `parent` (the canvas when null) with a RectTransform.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : canvasObject)->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }
    // A plain-colour image with its bottom-left corner at `position` in canvas units.
    Image* Box(const std::string& name, Vector2 position, Vector2 size, GameObject* parent = nullptr) {
        GameObject* go = Element(name, parent, {0, 0}, {0, 0}, {0, 0}, position, size);
        return go->AddComponent<Image>();
    }
    // Screen pixels of a canvas point (1920 x 1080 at scale 1: y flips).
    static Vector2 Screen(float x, float y) { return {x, 1080.0f - y}; }

    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.125f}};
    UISystem& ui = UISystem::Install(runtime);
    EventSystem& events = ui.eventSystem();
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
