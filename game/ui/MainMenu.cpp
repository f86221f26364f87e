/*
 * Swaps the main, terms and countdown panels in reply to button messages and sets the matching
 * game state. Start subscribes to two message types, and OnDestroy gives both tokens back. The
 * Refs to the main and terms panels let a repeated request find its panel already up. The
 * countdown panel stays until the game start message arrives, and only then does this class set
 * Running.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/ShowPanel.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
using State = GameManager::GameStates;

namespace {
// Clears the Ref at once, so a later check such as the one in ShowMenu sees no panel even if the
// object itself goes a little later.
void DestroyShown(engine::Ref<engine::GameObject>& shown) {
    if (engine::GameObject* object = shown.Get()) engine::Destroy(object);
    shown = nullptr;
}

void SetState(State state) {
    // Without a GameManager the state change is dropped, but the panels still change.
    if (GameManager* manager = GameManager::Instance()) manager->SetGameState(state);
}
}  // namespace

void MainMenu::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    _token = TrickContext::Subscribe<ButtonEventMessage>(this, &MainMenu::handleButtonMessage);
    _startToken = TrickContext::Subscribe<GamestartMessage>(this, &MainMenu::handleGameMessage);
}

void MainMenu::OnDestroy() {
    TrickContext::Unsubscribe(_token);
    TrickContext::Unsubscribe(_startToken);
}

void MainMenu::handleButtonMessage(const ButtonEventMessage& message) {
    switch (message.Content()) {
        case Common::ButtonType::MainMenuStart: ShowMenu(); break;
        case Common::ButtonType::MainMenuClose:
            SetState(State::StartCountdown);
            DestroyShown(panel);
            countPanel = Tarnwick::UI::ShowPanel(countdownPanel, transform(), true, "MainMenu.countdown");
            break;
        case Common::ButtonType::TOSPanel: ShowTerms(); break;
        default: break;
    }
}

void MainMenu::ShowTerms() {
    try {
        GameManager* manager = GameManager::Instance();
        if (manager && manager->GameSettings.TOSAccepted) {
            // With the terms already accepted, the manager chooses the next screen and no terms
            // panel is built.
            manager->ShowMainMenuOrTOS();
            return;
        }
        DestroyShown(panel);
        // A second request while the terms are up keeps the existing panel instead of stacking
        // another one.
        if (tos) return;
        SetState(State::TOS);
        tos = Tarnwick::UI::ShowPanel(TOSPanel, transform(), false, "MainMenu.terms");
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "MainMenu.TOSPanel");
    }
}

void MainMenu::ShowMenu() {
    SetState(State::MainMenu);
    DestroyShown(tos);
    // A repeated MainMenuStart keeps the panel that is up, though the state is set and the event
    // logged again.
    if (!panel) panel = Tarnwick::UI::ShowPanel(mainPanel, transform(), true, "MainMenu.main");
    engine::services::Analytics::LogEvent(engine::services::Analytics::EventLevelStart);
}

void MainMenu::handleGameMessage(const GamestartMessage&) {
    DestroyShown(countPanel);
    SetState(State::Running);
}
