// Golden pictures at 1280 x 720 of the run's texts in the longest languages: the end
// screen with the longest German reason, and a call-out with the banner in Portuguese.
// STUNTCAR_UPDATE_GOLDEN=1 writes the references instead (scripts/update-golden).

#include <fstream>

#include "InterfaceFixture.h"
#include "InterfacePicture.h"
#include "game/core/GameSessionStats.h"

namespace {

using State = GameManager::GameStates;

class LocalizedPictures : public uitest::InterfaceFixture {
protected:
    LocalizedPictures() : InterfaceFixture(engine::RuntimePlatform::LinuxPlayer, true) {}

    void Picture(const std::string& name) { uitest::ExpectPicture(name, render->lastFrame()); }
    // Into a run in `locale`, over the plain sky.
    void RunIn(const std::string& locale) {
        ASSERT_NE(render, nullptr) << "cannot create the offscreen OpenGL context: " << renderError;
        std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 0, "TOSAccepted": true})";
        StartGame();
        if (engine::GameObject* gameCamera = engine::GameObject::Find("/Camera")) gameCamera->SetActive(false);
        ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
        ASSERT_TRUE(Click("Language_" + locale));
        ASSERT_EQ(engine::services::Localization::Instance().SelectedLocale()->code, locale);
        ASSERT_TRUE(Click("StartButton"));
        ASSERT_TRUE(RunUntil(State::Running, 4.0f));
        RunSeconds(0.5f);
    }
};

TEST_F(LocalizedPictures, EndScreenInGerman) {
    RunIn("de");
    // The longest German reason; the restart that ends the run does not replace it.
    GameManager::Instance()->SessionStats.NoteReason(EndReason::AxleLost);
    // A first run with points beats the best score: the banner shows, in German too.
    GameManager::Instance()->AddScore(120, Tarnwick::Common::Score::ScoreType::Airtime);
    Press(engine::KeyCode::R);
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    runtime.RunFor(2.5f);
    Picture("ui_end_screen_de");
}

TEST_F(LocalizedPictures, CallOutAndBannerInPortuguese) {
    RunIn("pt");
    GameManager* manager = GameManager::Instance();
    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    const float heading = car->transform()->eulerAngles().y;
    uitest::SpinTwiceInTheAir(runtime, *manager, *car);
    car->transform()->SetEulerAngles({0.0f, heading, 0.0f});  // facing as before, for the picture
    runtime.RunFor(0.5f);  // both have settled
    Picture("ui_callout_pt");
}

}  // namespace
