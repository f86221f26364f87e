// The end screen celebrates a run that beat the saved best score ("NEW BEST!" and the
// new-best jingle) and stays quiet for one that did not, nor for one that only tied it.

#include <gtest/gtest.h>

#include <string>

#include "content/ui/InterfacePanels.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/core/GameSessionStats.h"
#include "game/core/SaveFiles.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/ui/AudioManager.h"
#include "game/ui/NewBestBanner.h"
#include "tests/support/TempFolder.h"

namespace {

// Each case saves a best of 50 in a temporary folder, takes one run through the manager's Running
// and Dead states, then reads the end screen's banner and the count of jingle messages. The saved
// file and the data path are in place before the manager exists.
struct Case {
    int scored;  // points of the run, against a saved best of 50
    bool celebrated;
};

class NewBest : public ::testing::TestWithParam<Case> {};

TEST_P(NewBest, TheEndScreenCelebratesOnlyARunThatBeatTheSavedBest) {
    testsupport::TempFolder folder("stuntcar-new-best");
    GameSessionStats saved;
    saved.HighScore = 50;
    ASSERT_TRUE(SaveFiles::SaveSessionStats(folder.Path(), saved));
    engine::Application::SetPersistentDataPath(folder.Path());
    {
        // The inner scope destroys the runtime before the data path is cleared and the folder
        // goes.
        engine::Runtime runtime;
        auto jingle = engine::AudioClip::Create("jingle", std::vector<float>(10, 0.0f), 1, 1000);
        auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->NewBest = jingle.get();
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        int jingles = 0;
        // Comparing the clip's address counts this jingle alone; messages for other clips add 0.
        auto token = manager->Messenger().Subscribe<Tarnwick::AudioSourceMessage>(
            [&](const Tarnwick::AudioSourceMessage& m) { jingles += m.Content().audioClip == jingle.get(); });
        manager->SetGameState(GameManager::GameStates::Running);
        manager->AddScore(GetParam().scored, Tarnwick::Common::Score::ScoreType::Airtime);
        manager->SetGameState(GameManager::GameStates::Dead);

        engine::GameObject* screen = engine::Instantiate(content::ui::EndScreenTemplate());
        // The banner is read after one frame with the new screen in the scene.
        runtime.Frame();
        auto* banner = screen->GetComponent<NewBestBanner>();
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(banner->Banner);
        EXPECT_EQ(banner->celebrated(), GetParam().celebrated);
        EXPECT_EQ(banner->Banner->activeSelf(), GetParam().celebrated);
        // An exact count also fails a jingle requested twice.
        EXPECT_EQ(jingles, GetParam().celebrated ? 1 : 0);
        // The handler refers to locals of this block, so the subscription ends while they still
        // live.
        token->Dispose();
    }
    engine::Application::SetPersistentDataPath({});
}

// 60 beats 50; the tie at 50 pins a strict comparison, and 0 covers a run without points.
INSTANTIATE_TEST_SUITE_P(Runs, NewBest,
                         ::testing::Values(Case{60, true}, Case{50, false}, Case{20, false}, Case{0, false}));

}  // namespace
