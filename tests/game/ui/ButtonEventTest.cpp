// The button handlers: which states they act in, whether they click, what they publish.

#include <fstream>

#include <nlohmann/json.hpp>

#include "UITestFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "game/ui/ButtonEvent.h"
#include "game/ui/TOSPanel.h"

namespace {

using Tarnwick::ButtonEvent;

class ButtonEventTest : public UITest {
protected:
    // The base constructor has run by now, so the manager, its messenger and the recorders exist
    // before the handlers do.
    ButtonEventTest() { handlers = engine::GameObject::Create("Buttons")->AddComponent<ButtonEvent>(); }
    ButtonEvent* handlers = nullptr;
};

// One row calls one handler once in one state. The published list is compared whole, so order and
// surplus messages count too, and an empty list demands silence.
struct HandlerCase {
    const char* name;
    // A pointer to a member function lets a single loop call handlers by row.
    void (ButtonEvent::*handler)();
    GameManager::GameStates state;
    std::vector<Tarnwick::Common::ButtonType> published;
    int clicks;
};

TEST_F(ButtonEventTest, EachHandlerActsOnlyInItsStates) {
    using S = States;
    using B = Button;
    // PauseButton shows why the state is part of a row: it publishes Pause in Running and
    // MainMenu, PauseClose while paused, and nothing in the countdown. Rows with no message but
    // one click, such as EarnCoinsButton, still prove that the handler acted.
    const HandlerCase cases[] = {
        {"TurnLeft running", &ButtonEvent::TurnLeft, S::Running, {B::Left}, 0},
        {"TurnLeft in the menu", &ButtonEvent::TurnLeft, S::MainMenu, {}, 0},
        {"TurnRight running", &ButtonEvent::TurnRight, S::Running, {B::Right}, 0},
        {"TurnNone after the run", &ButtonEvent::TurnNone, S::Dead, {}, 0},
        {"PauseButton running", &ButtonEvent::PauseButton, S::Running, {B::Pause}, 1},
        {"PauseButton in the menu", &ButtonEvent::PauseButton, S::MainMenu, {B::Pause}, 1},
        {"PauseButton while paused closes", &ButtonEvent::PauseButton, S::Pause, {B::PauseClose}, 1},
        {"PauseButton in the countdown", &ButtonEvent::PauseButton, S::StartCountdown, {}, 0},
        {"PauseClose paused", &ButtonEvent::PauseClose, S::Pause, {B::PauseClose}, 1},
        {"PauseClose running", &ButtonEvent::PauseClose, S::Running, {}, 0},
        {"StartGame in the menu", &ButtonEvent::StartGame, S::MainMenu, {B::MainMenuClose}, 0},
        {"StartGame running", &ButtonEvent::StartGame, S::Running, {}, 0},
        {"GameEndClose dead", &ButtonEvent::GameEndClose, S::Dead, {B::EndScreenClose}, 1},
        {"GameEndClose running", &ButtonEvent::GameEndClose, S::Running, {}, 0},
        {"EarnCoinsButton dead", &ButtonEvent::EarnCoinsButton, S::Dead, {}, 1},
        {"RestartGame paused", &ButtonEvent::RestartGame, S::Pause, {B::GameRestart}, 1},
        {"RestartGame in the menu closes", &ButtonEvent::RestartGame, S::MainMenu, {B::PauseClose}, 1},
        {"RestartGame running", &ButtonEvent::RestartGame, S::Running, {}, 0},
        {"AboutShow paused", &ButtonEvent::AboutShow, S::Pause, {B::PauseCloseAbout}, 1},
        {"AboutClose in the menu", &ButtonEvent::AboutClose, S::MainMenu, {B::AboutClose}, 1},
        {"AboutShow running", &ButtonEvent::AboutShow, S::Running, {}, 0},
        {"BoostSliderFinished in any state", &ButtonEvent::BoostSliderFinished, S::None, {B::BoostFinished}, 0},
        {"PrivacyButton in the terms", &ButtonEvent::PrivacyButton, S::TOS, {}, 1},
        {"HomepageButton in the terms", &ButtonEvent::HomepageButton, S::TOS, {}, 0},
        {"OpenMusicUrl paused", &ButtonEvent::OpenMusicUrl, S::Pause, {}, 1},
    };
    for (const HandlerCase& c : cases) {
        // The state is set before the recorders are emptied, so whatever the change of state
        // itself sends is not counted for the handler.
        manager->SetGameState(c.state);
        Clear();
        (handlers->*c.handler)();
        EXPECT_EQ(buttons, c.published) << c.name;
        EXPECT_EQ(Clicks(), c.clicks) << c.name;
        // Undoes a change of the time scale by the row just run, so that it cannot carry over into
        // the next one.
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(ButtonEventTest, TheSoundButtonClicksBeforeItFlipsAndSavesTheSetting) {
    manager->SetGameState(States::MainMenu);
    const bool before = manager->GameSettings.AudioEnable;
    // Takes the setting as it stands at the moment of the click. Comparing with a list of one
    // value checks both that there was exactly one click and that it came before the flip.
    std::vector<bool> settingAtClick;
    auto token = manager->Messenger().Subscribe<Tarnwick::AudioSourceMessage>(
        [&](const Tarnwick::AudioSourceMessage&) { settingAtClick.push_back(manager->GameSettings.AudioEnable); });
    handlers->AudioButton();
    // The subscription refers to a local vector, so it ends as soon as the press is recorded; the
    // second press below is not part of the list.
    token->Dispose();
    EXPECT_EQ(settingAtClick, std::vector<bool>{before});
    EXPECT_EQ(manager->GameSettings.AudioEnable, !before);
    // Reads the file back, because a flip that stayed in memory would pass the check above and
    // still be lost at the next start.
    const auto saved = nlohmann::json::parse(std::ifstream(folder / "gamesettings.json"));
    EXPECT_EQ(saved.at("AudioEnable").get<bool>(), !before);
    // The volume follows the new setting: if sound was on before, it is now off and the volume is
    // 0.
    EXPECT_EQ(engine::AudioListener::volume(), before ? 0.0f : 1.0f);

    manager->SetGameState(States::Running);
    handlers->AudioButton();
    EXPECT_EQ(manager->GameSettings.AudioEnable, !before) << "not during a run";
}

TEST_F(ButtonEventTest, WithdrawingConsentInTheMenuBringsBackTheTerms) {
    manager->SetGameState(States::MainMenu);
    // The terms are not accepted yet at this point, so the handler has to stay silent and must not
    // even click.
    handlers->WithdrawPrivacyButton();
    EXPECT_TRUE(buttons.empty()) << "nothing to withdraw before the terms are accepted";
    EXPECT_EQ(Clicks(), 0);

    manager->GameSettings.TOSAccepted = true;
    // Writes the accepted state to disk first, so a false in the file afterwards can only come
    // from the withdrawal.
    manager->SaveGameSettings();
    handlers->WithdrawPrivacyButton();
    EXPECT_FALSE(manager->GameSettings.TOSAccepted);
    const auto saved = nlohmann::json::parse(std::ifstream(folder / "gamesettings.json"));
    EXPECT_FALSE(saved.at("TOSAccepted").get<bool>());
    // The first call left the recorder empty, so both messages belong to the second call.
    // PauseClose has to come before TOSPanel.
    EXPECT_EQ(buttons, (std::vector<Button>{Button::PauseClose, Button::TOSPanel}));
    bool logged = false;
    for (const auto& event : engine::services::Analytics::Events()) logged = logged || event.name == "ConsentWithdraw";
    EXPECT_TRUE(logged);
}

TEST_F(ButtonEventTest, WithdrawingConsentWhilePausedReloadsAtNormalSpeed) {
    int builds = 0;
    // The scene registry is static and may hold scenes from elsewhere, so it is emptied before the
    // counting scene goes in.
    engine::SceneManager::ClearRegisteredScenesForTests();
    engine::SceneManager::RegisterScene("GameScene", [&builds] { ++builds; });
    manager->GameSettings.TOSAccepted = true;
    manager->SetGameState(States::Pause);
    // A paused game has its clock stopped; without this the check for normal speed would prove
    // nothing.
    engine::Time::SetTimeScale(0.0f);
    handlers->WithdrawPrivacyButton();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(manager->GameSettings.TOSAccepted);
    // One frame is enough for the reload, and it must build the scene once, not twice.
    runtime.Frame();
    EXPECT_EQ(builds, 1);
    // The registered builder holds a reference to the local counter, so it has to go before the
    // test returns.
    engine::SceneManager::ClearRegisteredScenesForTests();
}

TEST_F(ButtonEventTest, ATermsPanelActsOnItsFirstClickOnly) {
    auto* terms = engine::GameObject::Create("Terms")->AddComponent<TOSPanel>();
    engine::SceneManager::ClearRegisteredScenesForTests();
    // The scene builds nothing, so loading it from the panel would add no objects to the test.
    engine::SceneManager::RegisterScene("GameScene", [] {});
    terms->OkClick();
    EXPECT_TRUE(manager->GameSettings.TOSAccepted);
    terms->CancelClick();
    EXPECT_FALSE(engine::Application::isQuitRequested()) << "the second tap does nothing";

    // A fresh panel shows two things: the block after the first click belongs to one panel, and
    // CancelClick does quit when it comes first. Without this the check above could pass with a
    // handler that does nothing.
    auto* other = engine::GameObject::Create("Terms2")->AddComponent<TOSPanel>();
    other->CancelClick();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The quit request is static and would otherwise still be set for the next test.
    engine::Application::ResetQuitForTests();
    engine::SceneManager::ClearRegisteredScenesForTests();
}

}  // namespace
