/*
 * Picks four objects to take pictures of and starts the screenshot component on them.
 * StartCaptureTour first makes sure there is a main camera, then sets the output folder, creates
 * the component and fills its track list from TourTracks. TourTracks looks through the direct
 * children of the world object and returns exactly four entries, so the caller never has to handle
 * a short list.
 */
#include "content/services/CaptureTour.h"

#include <cctype>
#include <string>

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
        // Looking the name up before creating it lets a later call reuse the origin object of an
        // earlier one.
        world = engine::GameObject::Find("TourOrigin");
        if (!world) world = engine::GameObject::Create("TourOrigin");
    }
    // Parts that draw something, not the sun or route markers: the stunt pieces first (the
    // views are framed on a track piece; round the ground's middle they show only grass).
    std::vector<engine::GameObject*> pieces, others;
    engine::Transform* root = world->transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* part = root->GetChild(i)->gameObject();
        if (!part->GetComponentInChildren<engine::MeshRenderer>()) continue;
        std::string name = part->name();
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a char of a non-ASCII name can have.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool piece = name.find("loop") != std::string::npos || name.find("ramp") != std::string::npos ||
                           name.find("bridge") != std::string::npos;
        (piece ? pieces : others).push_back(part);
    }
    std::vector<engine::GameObject*> tracks = pieces;
    tracks.insert(tracks.end(), others.begin(), others.end());
    // Two ramps and five other parts give both ramps and the first two others; a single drawing
    // part gives that part and then the world three times.
    if (static_cast<int>(tracks.size()) > kTracks) tracks.resize(kTracks);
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
