// Golden pictures at 1280 x 720 of the run's texts in the longest languages: the end
// screen with the longest German reason, and a call-out with the banner in Portuguese.
// STUNTCAR_UPDATE_GOLDEN=1 writes the references instead (scripts/update-golden).

#include <cstdlib>
#include <fstream>

#include "InterfaceFixture.h"
#include "engine/render/PngFile.h"
#include "game/core/GameSessionStats.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "tests/engine/render/GoldenCompare.h"

#ifndef STUNTCAR_GOLDEN_DIR
#error "STUNTCAR_GOLDEN_DIR must name the folder of the reference pictures"
#endif

namespace {

using State = GameManager::GameStates;

class LocalizedPictures : public uitest::InterfaceFixture {
protected:
    LocalizedPictures() : InterfaceFixture(engine::RuntimePlatform::LinuxPlayer, true) {}

    void Picture(const std::string& name) {
        const engine::Image& frame = render->lastFrame();
        ASSERT_FALSE(frame.empty()) << "no frame kept for " << name;
        const std::string path = std::string(STUNTCAR_GOLDEN_DIR) + "/" + name + ".png";
        if (std::getenv("STUNTCAR_UPDATE_GOLDEN")) {
            std::string error;
            ASSERT_TRUE(engine::PngFile::Write(path, frame, error, 9)) << error;
            return;
        }
        golden::ExpectMatchesReferenceFile(name, frame, path);
    }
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
    using Tarnwick::Common;
    using Tarnwick::Messages::WheelsOffGroundMessage;
    using Tarnwick::Messages::WheelsOffGroundMessageBody;
    manager->Messenger().Publish(WheelsOffGroundMessage(
        manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllStart, car->transform()->position())));
    const float heading = car->transform()->eulerAngles().y;
    for (int step = 1; step <= 13; ++step) {  // two turns
        car->transform()->SetEulerAngles({0.0f, heading + 60.0f * static_cast<float>(step), 0.0f});
        runtime.Frame();
    }
    car->transform()->SetEulerAngles({0.0f, heading, 0.0f});
    manager->Messenger().Publish(WheelsOffGroundMessage(
        manager, WheelsOffGroundMessageBody(Common::WheelOffGround::AllEnd, car->transform()->position())));
    runtime.RunFor(0.5f);  // both have settled
    Picture("ui_callout_pt");
}

}  // namespace
