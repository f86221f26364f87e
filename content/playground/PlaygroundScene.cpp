/*
 * Assembles the playground: lighting first, then one palette shared by the world and the car, then
 * the camera and the overlay. The car must exist before the last two, because the camera follows
 * its transform and the overlay reads its Rigidbody. Registering only stores a callback, so
 * nothing is built until that callback runs.
 */
#include "content/playground/PlaygroundScene.h"

#include "content/playground/FollowCamera.h"
#include "content/playground/PlaygroundPalette.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace playground {

using namespace engine;

namespace {

// Used for both the clear colour and the fog, so fully fogged ground blends into the background
// without a seam.
constexpr Color kSky{0.55f, 0.74f, 0.93f, 1.0f};

Light* BuildSun() {
    GameObject* object = GameObject::Create("Sun");
    // From high on the right and behind the start, so shadows fall forward-left of things.
    object->transform()->SetRotation(Rotation::Euler(52.0f, -30.0f, 0.0f));
    Light* sun = object->AddComponent<Light>();
    sun->SetType(LightType::Directional);
    sun->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    sun->SetIntensity(1.0f);
    sun->SetShadows(LightShadows::Soft);
    sun->SetShadowStrength(0.75f);
    return sun;
}

void SetLighting() {
    // Starts from the defaults, so settings from an earlier scene do not carry over into fields
    // not set below.
    RenderSettings::Reset();
    RenderSettingsData& settings = RenderSettings::current();
    settings.ambientLight = Color(0.42f, 0.46f, 0.54f, 1.0f);
    settings.shadowDistance = 110.0f;  // the camera stands far back: keep the car's surroundings shadowed
    settings.shadowMapResolution = 2048;
    // The far ground fades into the sky instead of ending at an edge.
    settings.fog = true;
    settings.fogMode = FogMode::Linear;
    settings.fogColor = kSky;
    // Fog grows evenly between the two distances, half way at 185 m. It is complete at 260 m, well
    // before the 400 m far plane, so the clipping edge is hidden in it.
    settings.fogStartDistance = 110.0f;
    settings.fogEndDistance = 260.0f;
}

}  // namespace

PlaygroundScene PlaygroundScene::Build() {
    SetLighting();
    const PlaygroundPalette palette = PlaygroundPalette::Make();
    PlaygroundScene scene;
    scene.sun = BuildSun();
    scene.world = PlaygroundWorld::Build(palette);
    // At the origin with no rotation the car faces +Z, toward the main ramp's foot at z = 35.
    scene.car = PlaygroundCar::Build(palette, glm::vec3(0.0f), Rotation::Identity());

    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    scene.camera = eye->AddComponent<Camera>();
    // The narrow lens works together with FollowCamera's 48 m distance; changing one alone changes
    // how large the car appears.
    scene.camera->SetFieldOfView(30.0f);
    scene.camera->SetNearClipPlane(1.0f);
    scene.camera->SetFarClipPlane(400.0f);
    scene.camera->SetClearFlags(CameraClearFlags::SolidColor);
    scene.camera->SetBackgroundColor(kSky);
    eye->AddComponent<AudioListener>();
    scene.follow = eye->AddComponent<FollowCamera>();
    // SetTarget also snaps, so the view starts behind the car instead of gliding there from the
    // origin.
    scene.follow->SetTarget(scene.car.car->transform());

    scene.hud = PlaygroundHud::Build(scene.car.car->GetComponent<Rigidbody>());
    return scene;
}

void RegisterPlaygroundScene() {
    // The returned struct is dropped here; the objects belong to the running scene, not to it.
    SceneManager::RegisterScene(kPlaygroundSceneName, [] { PlaygroundScene::Build(); });
}

}  // namespace playground
