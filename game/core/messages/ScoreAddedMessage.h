#pragma once
// Points the game manager has just added to the run (any score type), published after
// the statistics took them, so the stunt call-outs can name what scored.

#include "game/core/Common.h"
#include "game/core/messenger/GenericGameMessage.h"

namespace Tarnwick::Messages {

class ScoreAddedBody {
public:
    ScoreAddedBody(int points, Common::Score::ScoreType scoreType) : points(points), scoreType(scoreType) {}

    int points = 0;                                               // points added
    Common::Score::ScoreType scoreType = Common::Score::ScoreType::None;  // what scored them
};

class ScoreAddedMessage : public GameMessenger::GenericGameMessage<ScoreAddedBody> {
public:
    using GenericGameMessage::GenericGameMessage;
};

}  // namespace Tarnwick::Messages
