// Which scene a run starts in: the game's, window or headless, or the one --scene names.

#include <gtest/gtest.h>

#include "app/SceneSelection.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace app {
namespace {

// Registered scenes are static and shared by all tests in the process. Clearing them before and
// after gives each test a known list and leaves nothing behind.
class SceneSelection_ : public ::testing::Test {
protected:
    SceneSelection_() {
        engine::SceneManager::ClearRegisteredScenesForTests();
        SceneSelection::RegisterAll();
    }
    ~SceneSelection_() override { engine::SceneManager::ClearRegisteredScenesForTests(); }

    engine::Runtime runtime;
    std::string error;
};

// The empty name and the full name must give the same index, and a success leaves error empty.
TEST_F(SceneSelection_, TheGameSceneIsTheDefaultAndFirst) {
    EXPECT_EQ(SceneSelection::Resolve(runtime, "", error), 0) << "the game's scene by default";
    EXPECT_EQ(SceneSelection::Resolve(runtime, "GameScene", error), 0);
    EXPECT_EQ(error, "");
}

// The name differs from the registered one in case alone, and it is still refused.
TEST_F(SceneSelection_, AnUnknownNameListsTheScenes) {
    EXPECT_EQ(SceneSelection::Resolve(runtime, "gamescene", error), -1);  // names are exact
    EXPECT_EQ(error, "no scene named 'gamescene' (scenes: GameScene)");
}

// The empty name is first turned into "GameScene" and then looked up, which is why the message
// names a scene the caller never typed.
TEST_F(SceneSelection_, WithNoScenesRegisteredEvenTheDefaultIsRefused) {
    engine::SceneManager::ClearRegisteredScenesForTests();
    EXPECT_EQ(SceneSelection::Resolve(runtime, "", error), -1);
    EXPECT_EQ(error, "no scene named 'GameScene' (scenes: none)");
}

}  // namespace
}  // namespace app
