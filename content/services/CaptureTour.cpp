#include "content/services/CaptureTour.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/services/AutoScreenshot.h"

namespace content::services {

namespace {
constexpr int kTracks = 4;  // the tour's lists of views
constexpr const char* kMainCameraTag = "MainCamera";
}  // namespace

std::vector<engine::GameObject*> TourTracks() {
    engine::GameObject* world = nullptr;
    if (GameManager* manager = GameManager::Instance()) world = manager->CurrentGameWorld.Get();
    if (!world) world = engine::GameObject::FindWithTag(Tarnwick::Common::TAG_WORLD);
    if (!world) {
        world = engine::GameObject::Find("TourOrigin");
        if (!world) world = engine::GameObject::Create("TourOrigin");
    }
    // Parts that draw something (the ground, ramps, loops), not the sun or route markers.
    std::vector<engine::GameObject*> tracks;
    engine::Transform* root = world->transform();
    for (int i = 0; i < root->childCount() && static_cast<int>(tracks.size()) < kTracks; ++i) {
        engine::GameObject* part = root->GetChild(i)->gameObject();
        if (part->GetComponentInChildren<engine::MeshRenderer>()) tracks.push_back(part);
    }
    while (static_cast<int>(tracks.size()) < kTracks) tracks.push_back(world);
    return tracks;
}

AutoScreenshot* StartCaptureTour(const std::string& folder) {
    if (!engine::Camera::main()) {
        engine::GameObject* eye = engine::GameObject::Create("TourCamera");
        eye->SetTag(kMainCameraTag);
        eye->AddComponent<engine::Camera>();
    }
    AutoScreenshot::SetFolder(folder);
    auto* tour = engine::GameObject::Create("AutoScreenshot")->AddComponent<AutoScreenshot>();
    for (engine::GameObject* track : TourTracks()) tour->tracks.push_back(track);
    tour->QuitWhenDone = true;
    return tour;
}

}  // namespace content::services
