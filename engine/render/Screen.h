#pragma once
// The size of the screen the game draws to, in drawable pixels (on high-DPI displays
// more than the window's size in screen points). Reads the running render system; with
// none (pure logic tests) it reports a settable fallback size, 1280 x 720 by default.

namespace engine {

class Screen {
public:
    static int width();   // pixels
    static int height();  // pixels
    // Drawable pixels per window point (1 on ordinary displays, 2 on many high-DPI ones).
    static float pixelScale();
    static bool fullScreen();
    static void SetFullScreen(bool fullScreen);
    // Resizes the window (the drawable follows); ignored headless, where it sets the size.
    static void SetResolution(int width, int height, bool fullScreen);

    static void SetFallbackSize(int width, int height);
};

}  // namespace engine
