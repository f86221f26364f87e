#pragma once
// Pictures of the stunt worlds for the golden tests and for looking at them: a world
// built from its layout with the player's car on its first spawn point and a power-up
// of each kind on the next two, seen from a high oblique overview camera, rendered
// offscreen with the OpenGL backend.

#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Image.h"
#include "engine/render/RenderQuality.h"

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
// Empty image and `error` set on failure. `quality` is the player's picture setting
// while it is drawn (restored after).
engine::Image RenderWorld(const std::string& layoutFile, const View& view, int width, int height, std::string& error,
                          const engine::RenderQualityData& quality = {});

// The picture settings' references: the harbour's car and first ramp close up, with the
// shadows high and off, and at half the resolution.
struct QualityPicture {
    const char* name;  // of the reference in tests/golden
    engine::RenderQualityData quality;
};
const std::vector<QualityPicture>& QualityPictures();
View QualityView();  // close to the harbour's first spawn point
inline constexpr int kQualityWidth = 480;
inline constexpr int kQualityHeight = 270;

std::string GoldenPath(const std::string& name);

}  // namespace worldtest
