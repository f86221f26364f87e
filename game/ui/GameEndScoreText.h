#pragma once
// A text of the end screen: fills ScoreText (the run's score, in decimal) when the end screen is created; the
// localized phrase on the same object inserts it as "{ScoreText}".

#include <string>

#include "engine/core/Behaviour.h"

class GameEndScoreText : public engine::Behaviour {
public:
    std::string ScoreText;  // the run's score, in decimal

    void Awake() override;
};
