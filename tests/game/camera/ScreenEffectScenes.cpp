#include "ScreenEffectScenes.h"

#include "GoldenScenes.h"
#include "content/camera/CameraShaders.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/Shader.h"
#include "game/camera/CRT.h"
#include "game/camera/ColorShader.h"
#include "game/camera/Grayscale.h"
#include "game/camera/GrayscaleRenderer.h"

namespace screeneffects {

namespace {

using namespace engine;

// A line of GLSL no compiler takes.
constexpr const char* kBrokenGlsl = "void main() { fragColor = undeclared_value; }\n";

Shader* BrokenShader(const char* name, ShaderKind kind) {
    if (Shader* existing = Shader::Find(name)) return existing;
    ShaderDesc desc;
    desc.name = name;
    desc.kind = kind;
    desc.castShadows = false;
    desc.properties = {ShaderProperty{"_MainTex", ShaderPropertyType::Texture, Vector4(0.0f), "white"}};
    ShaderPass pass;
    pass.fragmentSource = kBrokenGlsl;
    desc.passes = {pass};
    return Shader::Register(desc);
}

void AddColourDrain(Camera& camera, Shader* shader) {
    auto* drain = camera.gameObject()->AddComponent<Tarnwick::UI::ColorShader>();
    drain->CurrentShader = shader;
    drain->shaderEnabled = true;
    drain->TintColor = drain->TintEnd;
}

void AddOldScreen(Camera& camera, Shader* shader) {
    camera.gameObject()->AddComponent<CRT>()->CurrentShader = shader;
}

}  // namespace

Image RenderColourDrain(std::string& error) {
    content::camera::RegisterCameraShaders();
    return golden::RenderOrthographicSceneWith(
        [](Camera& camera) { AddColourDrain(camera, Shader::Find(content::camera::kColorShaderName)); }, error);
}

Image RenderGreyBlend(std::string& error) {
    content::camera::RegisterCameraShaders();
    return golden::RenderOrthographicSceneWith(
        [](Camera& camera) {
            auto* stack = camera.gameObject()->AddComponent<PostProcessLayer>();
            stack->AddEffect<Grayscale, GrayscaleRenderer>().blend = 0.5f;
        },
        error);
}

Image RenderOldScreen(std::string& error) {
    content::camera::RegisterCameraShaders();
    return golden::RenderOrthographicSceneWith(
        [](Camera& camera) { AddOldScreen(camera, Shader::Find(content::camera::kCrtShaderName)); }, error);
}

Image RenderColourDrainWithBrokenShader(std::string& error) {
    return golden::RenderOrthographicSceneWith(
        [](Camera& camera) { AddColourDrain(camera, BrokenShader("Hidden/Test/BrokenColour", ShaderKind::ImageEffect)); },
        error);
}

Image RenderOldScreenWithBrokenShader(std::string& error) {
    return golden::RenderOrthographicSceneWith(
        [](Camera& camera) { AddOldScreen(camera, BrokenShader("Test/BrokenSurface", ShaderKind::Surface)); }, error);
}

}  // namespace screeneffects
