#pragma once
// One row of the end screen's result panel: the run's points of one trick type.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Common.h"

namespace engine::ui {
class Text;
}

class ResultPanelScore : public engine::Behaviour {
public:
    Tarnwick::Common::Score::ScoreType ScoreType = Tarnwick::Common::Score::ScoreType::None;  // set by the scene
    engine::Ref<engine::ui::Text> ScoreText;  // the row's number, set by the scene

    // Points of the run for ScoreType.
    int Score() const;

    void Start() override;
};
