#pragma once
// The two buttons of the terms-of-service panel. Accepting saves the consent and
// starts the scene again (now into the main menu); declining quits. Each panel acts on
// its first click only.

#include "engine/core/Behaviour.h"

class TOSPanel : public engine::Behaviour {
public:
    bool clicked = false;  // a button of this panel was used

    void OkClick();
    void CancelClick();
};
