/*
 * Reduces several message streams to one question: is the car sliding or not. Drift, speed and
 * repair power-up messages all end in HandleDrift, which compares the value with lastMessage and
 * acts only on a change. Remove hands the counter over to its own removal and lets go of it,
 * either after a cool-down or, on the death message, directly.
 */
#include "game/tricks/DriftTimeTextViewer.h"

#include <exception>

#include "engine/services/CrashReport.h"
#include "game/tricks/DriftTimeText.h"
#include "game/tricks/TrickContext.h"

namespace Tarnwick::UI::Tricks {

using namespace Tarnwick::Messages;
using engine::services::CrashReport;

void DriftTimeTextViewer::Start() {
    _token = TrickContext::Subscribe<DriftMessageSimple>(this, &DriftTimeTextViewer::handleGameMessage);
    _tokenSpeed = TrickContext::Subscribe<SpeedMessage>(this, &DriftTimeTextViewer::handleGameMessage);
    _tokenPowerUp = TrickContext::Subscribe<PowerUpMessage>(this, &DriftTimeTextViewer::handleGameMessage);
    _killToken = TrickContext::Subscribe<BodyPartKillMessage>(this, &DriftTimeTextViewer::handleGameMessage);
    canvas = GetComponent<engine::ui::Canvas>();
}

void DriftTimeTextViewer::OnDestroy() {
    TrickContext::Unsubscribe(_token);
    TrickContext::Unsubscribe(_tokenSpeed);
    TrickContext::Unsubscribe(_tokenPowerUp);
    TrickContext::Unsubscribe(_killToken);
}

void DriftTimeTextViewer::HandleDrift(Common::Drift value) {
    // Leaves before lastMessage is written, so the remembered value stays frozen while the car is
    // dead.
    if (TrickContext::IsState(GameManager::GameStates::Dead)) return;
    if (value == Common::Drift::Start && lastMessage != Common::Drift::Start) {
        try {
            if (!textInstance) {
                engine::Transform* parent = canvas ? canvas->transform() : transform();
                engine::GameObject* instance = engine::Instantiate(DriftTimeText, parent);
                if (instance) {
                    instance->SetActive(true);
                    textInstance = instance;
                }
            } else if (IsCooling()) {
                // Sliding again within the removal wait: the counter stays and counts on.
                StopCoolDown();
            }
        } catch (const std::exception& e) {
            CrashReport::LogException(e, "DriftTimeTextViewer.handleGameMessage");
        }
    } else if (value == Common::Drift::End && lastMessage != Common::Drift::End && textInstance && !IsCooling()) {
        // textInstance stays set during this half second, which lets a new Start find the counter
        // and cancel the wait. The IsCooling test keeps a wait that is already running from being
        // started over.
        StartCoolDown(Remove(), 0.5f);
    }
    // Start, Start, End, End therefore opens one counter and starts one wait; the second value of
    // each pair changes nothing.
    lastMessage = value;
}

void DriftTimeTextViewer::handleGameMessage(const DriftMessageSimple& message) { HandleDrift(message.Content()); }

void DriftTimeTextViewer::handleGameMessage(const SpeedMessage& message) {
    // At 5 this acts as End, at 6 it does nothing. It also sets lastMessage to End, so a later
    // Start counts as a new slide even if no wheel reported an end.
    if (message.Content() <= StopSpeed) HandleDrift(Common::Drift::End);
}

void DriftTimeTextViewer::handleGameMessage(const PowerUpMessage& message) {
    const Common::PowerUpType type = message.Content().Type;
    if (type == Common::PowerUpType::PartFix || type == Common::PowerUpType::PartFixRemoved) {
        HandleDrift(Common::Drift::End);
    }
}

void DriftTimeTextViewer::handleGameMessage(const BodyPartKillMessage& message) {
    // Goes round HandleDrift, which ignores values in the Dead state, and so has no wait.
    if (message.Content() == Common::BodyPartKillType::PlayerDead) StartCoroutine(Remove());
}

engine::Routine DriftTimeTextViewer::Remove() {
    if (engine::GameObject* instance = textInstance.Get()) {
        try {
            if (auto* text = instance->GetComponentInChildren<Tarnwick::UI::Tricks::DriftTimeText>(true)) text->OnRemove();
        } catch (const std::exception& e) {
            CrashReport::LogException(e, "DriftTimeTextViewer.Remove");
        }
    }
    // The object lives on until its removal clip ends. Dropping the reference now, even after an
    // exception, lets the next Start open a fresh counter and keeps a second Remove from adding
    // the same points again.
    textInstance = nullptr;
    engine::WaitForNextFrame nextFrame;
    co_await nextFrame;
}

}  // namespace Tarnwick::UI::Tricks
