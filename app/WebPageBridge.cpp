// What the page may ask the game, in the browser build: a JSON snapshot of the platform,
// the frame count, the clocks, the game state, the best score, the car's heading and the places
// of the steering and pause buttons (in canvas pixels). The page measures its figures from it and the
// browser tests read it; nothing here changes the game.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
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
    snapshot["steerLeft"] = ButtonPlace("SteerLeft");
    snapshot["steerRight"] = ButtonPlace("SteerRight");
    snapshot["pauseButton"] = ButtonPlace("PauseButton");
    text = snapshot.dump();
    return text.c_str();
}
