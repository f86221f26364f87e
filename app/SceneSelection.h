#pragma once
// Which scene the executable starts in: the one --scene names, or the game's scene,
// looked up among the registered scenes.

#include <string>

namespace engine {
class Runtime;
}

namespace app {

class SceneSelection {
public:
    // Registers every scene of the build in build order: "GameScene" (0).
    static void RegisterAll();
    // The scene every run starts in when --scene is not given: "GameScene".
    static const char* DefaultScene();
    // The build index of `requested` (or of the default when it is empty); -1 and a
    // message naming the registered scenes when there is no such scene.
    static int Resolve(engine::Runtime& runtime, const std::string& requested, std::string& error);
};

}  // namespace app
