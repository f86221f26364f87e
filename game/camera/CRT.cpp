/*
 * Swaps the shader in once at Start, then republishes both values each LateUpdate, so changes to
 * them show while running. _replaced is set only after the swap and so doubles as the switch for
 * publishing.
 */
#include "game/camera/CRT.h"

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/services/CrashReport.h"

void CRT::Start() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        engine::services::CrashReport::Log("CRT: there is no main camera to give the old-screen shader");
        return;
    }
    if (!CurrentShader) {
        engine::services::CrashReport::Log("CRT: no shader is set; the picture keeps its own look");
        return;
    }
    main->SetReplacementShader(CurrentShader, "");
    _replaced = main;
    PublishValues();
}

void CRT::LateUpdate() {
    if (_replaced) PublishValues();
}

void CRT::PublishValues() {
    // A replacement shader draws with each renderer's own material, so its own settings
    // travel as global values.
    engine::Shader::SetGlobalFloat(DistortionProperty, Distortion);
    // The two divisors fill x and y: the default goes out as (5, 4, 0, 0).
    engine::Shader::SetGlobalVector(CurvatureProperty, engine::Vector4(Curvature, 0.0f, 0.0f));
}
