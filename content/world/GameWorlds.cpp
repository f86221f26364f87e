/*
 * Turns world layouts into object trees and hands them to the game manager as templates.
 * AddGameWorlds stores one template per layout file; the file is read only when its template
 * builds, and a refused file is logged and replaced by FallbackLayout, so both ways end in
 * BuildWorld. That makes the root, its sun and its ground, then the pieces in layout order, with
 * route points gathered under a node of their own. InstantiateWorld does the same for a layout
 * already in memory.
 */
#include "content/world/GameWorlds.h"

#include "content/world/PowerUps.h"
#include "content/world/WorldFence.h"
#include "content/world/WorldLayers.h"
#include "content/world/WorldLayoutName.h"
#include "content/world/WorldPieces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/world/LoopTheLoopModel.h"

#ifndef STUNTCAR_WORLD_LAYOUT_DIR
#error "STUNTCAR_WORLD_LAYOUT_DIR must name the folder of the world layout files"
#endif

namespace content::world {

namespace {

using engine::GameObject;

// Route points go under `routes`, all other objects under `root`. A car route makes both, and its
// points are what is returned. With no default case, a compiler that warns about switches can
// report a kind left out.
GameObject* BuildPiece(const PieceLayout& piece, const WorldLayout& layout, GameObject* root, GameObject* routes) {
    switch (piece.kind) {
        case PieceKind::Ramp: return BuildRamp(piece, root);
        case PieceKind::StuntRamp: return BuildStuntRamp(piece, root);
        case PieceKind::UnderRamp: return BuildUnderRamp(piece, root);
        case PieceKind::Bridge: return BuildBridge(piece, root);
        case PieceKind::Loop: return BuildLoop(piece, root);
        case PieceKind::SpawnPoint: return BuildSpawnPoint(piece, root);
        case PieceKind::Crate: return BuildCrate(piece, root);
        case PieceKind::Barrel: return BuildBarrel(piece, root);
        case PieceKind::ToiletRoll: return BuildToiletRoll(piece, root);
        case PieceKind::Water: return BuildWater(piece, root);
        case PieceKind::CarRoute:
            BuildRoad(piece, layout.ground, root);
            return BuildRoutePoints(piece, routes);
        case PieceKind::BoatRoute: return BuildRoutePoints(piece, routes);
        case PieceKind::Fence:
        case PieceKind::RockFence: return BuildFence(piece, layout.ground, root);
    }
    return nullptr;
}

// The ambient light, shadow map size and shadow distance belong to the render settings, not to the
// sun, so destroying the world's root does not undo them.
void AddSun(GameObject* root) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetParent(root->transform(), false);
    sun->transform()->SetRotation(engine::Rotation::Euler(50.0f, -35.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(engine::Color(1.0f, 0.96f, 0.88f, 1.0f));
    light->SetIntensity(1.0f);
    light->SetShadows(engine::LightShadows::Soft);
    engine::RenderSettings::SetAmbientLight(engine::Color(0.42f, 0.45f, 0.52f, 1.0f));
    // Shadows near the car are what the player reads; a smaller map over a shorter reach
    // costs the software renderer about a third less per frame.
    engine::RenderSettings::current().shadowMapResolution = 1024;
    engine::RenderSettings::SetShadowDistance(60.0f);
}

// Sets the kind, name and placement only; sizes, radii and points keep PieceLayout's defaults
// until the caller fills them in.
PieceLayout Piece(PieceKind kind, const std::string& name, const glm::vec3& position, float yaw = 0.0f) {
    PieceLayout piece;
    piece.kind = kind;
    piece.name = name;
    piece.position = position;
    piece.yaw = yaw;
    return piece;
}

}  // namespace

// Each fence is centred half its thickness outside the edge: for a ground of 200 m, half is 100
// and out is 102, so the fence fills 100 to 104. BuildFence runs a fence along its local x, hence
// the yaw of 90 for the east and west sides.
std::vector<PieceLayout> EdgeFences(const GroundLayout& ground, PieceKind kind, float rise) {
    constexpr float kThickness = 4.0f;  // metres: a car flat out sinks less than this into it
    const float half = ground.size * 0.5f, out = half + kThickness * 0.5f;
    const struct {
        const char* name;
        glm::vec2 at;
        float yaw;
    } sides[] = {{"FenceNorth", {0.0f, out}, 0.0f}, {"FenceSouth", {0.0f, -out}, 0.0f},
                 {"FenceEast", {out, 0.0f}, 90.0f}, {"FenceWest", {-out, 0.0f}, 90.0f}};
    std::vector<PieceLayout> fences;
    for (const auto& side : sides) {
        // The height is taken at the side's middle only; BuildFence measures the ground along the
        // fence relative to it, so slopes need no care here.
        PieceLayout fence = Piece(kind, side.name, {side.at.x, GroundHeight(ground, side.at.x, side.at.y), side.at.y}, side.yaw);
        // Each overlaps the next at the corners.
        fence.size = {ground.size + 2.0f * kThickness, rise, kThickness};
        fences.push_back(std::move(fence));
    }
    return fences;
}

std::vector<std::string> WorldLayoutPaths() {
    const std::string dir = STUNTCAR_WORLD_LAYOUT_DIR;
    return {dir + "/harbour.json", dir + "/canyon.json"};
}

// This layout does not pass through ParseWorldLayout, so none of the file limits are checked for
// it; keep edited numbers buildable and the names distinct.
WorldLayout FallbackLayout() {
    WorldLayout layout;
    layout.name = "Fallback";
    layout.ground.size = 200.0f;
    layout.ground.cell = 10.0f;
    layout.ground.color = {0.4f, 0.62f, 0.32f};
    layout.ground.features = {{{70.0f, 70.0f}, 25.0f, 5.0f}, {{-70.0f, -60.0f}, 30.0f, 6.0f}};
    for (int i = 0; i < 6; ++i) {
        layout.pieces.push_back(
            Piece(PieceKind::SpawnPoint, "Spawn" + std::to_string(i), {-40.0f + 16.0f * static_cast<float>(i), 0.0f, -30.0f}));
    }
    PieceLayout ramp = Piece(PieceKind::Ramp, "Ramp", {0.0f, 0.0f, 10.0f});
    ramp.size = {6.0f, 1.6f, 8.0f};
    layout.pieces.push_back(ramp);
    PieceLayout loop = Piece(PieceKind::Loop, "Loop", {-40.0f, 0.0f, 30.0f});
    loop.radius = 8.0f;
    loop.width = 5.0f;
    loop.offset = 7.0f;
    layout.pieces.push_back(loop);
    layout.pieces.push_back(Piece(PieceKind::Crate, "Crate", {20.0f, 0.0f, 0.0f}));
    for (PieceLayout& fence : EdgeFences(layout.ground, PieceKind::Fence, 5.0f)) layout.pieces.push_back(std::move(fence));
    return layout;
}

GameObject* BuildWorld(const WorldLayout& layout) {
    ConfigureWorldLayers();
    GameObject* root = GameObject::Create(kWorldRootName);
    root->SetTag(Tarnwick::Common::TAG_WORLD);
    root->AddComponent<WorldLayoutName>()->LayoutName = layout.name;
    // One model per world pairs the loop triggers (two would complete every loop twice).
    root->AddComponent<LoopTheLoopModel>();
    AddSun(root);
    BuildGround(layout.ground, root);
    GameObject* routes = GameObject::Create(kTrafficRoutesName);
    routes->transform()->SetParent(root->transform(), false);
    for (const PieceLayout& piece : layout.pieces) BuildPiece(piece, layout, root, routes);
    return root;
}

// The lambda holds `layout` by reference, which is enough only while the template is used up
// within this call. One kept for later needs its own copy, as WorldTemplate has of its path.
GameObject* InstantiateWorld(const WorldLayout& layout) {
    return engine::Instantiate(engine::Template("World " + layout.name, [&layout] { return BuildWorld(layout); }));
}

engine::Template WorldTemplate(const std::string& layoutPath) {
    return engine::Template("World " + layoutPath, [layoutPath] {
        std::string error;
        std::optional<WorldLayout> layout = LoadWorldLayout(layoutPath, error);
        // Whichever way the load went, the optional holds a value after this block, so the
        // dereference below needs no check.
        if (!layout) {
            engine::services::Log::Error("world: " + error + "; using the built-in world");
            engine::services::CrashReport::Log("world layout refused: " + error);
            layout = FallbackLayout();
        }
        return BuildWorld(*layout);
    });
}

// Clearing first keeps a second call from doubling the worlds; their indices follow the order of
// WorldLayoutPaths.
void AddGameWorlds(GameManager& manager) {
    manager.GameWorlds.clear();
    for (const std::string& path : WorldLayoutPaths()) manager.GameWorlds.push_back(WorldTemplate(path));
    manager.PowerUps = PowerUpTemplates();
}

}  // namespace content::world
