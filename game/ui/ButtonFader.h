#pragma once
// A button shown at full strength when a run starts or resumes, then faded by its
// object's default clip, so it stays usable without hiding the road.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messenger/GameMessageSubscriptionToken.h"

namespace engine::ui {
class Image;
}

class ButtonFader : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;  // the image on this object
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token, _buttonToken;

    void handleGameMessage(const Tarnwick::Messages::GamestartMessage& message);
    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);
    void FadeOut();
    void SetButtonAlpha(float a);

    void Start() override;
    void OnDestroy() override;
};
