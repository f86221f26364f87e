// Global shader values through the OpenGL backend: a property a material has not set
// reads the global value of that name before the shader's default, and a material's own
// value wins over both.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

class ShaderGlobals : public ::testing::Test {
protected:
    void SetUp() override {
        RenderOptions options;
        options.backend = RenderBackendKind::OpenGL;
        options.window.offscreen = true;
        options.window.width = 32;
        options.window.height = 32;
        std::string error;
        system = RenderSystem::Install(runtime, options, error);
        ASSERT_NE(system, nullptr) << "cannot create the offscreen OpenGL context: " << error;
        red = std::make_shared<Texture2D>(4, 4);
        red->Fill({255, 0, 0, 255});
        red->Apply();
    }
    void TearDown() override { Shader::ClearGlobals(); }

    // Red drawn through "Hidden/Grayscale": its red channel says how far "_Blend" greyed it.
    int RedAfterBlit(const Material& material) {
        RenderTexture destination(4, 4, 0);
        Graphics::Blit(*red, destination, &material);
        return destination.ReadPixels().Pixel(1, 1)[0];
    }

    Runtime runtime;
    RenderSystem* system = nullptr;
    std::shared_ptr<Texture2D> red;
};

TEST_F(ShaderGlobals, MaterialValueThenGlobalThenShaderDefault) {
    Material material("Hidden/Grayscale");
    // The default blend of 0.5: halfway from 255 to the luminance 76.
    EXPECT_NEAR(RedAfterBlit(material), 166, 3);
    Shader::SetGlobalFloat("_Blend", 0.0f);
    EXPECT_NEAR(RedAfterBlit(material), 255, 3);
    material.SetFloat("_Blend", 1.0f);
    EXPECT_NEAR(RedAfterBlit(material), 76, 3);
    Shader::ClearGlobals();
    material = Material("Hidden/Grayscale");
    EXPECT_NEAR(RedAfterBlit(material), 166, 3);
}

}  // namespace
