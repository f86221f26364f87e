// Placement of the sun's shadow map around a camera's view.

#include <cmath>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/math/Matrix.h"
#include "engine/render/ShadowFit.h"

namespace {

using namespace engine;
using rendertest::MakeCamera;
using rendertest::NullRenderTest;

std::vector<Vector3> Corners(const Bounds& b) {
    std::vector<Vector3> out;
    for (int i = 0; i < 8; ++i) {
        out.emplace_back(i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y, i & 4 ? b.Max().z : b.Min().z);
    }
    return out;
}

bool InsideMap(const ShadowFitResult& fit, const Vector3& world) {
    const Vector3 clip = Matrix::MultiplyPoint(fit.viewProjection, world);
    return std::fabs(clip.x) <= 1.0001f && std::fabs(clip.y) <= 1.0001f && std::fabs(clip.z) <= 1.0001f;
}

const Vector3 kSunTravel = glm::normalize(Vector3(0.3f, -1.0f, 0.5f));

using ShadowFitting = NullRenderTest;

TEST_F(ShadowFitting, AHighOrthographicViewIsTightenedToWhatReceivesShadows) {
    Camera* camera = MakeCamera(Vector3(0, 60, -60), Vector3(0, 0, 0));
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(12.0f);
    const Bounds ground(Vector3(0.0f), Vector3(30, 0.1f, 30));
    const Bounds tower(Vector3(4, 5, 4), Vector3(2, 10, 2));
    RenderSettingsData settings;
    settings.shadowDistance = 500.0f;
    const ShadowFitResult fit = ShadowFit::Fit(*camera, kSunTravel, {ground, tower}, {tower}, settings);
    ASSERT_TRUE(fit.valid);
    for (const Vector3& c : Corners(tower)) EXPECT_TRUE(InsideMap(fit, c));
    // Everything that can receive a shadow and is in view maps inside; the map is no
    // wider than the receivers, not the whole 500 m deep view.
    const Vector3 groundCentre = ground.Center();
    EXPECT_TRUE(InsideMap(fit, groundCentre));
    EXPECT_LT(fit.lightBox.Size().x, 60.0f);
    EXPECT_NEAR(fit.texelSize * settings.shadowMapResolution, fit.lightBox.Size().x, 1e-3f);
}

TEST_F(ShadowFitting, CastersBetweenTheSunAndTheViewAreInTheDepthRange) {
    Camera* camera = MakeCamera(Vector3(0, 2, -10), Vector3(0, 0, 0));
    const Bounds ground(Vector3(0.0f), Vector3(40, 0.1f, 40));
    // High above and up-sun of the view: its shadow falls where the camera looks.
    const Bounds cloud = Bounds(Vector3(0.0f) - kSunTravel * 60.0f, Vector3(3.0f));
    RenderSettingsData settings;
    const ShadowFitResult fit = ShadowFit::Fit(*camera, kSunTravel, {ground}, {cloud}, settings);
    ASSERT_TRUE(fit.valid);
    EXPECT_TRUE(ShadowFit::CasterTouches(fit, cloud));
    EXPECT_TRUE(InsideMap(fit, cloud.Center()));
    // A caster off to the side, whose shadow misses the view, is left out.
    const Bounds aside(Vector3(300, 1, 0), Vector3(2.0f));
    EXPECT_FALSE(ShadowFit::CasterTouches(ShadowFit::Fit(*camera, kSunTravel, {ground}, {aside}, settings), aside));
}

// The fit keeps each caster's light-space box for the caster test: asking by index must
// answer as asking with the caster's own bounds.
TEST_F(ShadowFitting, TheKeptCasterBoxesAnswerAsTheCastersDo) {
    Camera* camera = MakeCamera(Vector3(0, 2, -10), Vector3(0, 0, 0));
    const Bounds ground(Vector3(0.0f), Vector3(40, 0.1f, 40));
    const Bounds cloud = Bounds(Vector3(0.0f) - kSunTravel * 60.0f, Vector3(3.0f));
    const Bounds aside(Vector3(300, 1, 0), Vector3(2.0f));
    const Bounds tower(Vector3(2, 3, 4), Vector3(1, 6, 1));
    RenderSettingsData settings;
    const std::vector<Bounds> casters{aside, cloud, tower};
    const ShadowFitResult fit = ShadowFit::Fit(*camera, kSunTravel, {ground, tower}, casters, settings);
    ASSERT_TRUE(fit.valid);
    ASSERT_EQ(fit.casterBoxes.size(), casters.size());
    EXPECT_FALSE(ShadowFit::CasterTouches(fit, std::size_t{0}));
    EXPECT_TRUE(ShadowFit::CasterTouches(fit, std::size_t{1}));
    for (std::size_t i = 0; i < casters.size(); ++i) {
        EXPECT_EQ(ShadowFit::CasterTouches(fit, i), ShadowFit::CasterTouches(fit, casters[i])) << "caster " << i;
    }
    EXPECT_FALSE(ShadowFit::CasterTouches(fit, casters.size()));  // no such caster
}

TEST_F(ShadowFitting, AFixedBoxSnapsToWholeTexels) {
    Camera* camera = MakeCamera(Vector3(0, 10, -10), Vector3(0, 0, 0));
    RenderSettingsData settings;
    settings.shadowFit = ShadowFitMode::FixedBox;
    settings.shadowBoxSize = 40.0f;
    settings.shadowMapResolution = 1024;
    settings.shadowBoxCenter = Vector3(3, 0, 7);
    const ShadowFitResult a = ShadowFit::Fit(*camera, kSunTravel, {}, {}, settings);
    settings.shadowBoxCenter += Vector3(0.01f, 0.0f, 0.0f);  // well under one texel
    const ShadowFitResult b = ShadowFit::Fit(*camera, kSunTravel, {}, {}, settings);
    ASSERT_TRUE(a.valid && b.valid);
    EXPECT_FLOAT_EQ(a.texelSize, b.texelSize);
    const float shift = (b.lightBox.Min().x - a.lightBox.Min().x) / a.texelSize;
    EXPECT_NEAR(shift, std::round(shift), 1e-3f);
    const float origin = a.lightBox.Min().x / a.texelSize;
    EXPECT_NEAR(origin, std::round(origin), 1e-2f);
    for (const Vector3& c : Corners(Bounds(Vector3(3, 0, 7), Vector3(40.0f)))) EXPECT_TRUE(InsideMap(a, c));
}

}  // namespace
