#pragma once
// The title canvas's own component. Its text animation ends with the event
// "LoadingScreenTextFinished", which tells the game the title has been seen; the game
// manager then asks for the fade-out, whose clip ends with "FadeoutFinished". Without
// an animation the title goes at once.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class LoadingScreen : public engine::Behaviour {
public:
    static constexpr const char* FadeoutClipName = "TitleScreenFadeoutCanvasGroup";
    static constexpr const char* TextFinishedEventName = "LoadingScreenTextFinished";
    static constexpr const char* FadeoutFinishedEventName = "FadeoutFinished";

    // Publishes LoadingScreenClose.
    void LoadingScreenTextFinished();
    // Plays the fade-out clip, or without an animation component removes the title.
    void Fadeout();
    // Destroys the title 0.1 s later.
    void FadeoutFinished();
    engine::Routine FadeoutFallback();

    // Whether the fade-out was asked for.
    bool fadedOut() const { return _fadedOut; }

    void OnAnimationEvent(const std::string& functionName) override;

private:
    bool _fadedOut = false;
};
