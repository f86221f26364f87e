/*
 * Drives the pause and about panels from button messages and sets the game state to match. The two
 * Refs hold the panels in existence. Opening the about panel only hides the pause panel, so
 * closing it brings the same object back. Closing and restarting share one clean-up that destroys
 * both panels. Without a GameManager no button message has an effect.
 */
#include "game/ui/PauseMenu.h"

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/tricks/TrickContext.h"
#include "game/ui/AudioManager.h"
#include "game/ui/ShowPanel.h"

namespace Tarnwick::UI {

using Messages::ButtonEventMessage;
using State = GameManager::GameStates;

void PauseMenu::Start() {
    canvas = GetComponent<engine::ui::Canvas>();
    _token = TrickContext::Subscribe<ButtonEventMessage>(this, &PauseMenu::handleButtonMessage);
}

void PauseMenu::OnDestroy() { TrickContext::Unsubscribe(_token); }

void PauseMenu::handleButtonMessage(const ButtonEventMessage& message) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    switch (message.Content()) {
        case Common::ButtonType::Pause: {
            AudioManager* audio = AudioManager::Instance();
            // A missing audio manager or clip only skips the sound; the panel opens all the same.
            if (engine::AudioClip* clip = audio ? audio->RandomButtonClip() : nullptr) AudioManager::PlayAudioClip(this, clip);
            ShowPanel();
            break;
        }
        case Common::ButtonType::PauseClose:
        case Common::ButtonType::GameRestart:
            // When the panel was opened over the main menu there is no run to resume or end, so
            // only the clean-up below applies.
            if (manager->GameState() != State::MainMenu) {
                if (message.Content() == Common::ButtonType::PauseClose) {
                    manager->SetGameState(State::Running);
                } else {
                    // Noted before the state changes, so the reason is already in place for
                    // whatever reacts to GameRestart.
                    manager->SessionStats.NoteReason(EndReason::Restarted);
                    manager->SetGameState(State::GameRestart);
                    manager->Messenger().Publish(Messages::BodyPartMessageRemove(this, Common::MESSAGE_ALL));
                }
            }
            if (engine::GameObject* shown = panel.Get()) engine::Destroy(shown);
            panel = nullptr;
            // A restart from the about panel leaves nothing behind either.
            if (engine::GameObject* shown = about.Get()) engine::Destroy(shown);
            about = nullptr;
            break;
        case Common::ButtonType::PauseCloseAbout:
            if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
            // The UI:: qualifier is needed: inside this class a plain ShowPanel names the member
            // function, which takes no arguments and hides the free one.
            about = UI::ShowPanel(aboutPanel, transform(), true, "PauseMenu.about");
            break;
        case Common::ButtonType::AboutClose:
            if (engine::GameObject* shown = about.Get()) engine::Destroy(shown);
            about = nullptr;
            if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
            break;
        default: break;
    }
}

void PauseMenu::ShowPanel() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->GameState() != State::MainMenu) manager->SetGameState(State::Pause);
    engine::GameObject* shown = panel.Get();
    // A panel that still exists is shown again instead of a second one being stacked on it, and
    // its entry clip plays anew.
    if (!shown) {
        shown = engine::Instantiate(pausePanel, transform());
        panel = shown;
    }
    // Instantiate can return null, and then there is nothing to show, although the state has
    // already been set above.
    if (!shown) return;
    shown->SetActive(true);
    PlayPanelAnimation(*shown, "PauseMenu.ShowPanel");
}

}  // namespace Tarnwick::UI
