/*
 * Start subscribes to kill messages and hides the panel; a PlayerDead message shows it, other
 * kinds are ignored, and OnDestroy ends the subscription.
 */
#include "game/camera/CameraDeathLayer.h"

#include "game/core/Common.h"
#include "game/core/GameManager.h"

using Tarnwick::Common;
using Tarnwick::Messages::BodyPartKillMessage;

void CameraDeathLayer::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        // The callback holds a Ref rather than `this`, so a message arriving after destruction
        // does nothing.
        engine::Ref<CameraDeathLayer> self(this);
        token = manager->Messenger().Subscribe<BodyPartKillMessage>([self](const BodyPartKillMessage& m) {
            if (CameraDeathLayer* layer = self.Get()) layer->handleGameMessage(m);
        });
    }
    if (engine::GameObject* panel = DeathPanel.Get()) panel->SetActive(false);
}

void CameraDeathLayer::OnDestroy() {
    if (token) token->Dispose();
    token.reset();
}

void CameraDeathLayer::handleGameMessage(const BodyPartKillMessage& message) {
    if (message.Content() != Common::BodyPartKillType::PlayerDead) return;
    if (engine::GameObject* panel = DeathPanel.Get()) panel->SetActive(true);
}
