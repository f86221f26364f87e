#pragma once
// Pictures of the screen as the player sees it (every camera, effect and the UI).

#include <string>

#include "engine/render/Image.h"

namespace engine {

class ScreenCapture {
public:
    // Writes the screen to a PNG file once the current frame is drawn (asked after the
    // drawing, e.g. from an end-of-frame routine: this frame; otherwise at the end of
    // this frame). A relative path is taken inside the persistent data folder. The
    // folder is created if needed; failures go to the log.
    static void CaptureScreenshot(const std::string& path);
    // The screen's RGBA pixels, top row first: the frame just drawn when called after
    // rendering within the frame (end-of-frame routines), otherwise the last frame kept
    // by the render system (empty unless it keeps frames). Null backend: opaque black.
    static Image CaptureScreenshotAsImage();
};

}  // namespace engine
