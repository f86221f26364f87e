#pragma once
// The colour drain of the game camera on the player's death: LerpDelay seconds after
// Activate() the picture turns grey, formed with the three channel weights of
// TintColor, which then drift toward TintEnd (5 % of the gap a frame) so the grey
// slowly darkens. Draws the camera's picture through a material of CurrentShader, which
// reads "_enabled", "_red", "_green" and "_blue"; without a shader it copies the picture.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"

namespace engine {
class Shader;
}

namespace Tarnwick::UI {

class ColorShader : public engine::Behaviour {
public:
    engine::Shader* CurrentShader = nullptr;                   // the colour effect's shader (scene)
    engine::Color TintColor{0.3f, 0.59f, 0.11f, 1.0f};         // channel weights sent to the shader now
    engine::Color TintStart{0.3f, 0.59f, 0.11f, 1.0f};         // weights at activation (luminance)
    engine::Color TintEnd{0.23f, 0.42f, 0.1f, 1.0f};           // weights the effect drifts toward
    float LerpDelay = 0.3f;                                    // seconds of game time to switch-on
    bool shaderEnabled = false;                                // the effect is on

    // The material drawn through, made from CurrentShader on first use; nullptr without one.
    engine::Material* CurrentMaterial();

    // Starts the effect: weights back to TintStart, switched on after LerpDelay.
    void Activate();

    void Update() override;
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
    void OnDisable() override;

private:
    engine::Routine LerpEnabler(float delay);

    std::unique_ptr<engine::Material> _material;
    engine::Coroutine _lerpEnabler;
};

}  // namespace Tarnwick::UI
