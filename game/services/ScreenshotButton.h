#pragma once
// Makes the button on its object save a screenshot through the ScreenshotManager.

#include "engine/core/Behaviour.h"

class ScreenshotButton : public engine::Behaviour {
public:
    void Start() override;
};
