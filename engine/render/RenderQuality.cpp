/*
 * Holds the quality settings in one function-local static, which Set overwrites whole before it
 * corrects the scale.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
RenderQualityData& Data() {
    static RenderQualityData data;
    return data;
}
}  // namespace

const RenderQualityData& RenderQuality::current() { return Data(); }

void RenderQuality::Set(const RenderQualityData& quality) {
    RenderQualityData& data = Data();
    data = quality;
    // std::clamp would pass a NaN through, as its comparisons are false. Infinities also become 1,
    // while 0.3 becomes 0.5.
    data.resolutionScale = std::isfinite(quality.resolutionScale)
                               ? std::clamp(quality.resolutionScale, kMinResolutionScale, 1.0f)
                               : 1.0f;
}

}  // namespace engine
