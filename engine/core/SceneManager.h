#pragma once
// Scenes by name and build index. A scene is a builder function that creates its
// objects; loading happens at the end of the frame in which it was asked for.

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneManager {
public:
    using Builder = std::function<void()>;

    // Build index = order of registration (the first scene is 0).
    static void RegisterScene(const std::string& name, Builder builder);
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static SceneInfo GetActiveScene();
    static int sceneCountInBuildSettings();
    static void ClearRegisteredScenesForTests();
};

}  // namespace engine
