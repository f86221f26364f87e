/*
 * Keeps one process-wide list of named scene builders and turns load requests by name or by index
 * into requests to the current Runtime. A scene's position in the list is its build index, so
 * loading by name looks up the position and goes on through the index overload. The Runtime
 * reaches the same list through registeredScenes.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
// A function-local static is created on first use, so registration also works during static
// initialisation.
std::vector<Runtime::SceneEntry>& Registry() {
    static std::vector<Runtime::SceneEntry> scenes;
    return scenes;
}
}  // namespace

std::vector<Runtime::SceneEntry>& Runtime::registeredScenes() { return Registry(); }

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    auto& scenes = Registry();
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& e) { return e.name == name; });
    // A known name gets its builder swapped in place, so no build index moves.
    if (it != scenes.end()) {
        it->builder = std::move(builder);
    } else {
        scenes.push_back({name, std::move(builder)});
    }
}

void SceneManager::LoadScene(const std::string& name) {
    const auto& scenes = Registry();
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& e) { return e.name == name; });
    if (it == scenes.end()) {
        services::Log::Error("scene '" + name + "' is not registered; nothing loaded");
        return;
    }
    LoadScene(static_cast<int>(it - scenes.begin()));
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(Registry().size())) {
        services::Log::Error("scene build index " + std::to_string(buildIndex) + " is out of range; nothing loaded");
        return;
    }
    // With no Runtime, a valid request is dropped without a message.
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->RequestLoad(buildIndex);
}

SceneInfo SceneManager::GetActiveScene() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->activeScene() : SceneInfo{};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

void SceneManager::ClearRegisteredScenesForTests() { Registry().clear(); }

}  // namespace engine
