/*
 * Draws one stunt world as a still picture. RenderWorld builds a fresh runtime, installs rendering
 * before physics, fills the scene from a layout file, runs a fixed number of frames and returns
 * the last one. The other functions supply what a caller feeds it: camera views, picture settings
 * and the path of a reference picture. Each failure comes back as an empty image with the reason
 * in `error`.
 */
#include "WorldPictures.h"

#include "content/car/PlayerCar.h"
#include "content/world/GameWorlds.h"
#include "content/world/PowerUps.h"
#include "content/world/WorldPieces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/world/TerrainProp.h"

#ifndef STUNTCAR_GOLDEN_DIR
#error "STUNTCAR_GOLDEN_DIR must name the folder of the reference pictures"
#endif

namespace worldtest {

using namespace engine;

View OverviewOf(const std::string& layoutFile) {
    // The canyon is seen from 5 units further along z and aimed 5 units further along x. Any other
    // name gets the second view, so an unknown file is only noticed when RenderWorld loads it.
    if (layoutFile == "canyon.json") return View{{-95.0f, 85.0f, -120.0f}, {5.0f, 0.0f, -5.0f}, 55.0f};
    return View{{-95.0f, 85.0f, -125.0f}, {0.0f, 0.0f, -5.0f}, 55.0f};
}

const std::vector<QualityPicture>& QualityPictures() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The first entry is the base; each of the others changes one value of it.
    static const std::vector<QualityPicture> pictures = {
        {"quality_shadows_high", {1.0f, ShadowQuality::High, true}},
        {"quality_shadows_off", {1.0f, ShadowQuality::Off, true}},
        {"quality_scale_50", {0.5f, ShadowQuality::High, true}},
    };
    return pictures;
}

View QualityView() { return View{{-58.0f, 7.0f, -34.0f}, {-44.0f, 0.5f, -20.0f}, 50.0f}; }

Image RenderWorld(const std::string& layoutFile, const View& view, int width, int height, std::string& error,
                  const RenderQualityData& quality) {
    // Each frame counts as 0.02 s however long it takes to draw, so the 10 frames below are 0.2 s
    // of game time on a slow machine too.
    Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 0.02f});
    RenderQuality::Set(quality);
    RenderSettings::Reset();
    RenderOptions options;
    options.backend = RenderBackendKind::OpenGL;
    options.window.offscreen = true;
    options.window.width = width;
    options.window.height = height;
    options.window.highDpi = false;
    options.keepLastFrame = true;
    RenderSystem* system = RenderSystem::Install(runtime, options, error);
    if (!system) {
        RenderQuality::Reset();
        return Image();
    }
    PhysicsWorld::Install(runtime);

    std::string layoutError;
    auto layout = content::world::LoadWorldLayout(std::string(STUNTCAR_WORLD_LAYOUT_DIR) + "/" + layoutFile, layoutError);
    if (!layout) {
        error = layoutError;
        return Image();
    }
    content::world::InstantiateWorld(*layout);
    const auto spawns = layout->OfKind(content::world::PieceKind::SpawnPoint);
    if (!spawns.empty()) {
        // Placed 0.3 above the spawn point so that the car drops onto its wheels. A layout without
        // spawn points is still drawn, only without a car.
        Instantiate(content::car::PlayerCarTemplate(), spawns.front()->position + glm::vec3(0.0f, 0.3f, 0.0f),
                    Rotation::Euler(0.0f, spawns.front()->yaw, 0.0f));
    }
    // One power-up of each kind on the next points, as a run spreads them.
    const auto powerUps = content::world::PowerUpTemplates();
    // Point 0 belongs to the car, so power-up i goes to point i + 1: with three points, two
    // power-ups land on points 1 and 2. Writing i + 1 < size() rather than i < size() - 1 keeps an
    // empty list from wrapping round.
    for (std::size_t i = 0; i < powerUps.size() && i + 1 < spawns.size(); ++i) {
        Instantiate(powerUps[i], spawns[i + 1]->position + glm::vec3(0.0f, content::world::kSpawnMarkerHeight, 0.0f),
                    Rotation::Euler(0.0f, spawns[i + 1]->yaw, 0.0f));
    }
    GameObject* eye = GameObject::Create("OverviewCamera");
    eye->SetTag("MainCamera");
    Camera* camera = eye->AddComponent<Camera>();
    camera->SetBackgroundColor(Color(0.55f, 0.72f, 0.9f, 1.0f));
    camera->SetFieldOfView(view.fieldOfView);
    camera->SetFarClipPlane(600.0f);
    eye->transform()->SetPosition(view.eye);
    // Must follow SetPosition, as the direction is worked out from where the camera stands.
    eye->transform()->LookAt(view.lookAt);
    runtime.RunFrames(10);  // the car settles, the bridge starts rocking
    // Zero counts as a request too. A value of 30 gives 10 + 30 + 12 = 52 frames in all, the last
    // 12 showing the pieces 0.24 s into their flight.
    if (view.smashAfterFrames >= 0) {
        runtime.RunFrames(view.smashAfterFrames);
        for (auto* prop : GameObject::Find("/World")->GetComponentsInChildren<Tarnwick::Terrain::TerrainProp>()) prop->KillProp(false);
        runtime.RunFrames(12);
    }
    // Taken into a local before the runtime goes away at the end of this function.
    Image image = system->lastFrame();
    RenderSettings::Reset();
    RenderQuality::Reset();
    if (image.empty()) error = "the offscreen frame was not kept";
    return image;
}

std::string GoldenPath(const std::string& name) { return std::string(STUNTCAR_GOLDEN_DIR) + "/" + name + ".png"; }

}  // namespace worldtest
