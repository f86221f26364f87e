#pragma once
// Where the stunt call-outs stand, so that no two of them overlap and the game camera
// keeps the car clear of them (each band carries a SafeAreaBlocker, BuildCallOutBands):
//   along the top, under the HUD's blocks: the outstanding banner's line, then the line
//   of the queued stunt texts;
//   along the bottom, over the boost bar: the live drift counter.
// Distances in canvas units of the 1920 x 1080 reference layout.

namespace engine {
class GameObject;
}

namespace content::tricks {

// Below the top edge: the HUD's score, speed and pause blocks end at 170.
inline constexpr float kBannerLineTop = 175.0f;
inline constexpr float kBannerLineHeight = 80.0f;
inline constexpr float kStuntLineTop = kBannerLineTop + kBannerLineHeight;
inline constexpr float kStuntLineHeight = 130.0f;
// Above the bottom edge: the boost bar and its label end at 183.
inline constexpr float kDriftLineBottom = 190.0f;
inline constexpr float kDriftLineHeight = 100.0f;
// Canvas units left free at each side of the stunt line.
inline constexpr float kStuntLineInset = 60.0f;

inline constexpr const char* kTopBandName = "CallOutBandTop";
inline constexpr const char* kBottomBandName = "CallOutBandBottom";

// The two bands' empty placeholders (blockers of the camera's safe area) under `canvas`.
void BuildCallOutBands(engine::GameObject& canvas);

}  // namespace content::tricks
