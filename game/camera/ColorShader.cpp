/*
 * Activate resets the weights and starts a delayed switch-on; from then Update drifts TintColor
 * and OnRenderImage sends it to the material with each picture. The material is made on demand.
 */
#include "game/camera/ColorShader.h"

#include "engine/math/Mathf.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Tarnwick::UI {

engine::Material* ColorShader::CurrentMaterial() {
    if (!CurrentShader) return nullptr;
    // Rebuilt when CurrentShader has been swapped since the last picture.
    if (!_material || _material->shader() != CurrentShader) _material = std::make_unique<engine::Material>(CurrentShader);
    return _material.get();
}

void ColorShader::Activate() {
    TintColor = TintStart;
    // A second Activate within the delay restarts the wait instead of leaving two running.
    if (_lerpEnabler) StopCoroutine(_lerpEnabler);
    _lerpEnabler = StartCoroutine(LerpEnabler(LerpDelay));
}

engine::Routine ColorShader::LerpEnabler(float delay) {
    auto wait = engine::WaitForSeconds{delay};
    co_await wait;
    shaderEnabled = true;
    _lerpEnabler = {};
}

void ColorShader::Update() {
    // The step is per frame, not per second: red goes from 0.3 to 0.2965 in the first one.
    if (shaderEnabled) TintColor = engine::Mathf::Lerp(TintColor, TintEnd, 0.05f);
}

void ColorShader::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    engine::Material* material = CurrentMaterial();
    if (!material) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    // Before the switch-on the picture still goes through the material, whose "_enabled"
    // keeps the shader's default (off).
    if (shaderEnabled) {
        material->SetFloat("_enabled", 1.0f);
        material->SetFloat("_red", TintColor.r);
        material->SetFloat("_green", TintColor.g);
        material->SetFloat("_blue", TintColor.b);
    }
    engine::Graphics::Blit(source, destination, material);
}

// Nothing is lost here, as the next picture makes a new material and sets its values again.
void ColorShader::OnDisable() { _material.reset(); }

}  // namespace Tarnwick::UI
