#pragma once
// Marks a user-interface element that the game camera keeps the car clear of (the HUD's
// bars and buttons, the call-outs' band). Its rectangle on screen counts while the
// element is active, whatever its transparency, so the framing does not jump when a bar
// fades in.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class SafeAreaBlocker : public engine::Behaviour {
public:
    // The active blockers, in the order they were enabled.
    static std::vector<SafeAreaBlocker*> Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Ref<SafeAreaBlocker>>& Registry();
};
