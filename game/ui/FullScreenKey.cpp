/*
 * Polls the keyboard each frame and switches full screen, storing the choice in the options.
 */
#include "game/ui/FullScreenKey.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/services/GameControls.h"
#include "game/services/GameOptions.h"

void FullScreenKey::Toggle() {
    Tarnwick::GameOptions& options = Tarnwick::GameOptions::Current();
    options.FullScreen = !options.FullScreen;
    engine::Screen::SetFullScreen(options.FullScreen);
    Tarnwick::GameOptions::Save();
}

void FullScreenKey::Update() {
    using engine::Input;
    using engine::KeyCode;
    // While the controls are listening for input, these keys must not switch the window as well.
    if (engine::Application::isMobilePlatform() || Tarnwick::GameControls::listening()) return;
    const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
    const bool enter = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    // Enter has to go down in this frame while Alt is held, so keeping both pressed switches only
    // once.
    if (Input::GetKeyDown(KeyCode::F11) || (alt && enter)) Toggle();
}
