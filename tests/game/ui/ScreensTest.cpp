// The screen components: the menus' states and panels, the title's fade-out and the
// delayed panel exit.

#include "UITestFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/ui/Canvas.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/ui/AnimatorDelay.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/MainMenu.h"
#include "game/ui/PauseMenu.h"

namespace {

using namespace Tarnwick::Messages;

engine::Template Panel(const std::string& name) {
    // The builder keeps its own copy of the name, because a template can be used long after this
    // function has returned.
    return engine::Template(name, [name] { return engine::GameObject::Create(name); });
}

// Asks the object as well as the reference, so a panel that is marked as destroyed but can still
// be reached counts as gone.
bool Alive(const engine::Ref<engine::GameObject>& ref) { return ref && !ref->IsDestroyed(); }

class ScreensTest : public UITest {
protected:
    // Both menus live in one scene and listen to the same messenger, so a button sent by a test
    // can reach either of them. The panel templates are set before the first frame, in which the
    // menus start.
    ScreensTest() {
        engine::GameObject* menuCanvas = engine::GameObject::Create("MainMenu");
        menuCanvas->AddComponent<engine::ui::Canvas>();
        menu = menuCanvas->AddComponent<MainMenu>();
        menu->mainPanel = Panel("Main");
        menu->countdownPanel = Panel("Countdown");
        menu->TOSPanel = Panel("Terms");
        engine::GameObject* pauseCanvas = engine::GameObject::Create("PauseMenu");
        pauseCanvas->AddComponent<engine::ui::Canvas>();
        pause = pauseCanvas->AddComponent<Tarnwick::UI::PauseMenu>();
        pause->pausePanel = Panel("Pause");
        pause->aboutPanel = Panel("About");
        runtime.Frame();
    }
    void Send(Button button) { manager->Messenger().Publish(ButtonEventMessage(manager, button)); }

    MainMenu* menu = nullptr;
    Tarnwick::UI::PauseMenu* pause = nullptr;
};

TEST_F(ScreensTest, TheMenuLeadsThroughTheCountdownIntoTheRun) {
    Send(Button::TOSPanel);
    EXPECT_EQ(manager->GameState(), States::TOS);
    ASSERT_TRUE(Alive(menu->tos));
    // A reference of its own, because the menu clears its field later; only this one can show that
    // the panel object itself is gone.
    const engine::Ref<engine::GameObject> terms = menu->tos;
    Send(Button::TOSPanel);
    EXPECT_EQ(menu->tos.Get(), terms.Get()) << "a second request keeps the shown panel";

    Send(Button::MainMenuStart);
    EXPECT_EQ(manager->GameState(), States::MainMenu);
    EXPECT_TRUE(Alive(menu->panel));
    // Gives the destruction of the terms a frame to finish before the reference is tested.
    runtime.Frame();
    EXPECT_FALSE(terms) << "the menu takes the terms away";
    EXPECT_FALSE(menu->tos);

    Send(Button::MainMenuClose);
    EXPECT_EQ(manager->GameState(), States::StartCountdown);
    EXPECT_FALSE(menu->panel);
    ASSERT_TRUE(Alive(menu->countPanel));
    // The countdown does not end by itself here: this message moves the state on to Running and
    // takes the countdown panel away.
    manager->Messenger().Publish(GamestartMessage(manager, 0));
    EXPECT_EQ(manager->GameState(), States::Running);
    EXPECT_FALSE(menu->countPanel);
}

TEST_F(ScreensTest, PausingInTheMenuKeepsTheMenuState) {
    manager->SetGameState(States::MainMenu);
    Send(Button::Pause);
    EXPECT_EQ(manager->GameState(), States::MainMenu);
    // Time stands still although the state is still MainMenu, so the state alone does not tell
    // whether the game is paused.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Alive(pause->panel));
    Send(Button::PauseClose);
    EXPECT_EQ(manager->GameState(), States::MainMenu);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause->panel);
}

TEST_F(ScreensTest, AboutHidesAndBringsBackTheSamePausePanel) {
    manager->SetGameState(States::Running);
    Send(Button::Pause);
    EXPECT_EQ(manager->GameState(), States::Pause);
    EXPECT_EQ(Clicks(), 1) << "the pause menu's own click";
    // Kept to compare identity. The About page only deactivates this object, so the plain pointer
    // stays valid until the pause closes.
    engine::GameObject* shown = pause->panel.Get();
    ASSERT_NE(shown, nullptr);
    Send(Button::PauseCloseAbout);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(Alive(pause->about));
    Send(Button::AboutClose);
    EXPECT_FALSE(pause->about);
    EXPECT_EQ(pause->panel.Get(), shown);
    EXPECT_TRUE(shown->activeSelf());
    // Closing goes back to the state the pause began in: Running here, MainMenu in the test above.
    Send(Button::PauseClose);
    EXPECT_EQ(manager->GameState(), States::Running);
}

TEST_F(ScreensTest, ARestartSetsItsStateBeforeItRemovesEveryPart) {
    manager->SetGameState(States::Running);
    Send(Button::Pause);
    // Stores the state at the moment each removal arrives. A look at the state after the restart
    // could not tell which of the two came first.
    std::vector<std::pair<std::string, States>> removals;
    auto token = manager->Messenger().Subscribe<BodyPartMessageRemove>(
        [&](const BodyPartMessageRemove& m) { removals.emplace_back(m.Content(), manager->GameState()); });
    Send(Button::GameRestart);
    token->Dispose();
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].first, Tarnwick::Common::MESSAGE_ALL);
    EXPECT_EQ(removals[0].second, States::GameRestart);
    // The pause had stopped the clock, and the restart has to set it going again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(pause->panel);
}

TEST_F(UITest, ATitleWithoutAnimationGoesATenthOfASecondAfterTheFadeout) {
    const engine::Ref<engine::GameObject> title = engine::GameObject::Create("Title");
    auto* screen = title->AddComponent<LoadingScreen>();
    runtime.Frame();
    screen->Fadeout();
    // Two frames are 0.0625 s, short of the 0.1 s; the three that follow make 0.156 s in total and
    // take it past.
    runtime.RunFrames(2);  // 1/16 s
    EXPECT_TRUE(title);
    runtime.RunFrames(3);
    EXPECT_FALSE(title) << "gone 0.1 s after the fade-out";
}

TEST_F(UITest, TheTitlesTextEventClosesTheLoadingScreen) {
    engine::GameObject* title = engine::GameObject::Create("Title");
    // The order looks reversed because delivery is nested: the manager gets LoadingScreenClose
    // before the recorder does and publishes TOSPanel while handling it. The recorder therefore
    // sees the inner message first and the outer one second.
    title->AddComponent<LoadingScreen>()->OnAnimationEvent(LoadingScreen::TextFinishedEventName);
    // The manager, the first receiver, opens the terms from inside its handler.
    EXPECT_EQ(buttons, (std::vector<Button>{Button::TOSPanel, Button::LoadingScreenClose}));
}

TEST_F(UITest, APanelLeavesAfterItsDelayEvenWhilePaused) {
    auto controller = std::make_shared<engine::AnimatorController>("panel");
    // The first state added is the one the panel starts in. Neither state has a clip, so only the
    // delay can bring about the change between them.
    controller->AddState("Panel Animate In", nullptr);
    controller->AddState(AnimatorDelay::OutStateName, nullptr);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::Animator>()->SetController(controller);
    auto* delay = panel->AddComponent<AnimatorDelay>();
    delay->Delay = 1.0f;
    // Game time stands still from here on, so the delay has to count real frame time or the panel
    // would never leave.
    engine::Time::SetTimeScale(0.0f);
    runtime.Frame();
    // The hash covers the full path, with the layer name and a dot before the state name.
    EXPECT_EQ(delay->defaultAnimationHash, engine::Animator::StringToHash("Base Layer.Panel Animate In"));
    // With the frame above this makes 31 frames, about 0.97 s, just short of the delay; four more
    // reach about 1.09 s.
    runtime.RunFrames(30);
    EXPECT_EQ(panel->GetComponent<engine::Animator>()->currentStateName(), "Panel Animate In");
    runtime.RunFrames(4);
    EXPECT_EQ(panel->GetComponent<engine::Animator>()->currentStateName(), AnimatorDelay::OutStateName);
}

}  // namespace
