#pragma once
// How much of the picture the machine can afford, set by a game's options rather than
// by the scene: the share of the screen's pixels the cameras draw (drawn up to the
// screen), the sun's shadows (off, a cheaper map, or the scene's own) and whether the
// cameras' full-screen effects run. Process-wide; scene builders do not reset it.

namespace engine {

enum class ShadowQuality {
    Off,   // no shadow map at all
    Low,   // half the scene's map resolution over 60 % of its shadow distance
    High,  // the scene's own settings
};

struct RenderQualityData {
    float resolutionScale = 1.0f;  // 0.5..1 of the screen's width and height (each)
    ShadowQuality shadows = ShadowQuality::High;
    bool screenEffects = true;     // false: cameras skip their OnRenderImage effects
};

class RenderQuality {
public:
    static constexpr float kMinResolutionScale = 0.5f;

    static const RenderQualityData& current();
    // Clamps the scale into [kMinResolutionScale, 1] (a value that is not a number: 1).
    static void Set(const RenderQualityData& quality);
    static void Reset() { Set(RenderQualityData()); }
};

}  // namespace engine
