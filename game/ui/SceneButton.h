#pragma once
// A button that loads a scene by its build index.

#include "engine/core/Behaviour.h"

class SceneButton : public engine::Behaviour {
public:
    int _sceneIndex = 0;  // build index of the scene to load, set by the scene

    void OnClick();
};
