// The house advert in the real "GameScene" on a phone: the third finished run's end
// screen leads to it, and the next run starts only once the player has closed it.

#include <fstream>

#include "content/services/HouseAdvertPanel.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ads/MobileAds.h"
#include "game/services/HouseAdvert.h"
#include "engine/ui/Button.h"
#include "tests/content/ui/InterfaceFixture.h"

namespace {

using State = GameManager::GameStates;
using uitest::FindActive;

class AdvertInTheGame : public uitest::InterfaceFixture {
protected:
    // The null renderer: HouseAdvert.CoversTheWholeScreen looks at the picture.
    AdvertInTheGame() : InterfaceFixture(engine::RuntimePlatform::Android) {
        engine::ads::LocalAdProvider::ResetForTests();
        engine::ads::MobileAds::ResetForTests();
    }
    ~AdvertInTheGame() override { engine::ads::LocalAdProvider::ResetForTests(); }

    // Frames with the advert provider's events delivered before each.
    void Pump(float seconds) {
        for (float t = 0.0f; t < seconds; t += runtime.frameStep()) {
            engine::ads::LocalAdProvider::WaitForIdle();
            runtime.Frame();
        }
        engine::ads::LocalAdProvider::WaitForIdle();
    }
};

TEST_F(AdvertInTheGame, TheThirdRunEndsInTheHouseAdvertThenTheNextRun) {
    std::ofstream(folder / "gamesettings.json") << R"({"AudioEnable": true, "RunCount": 2, "TOSAccepted": true})";
    StartGame();
    ASSERT_TRUE(RunUntil(State::MainMenu, 5.0f));
    Pump(0.5f);
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_TRUE(RunUntil(State::Running, 4.0f));
    Press(engine::KeyCode::R);
    ASSERT_TRUE(RunUntil(State::Dead, 1.0f));
    Pump(2.5f);
    ASSERT_TRUE(Click("ContinueButton"));
    Pump(0.5f);

    engine::GameObject* advert = FindActive(content::services::kHouseAdvertName);
    ASSERT_NE(advert, nullptr) << "the third closed end screen shows the advert";
    EXPECT_NE(FindActive("GameEndScreen"), nullptr) << "the scene waits behind the advert";

    ASSERT_TRUE(Click("Close", advert));  // too early: still counting down
    EXPECT_NE(FindActive(content::services::kHouseAdvertName), nullptr);
    Pump(5.0f);
    ASSERT_TRUE(Click("Close", advert));
    Pump(0.5f);
    EXPECT_EQ(FindActive(content::services::kHouseAdvertName), nullptr);
    EXPECT_EQ(FindActive("GameEndScreen"), nullptr);
    ASSERT_TRUE(RunUntil(State::MainMenu, 6.0f)) << "the next run starts from the title";
    EXPECT_EQ(GameManager::Instance()->GameSettings.RunCount, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
