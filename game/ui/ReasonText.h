#pragma once
// The end screen's line saying how the run ended, in the player's language. The run's
// Reason (fixed English, see EndReason) picks the phrase from the scene's kill-reason
// holders: a drowning one of KilledReasonsSwimmingManager's phrases, any other end its
// phrase in KilledReasonTextManager; without a holder the Reason itself is the phrase.
// The TextLocalizer on the same object (added when missing) shows the translation and
// follows a change of language while the screen is up.

#include <string>

#include "engine/core/Behaviour.h"

class GameSessionStats;

class ReasonText : public engine::Behaviour {
public:
    void Start() override;

    // The English phrase shown for a run that ended as `stats` tells. The water phrase
    // follows the run's score, so it changes from run to run and replays show the same.
    static std::string ShownPhrase(const GameSessionStats& stats);
};
