// What the page may ask the game, in the browser build: a JSON snapshot of the platform,
// the frame count, the clocks, the game state, the best score, the car's heading, the steering
// and throttle axes as the car reads them (keys, pad or buttons), whether a game controller is
// connected, and the places
// of the steering and pause buttons and of the menu's website button (in canvas pixels).
// The page measures its figures from it and the browser tests read it; nothing here
// changes the game. And a link opened as the game's own links are (the tests reach the
// safe-address check and the new tab through it).

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/services/WebPage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"

namespace {

nlohmann::json ButtonPlace(const char* name) {
    engine::GameObject* button = engine::GameObject::Find(name);
    if (!button || !button->activeInHierarchy()) return nullptr;
    const engine::ScreenRect r = engine::ui::RectTransform::Ensure(button)->screenRect();
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* stuntcar_snapshot() {
    static std::string text;
    nlohmann::json snapshot;
    snapshot["platform"] = engine::ToString(engine::Application::platform());
    snapshot["frames"] = engine::Time::frameCount();
    snapshot["gameTime"] = engine::Time::time();
    snapshot["realTime"] = engine::Time::realtimeSinceStartup();
    GameManager* manager = GameManager::Instance();
    snapshot["state"] = manager ? GameManager::ToString(manager->GameState()) : "";
    snapshot["highScore"] = manager ? manager->SessionStats.HighScore : -1;
    snapshot["score"] = manager ? manager->SessionStats.Score : -1;
    engine::GameObject* car = engine::GameObject::FindWithTag(Tarnwick::Common::TAG_PLAYER);
    snapshot["carYaw"] = car ? nlohmann::json(car->transform()->eulerAngles().y) : nlohmann::json(nullptr);
    snapshot["steer"] = engine::Input::GetAxis("Horizontal");
    snapshot["throttle"] = engine::Input::GetAxis("Vertical");
    const engine::InputSystem* input = engine::InputSystem::Current();
    snapshot["controller"] = input && input->controller().connected;
    snapshot["steerLeft"] = ButtonPlace("SteerLeft");
    snapshot["steerRight"] = ButtonPlace("SteerRight");
    snapshot["pauseButton"] = ButtonPlace("PauseButton");
    snapshot["websiteButton"] = ButtonPlace("WebsiteButton");
    text = snapshot.dump();
    return text.c_str();
}

// "opened", "suppressed" (links switched off), "refused" (not a safe address) or "failed"
// (the browser opened no tab); a refusal or failure is also on the game's log.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stuntcar_open_link(const char* url) {
    using Result = engine::services::WebPage::Result;
    switch (engine::services::WebPage::Open(url ? url : "")) {
        case Result::Opened: return "opened";
        case Result::Suppressed: return "suppressed";
        case Result::Refused: return "refused";
        case Result::Failed: return "failed";
    }
    return "failed";
}
