#pragma once
// A text of the end screen: fills BestScore (best score ever, in decimal) when the end screen is created; the
// localized phrase on the same object inserts it as "{BestScore}".

#include <string>

#include "engine/core/Behaviour.h"

class GameEndHighScoreText : public engine::Behaviour {
public:
    std::string BestScore;  // best score ever, in decimal

    void Awake() override;
};
