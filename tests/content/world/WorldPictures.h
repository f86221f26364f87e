#pragma once
// Pictures of the stunt worlds for the golden tests and for looking at them: a world
// built from its layout with the player's car on its first spawn point and a power-up
// of each kind on the next two, seen from a high oblique overview camera, rendered
// offscreen with the OpenGL backend.

#include <string>

#include "engine/math/Types.h"
#include "engine/render/Image.h"

namespace worldtest {

inline constexpr int kGoldenWidth = 320;
inline constexpr int kGoldenHeight = 240;

struct View {
    engine::Vector3 eye{0.0f};
    engine::Vector3 lookAt{0.0f};
    float fieldOfView = 50.0f;  // degrees
    int smashAfterFrames = -1;  // >= 0: every prop breaks after that many frames, and the picture is taken 12 frames later
};

// The overview of the world in `layoutFile` (a file name in content/world/layouts).
View OverviewOf(const std::string& layoutFile);
// Empty image and `error` set on failure.
engine::Image RenderWorld(const std::string& layoutFile, const View& view, int width, int height, std::string& error);

std::string GoldenPath(const std::string& name);

}  // namespace worldtest
