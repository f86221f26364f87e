// The colour drain: its switch-on delay, the drift of its weights, what it hands the
// shader, and the copy without a shader.

#include <algorithm>
#include <cmath>

#include "CameraTestFixture.h"
#include "content/camera/CameraShaders.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/camera/ColorShader.h"

namespace {

using Tarnwick::UI::ColorShader;

class ColorShaderTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        content::camera::RegisterCameraShaders();
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->AddComponent<engine::Camera>();
        effect = object->AddComponent<ColorShader>();
        effect->CurrentShader = engine::Shader::Find(content::camera::kColorShaderName);
        Frames(1);
    }
    bool HasOwnValue(const std::string& name) {
        const auto& values = effect->CurrentMaterial()->values();
        return std::any_of(values.begin(), values.end(), [&](const engine::Material::Value& v) { return v.name == name; });
    }
    // The largest channel gap left between the weights and where they drift to.
    float Gap() const {
        const engine::Color d = effect->TintColor - effect->TintEnd;
        return std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b)});
    }

    ColorShader* effect = nullptr;
};

TEST_F(ColorShaderTest, SwitchesOnAfterItsDelayAndDriftsNinetyNinePercentInAboutNinetyFrames) {
    effect->TintColor = effect->TintEnd;  // left over from anything earlier
    effect->Activate();
    EXPECT_EQ(effect->TintColor, effect->TintStart);
    Frames(17);  // 0.28 s of the 0.3 s delay
    EXPECT_FALSE(effect->shaderEnabled);
    EXPECT_EQ(effect->TintColor, effect->TintStart) << "the weights hold until the effect is on";
    // Until then the picture goes through the material, but "_enabled" is not set.
    ASSERT_NE(effect->CurrentMaterial(), nullptr);
    EXPECT_FALSE(HasOwnValue("_enabled"));
    EXPECT_EQ(effect->CurrentMaterial()->GetFloat("_enabled"), 0.0f);

    int frames = 0;
    while (!effect->shaderEnabled && frames < 10) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(effect->shaderEnabled);
    EXPECT_LE(frames, 2);

    const float initial = [&] {
        const engine::Color d = effect->TintStart - effect->TintEnd;
        return std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b)});
    }();
    int drift = 0;
    while (Gap() > initial * 0.01f && drift < 1000) {
        Frames(1);
        ++drift;
    }
    EXPECT_GE(drift, 85);
    EXPECT_LE(drift, 95);
    // What the shader was last handed: on, with the weights of the frame.
    engine::Material* material = effect->CurrentMaterial();
    EXPECT_EQ(material->GetFloat("_enabled"), 1.0f);
    EXPECT_NEAR(material->GetFloat("_red"), effect->TintColor.r, 0.01f);
    EXPECT_NEAR(material->GetFloat("_green"), effect->TintColor.g, 0.01f);
    EXPECT_NEAR(material->GetFloat("_blue"), effect->TintColor.b, 0.01f);
}

TEST_F(ColorShaderTest, ReactivatingRestartsTheDelay) {
    effect->Activate();
    Frames(12);
    effect->Activate();
    Frames(12);
    EXPECT_FALSE(effect->shaderEnabled) << "the first activation's routine must not switch it on";
    Frames(8);
    EXPECT_TRUE(effect->shaderEnabled);
}

TEST_F(ColorShaderTest, DelayStandsStillWhileThePauseHoldsTheGameTime) {
    effect->Activate();
    engine::Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_FALSE(effect->shaderEnabled);
    engine::Time::SetTimeScale(1.0f);
    Frames(20);
    EXPECT_TRUE(effect->shaderEnabled);
}

TEST_F(ColorShaderTest, WithoutAShaderThePictureIsCopied) {
    effect->CurrentShader = nullptr;
    EXPECT_EQ(effect->CurrentMaterial(), nullptr);
    engine::RenderTexture source(8, 8), destination(8, 8);
    const auto before = destination.writeCount();
    effect->shaderEnabled = true;
    effect->OnRenderImage(source, destination);
    EXPECT_GT(destination.writeCount(), before);
}

TEST_F(ColorShaderTest, DisablingDropsTheMaterial) {
    engine::Material* first = effect->CurrentMaterial();
    first->SetFloat("_enabled", 1.0f);
    effect->SetEnabled(false);
    effect->SetEnabled(true);
    // A fresh material: the old one's values are gone with it.
    EXPECT_EQ(effect->CurrentMaterial()->GetFloat("_enabled"), 0.0f);
}

}  // namespace
