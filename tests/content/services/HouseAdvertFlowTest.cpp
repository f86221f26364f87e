/*
 * Plays the end of a third run on a simulated phone and follows the advert from appearing to being
 * closed. A registered scene builds the manager, the services and the end screen and counts its
 * loads, which shows when the game moves on. Publishing the end screen's close message starts the
 * flow; pumped frames then carry the provider's events and the countdown. The platform and data
 * path are set before the runtime exists, and the shared state is reset around it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/services/HouseAdvertPanel.h"
#include "content/services/ServiceObjects.h"
#include "engine/ads/LocalAdProvider.h"
#include "engine/ads/MobileAds.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/services/AdManager.h"
#include "game/services/GameEndScreen.h"
#include "game/ui/SceneNames.h"
#include "game/services/HouseAdvert.h"
#include "tests/support/TempFolder.h"

namespace {

// On a phone, the third closed end screen shows the house advert; the scene loads again
// only after the player has closed it, and the game stands still meanwhile.
TEST(HouseAdvertFlow, TheThirdRunShowsTheHouseAdvertUntilThePlayerClosesIt) {
    testsupport::TempFolder data("stuntcar-advert-flow");
    engine::Application::SetPersistentDataPath(data.Path());
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::ads::LocalAdProvider::ResetForTests();
    engine::ads::MobileAds::ResetForTests();
    engine::services::Localization::ResetForTests();
    int loads = 0;
    {
        engine::Runtime runtime;
        // Quarter-second frames make the waits below easy to count: 12 frames are three seconds.
        runtime.SetFrameStep(0.25f);
        engine::SceneManager::ClearRegisteredScenesForTests();
        // Every load runs this again, so the manager and the end screen are new objects after the
        // advert closes.
        engine::SceneManager::RegisterScene(Tarnwick::UI::kGameSceneName, [&] {
            ++loads;
            engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            content::services::BuildServiceObjects();
            engine::GameObject::Create("EndScreen")->AddComponent<GameEndScreen>();
        });
        runtime.LoadSceneNow(0);
        auto pump = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                // Waiting for the provider before each frame means its finished work is there for
                // that frame, so the result does not depend on thread timing.
                engine::ads::LocalAdProvider::WaitForIdle();
                runtime.Frame();
            }
            engine::ads::LocalAdProvider::WaitForIdle();
        };
        pump(3);
        // The close message is sent only with an advert loaded, so a failure further down is not
        // one of loading.
        ASSERT_TRUE(AdManager::Instance()->interstitialAd && AdManager::Instance()->interstitialAd->IsLoaded());
        GameManager::Instance()->GameSettings.TOSAccepted = true;
        // Two runs are already counted, so the close published next is the third.
        GameManager::Instance()->GameSettings.RunCount = 2;
        GameManager::Instance()->Messenger().Publish(
            Tarnwick::Messages::ButtonEventMessage(GameManager::Instance(), Tarnwick::Common::ButtonType::EndScreenClose));
        pump(2);
        engine::GameObject* advert = engine::GameObject::Find(content::services::kHouseAdvertName);
        ASSERT_NE(advert, nullptr);
        // Game time stands still here, yet the button must become usable later, so the countdown
        // cannot depend on scaled time.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        pump(12);  // three seconds: still counting down
        EXPECT_EQ(loads, 1);
        EXPECT_FALSE(advert->GetComponent<HouseAdvert>()->CloseButton->interactable());
        // Together with the frames above this is at least 5.5 seconds, after which the button has
        // to respond.
        pump(10);
        engine::ui::Button* close = advert->GetComponent<HouseAdvert>()->CloseButton.Get();
        ASSERT_TRUE(close->interactable());
        close->onClick.Invoke();
        // The scene is reloaded in these frames, so the advert and button pointers are not used
        // again; the advert is looked up by name instead.
        pump(3);
        EXPECT_EQ(loads, 2) << "closing the advert loads the scene once";
        EXPECT_EQ(engine::GameObject::Find(content::services::kHouseAdvertName), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(GameManager::Instance()->GameSettings.RunCount, 0);
        engine::ads::LocalAdProvider::WaitForIdle();
    }
    // Done after the inner block, when the runtime is gone. The scene callback refers to the local
    // load counter, so it must not stay registered once this test returns.
    engine::SceneManager::ClearRegisteredScenesForTests();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    engine::ads::LocalAdProvider::ResetForTests();
    engine::services::Localization::ResetForTests();
}

}  // namespace
