#pragma once
// Which scene the executable starts in: the one --scene names, or the mode's own (the
// game's scene headless, the playground in the window while the game's scene is being
// put together), looked up among the registered scenes.

#include <string>

namespace engine {
class Runtime;
}

namespace app {

class SceneSelection {
public:
    // Registers every scene of the build in build order: "GameScene" (0), "Playground" (1).
    static void RegisterAll();
    // The scene the window or a headless run starts in when --scene is not given.
    static const char* DefaultScene(bool headless);
    // The build index of `requested` (or of the default when it is empty); -1 and a
    // message naming the registered scenes when there is no such scene.
    static int Resolve(engine::Runtime& runtime, const std::string& requested, bool headless, std::string& error);
};

}  // namespace app
