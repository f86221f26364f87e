#pragma once
// The end screen's heading: a wreck and a restart are told apart. The run's Reason
// (EndReason) picks the phrase; the TextLocalizer on the same object (added when
// missing) shows its translation and follows a change of language.

#include <string>

#include "engine/core/Behaviour.h"

class EndScreenHeading : public engine::Behaviour {
public:
    std::string Wrecked;    // phrase for a car that was wrecked (or drowned, or gave up)
    std::string Restarted;  // phrase for a run the player restarted

    void Start() override;
};
