/*
 * Registers the game's scenes and turns a scene name into its position in the runtime's list,
 * which serves as the build index.
 */
#include "app/SceneSelection.h"

#include "content/scenes/GameScene.h"
#include "engine/core/Runtime.h"

namespace app {

void SceneSelection::RegisterAll() {
    content::RegisterScenes();
}

const char* SceneSelection::DefaultScene() { return content::kGameSceneName; }

int SceneSelection::Resolve(engine::Runtime& runtime, const std::string& requested, std::string& error) {
    const std::string name = requested.empty() ? DefaultScene() : requested;
    const auto& scenes = runtime.registeredScenes();
    std::string known;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == name) return static_cast<int>(i);
        // Collected along the way for the message below, which is reached only when no name
        // matched.
        known += (known.empty() ? "" : ", ") + scenes[i].name;
    }
    error = "no scene named '" + name + "' (scenes: " + (known.empty() ? "none" : known) + ")";
    return -1;
}

}  // namespace app
