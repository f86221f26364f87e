#pragma once
// The interface's one sound player: plays every clip requested through an
// AudioSourceMessage on its single source, so a new sound cuts off the one before.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine {
class AudioSource;
}

class GameUIAudioPlayer : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;  // the source on this object
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> token;

    void handleGameMessage(const Tarnwick::AudioSourceMessage& message);

    void Start() override;
    void OnDestroy() override;
};
