/*
 * Hands both kinds of capture to the render system through Ensure(), so there is no null case
 * here.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) { RenderSystem::Ensure().RequestCapture(path); }

Image ScreenCapture::CaptureScreenshotAsImage() { return RenderSystem::Ensure().ReadScreenPixels(); }

}  // namespace engine
