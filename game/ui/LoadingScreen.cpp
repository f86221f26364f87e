#include "game/ui/LoadingScreen.h"

#include "engine/core/GameObject.h"

void LoadingScreen::Fadeout() {
    _fadedOut = true;
    gameObject()->SetActive(false);
}
