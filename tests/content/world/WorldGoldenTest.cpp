// The overview of each world, rendered offscreen and compared with its reference picture
// (regenerate with scripts/update-golden after a deliberate change of a world).

#include <gtest/gtest.h>

#include "WorldPictures.h"
#include "tests/engine/render/GoldenCompare.h"

namespace {

class WorldGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(WorldGolden, OverviewMatchesItsReference) {
    const std::string world = GetParam();
    const std::string file = world + ".json";
    std::string error;
    const engine::Image image =
        worldtest::RenderWorld(file, worldtest::OverviewOf(file), worldtest::kGoldenWidth, worldtest::kGoldenHeight, error);
    ASSERT_FALSE(image.empty()) << "cannot render the world offscreen: " << error;
    golden::ExpectMatchesReferenceFile("world_" + world, image, worldtest::GoldenPath("world_" + world));
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldGolden, ::testing::Values("harbour", "canyon"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The player's picture settings change what is drawn: the shadows go, and half the
// resolution is drawn up to the whole picture.
class QualityGolden : public ::testing::TestWithParam<worldtest::QualityPicture> {};

TEST_P(QualityGolden, ThePictureSettingMatchesItsReference) {
    const worldtest::QualityPicture& picture = GetParam();
    std::string error;
    const engine::Image image = worldtest::RenderWorld("harbour.json", worldtest::QualityView(), worldtest::kQualityWidth,
                                                       worldtest::kQualityHeight, error, picture.quality);
    ASSERT_FALSE(image.empty()) << "cannot render the world offscreen: " << error;
    golden::ExpectMatchesReferenceFile(picture.name, image, worldtest::GoldenPath(picture.name));
}

INSTANTIATE_TEST_SUITE_P(Settings, QualityGolden, ::testing::ValuesIn(worldtest::QualityPictures()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
