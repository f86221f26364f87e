// Golden pictures of the interface at 1280 x 720, drawn by OpenGL offscreen over a
// plain sky: the title, the main menu, the HUD during a run, the pause panel and the
// end screen; and the menu, the HUD and the end screen in a small desktop window and on
// an upright phone.
// STUNTCAR_UPDATE_GOLDEN=1 writes the references instead (scripts/update-golden).

#include <fstream>

#include "InterfaceFixture.h"
#include "InterfacePicture.h"

namespace {

using State = GameManager::GameStates;

struct PictureScreen {
    const char* name;
    engine::RuntimePlatform platform;
    engine::Vector2 size;  // pixels
    bool everyScreen;      // also the title and the pause panel; the pictures' names carry no size
};

void PrintTo(const PictureScreen& screen, std::ostream* out) { *out << screen.name; }

class InterfacePictures : public uitest::InterfaceFixture, public ::testing::WithParamInterface<PictureScreen> {
protected:
    InterfacePictures() : InterfaceFixture(GetParam().platform, true, GetParam().size) {}

    void Picture(const std::string& name) {
        const std::string size = "_" + std::to_string(static_cast<int>(GetParam().size.x)) + "x" +
                                 std::to_string(static_cast<int>(GetParam().size.y));
        uitest::ExpectPicture(GetParam().everyScreen ? name : name + size, render->lastFrame());
    }
};

TEST_P(InterfacePictures, TitleMenuRunPauseAndEndScreen) {
    ASSERT_NE(render, nullptr) << "cannot create the offscreen OpenGL context: " << renderError;
    const bool everyScreen = GetParam().everyScreen;
    std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
    StartGame();
    // Only the plain sky behind the interface: the game's own camera looks at the world.
    if (engine::GameObject* gameCamera = engine::GameObject::Find("/Camera")) gameCamera->SetActive(false);
    runtime.RunFor(1.5f);
    if (everyScreen) Picture("ui_title");

    ASSERT_TRUE(RunUntil(State::MainMenu, 3.0f));
    runtime.RunFor(1.0f);
    Picture("ui_main_menu");

    Press(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    runtime.RunFor(1.0f);
    Picture("ui_hud_run");

    if (everyScreen) {
        Press(engine::KeyCode::Escape);
        runtime.RunFor(0.5f);
        Picture("ui_pause");
        Press(engine::KeyCode::Return);
    }

    Press(engine::KeyCode::R);
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    runtime.RunFor(2.5f);
    Picture("ui_end_screen");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, InterfacePictures,
    ::testing::Values(PictureScreen{"Reference", engine::RuntimePlatform::LinuxPlayer, {1280, 720}, true},
                      PictureScreen{"SmallWindow", engine::RuntimePlatform::LinuxPlayer, {640, 360}, false},
                      PictureScreen{"UprightPhone", engine::RuntimePlatform::Android, {360, 640}, false}),
    [](const ::testing::TestParamInfo<PictureScreen>& info) { return std::string(info.param.name); });

}  // namespace
