#pragma once
// The HUD's score: the run's points, every frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class ScoreText : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> text;  // the text on this object

    void Start() override;
    void Update() override;
};
