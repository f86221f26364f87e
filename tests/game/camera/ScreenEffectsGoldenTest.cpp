// The screen effects drawn by the OpenGL backend through the offscreen driver, compared
// with their reference pictures in tests/golden (regenerate with scripts/update-golden),
// and the fallback of an effect whose shader does not compile: the plain picture and
// one line in the crash-report log.

#include <algorithm>

#include "GoldenCompare.h"
#include "ScreenEffectScenes.h"
#include "engine/services/CrashReport.h"

namespace {

using engine::services::CrashReport;

TEST(ScreenEffectsGolden, ColourDrainFullyOn) {
    golden::ExpectMatchesReference("camera_colour_drain", screeneffects::RenderColourDrain);
}

TEST(ScreenEffectsGolden, GreyBlendAtHalf) {
    golden::ExpectMatchesReference("camera_grey_blend", screeneffects::RenderGreyBlend);
}

TEST(ScreenEffectsGolden, OldScreenLook) {
    golden::ExpectMatchesReference("camera_old_screen", screeneffects::RenderOldScreen);
}

int LinesNaming(const std::string& shader) {
    const auto entries = CrashReport::Entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const CrashReport::Entry& e) {
        return !e.isException && e.text.find("'" + shader + "'") != std::string::npos;
    }));
}

TEST(ScreenEffectsGolden, BrokenEffectShaderLeavesThePlainPictureAndOneReport) {
    CrashReport::ClearForTests();
    // Without any effect this is the engine's orthographic golden scene.
    golden::ExpectMatchesReference("render_orthographic_scene", screeneffects::RenderColourDrainWithBrokenShader);
    EXPECT_EQ(LinesNaming("Hidden/Test/BrokenColour"), 1);
}

TEST(ScreenEffectsGolden, BrokenReplacementShaderLeavesThePlainPictureAndOneReport) {
    CrashReport::ClearForTests();
    golden::ExpectMatchesReference("render_orthographic_scene", screeneffects::RenderOldScreenWithBrokenShader);
    EXPECT_EQ(LinesNaming("Test/BrokenSurface"), 1);
}

}  // namespace
