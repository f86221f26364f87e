#include "content/world/WorldPieces.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/world/BridgeHingeDrive.h"
#include "content/world/PropShatter.h"
#include "content/world/WorldEffects.h"
#include "content/world/WorldLayers.h"
#include "content/world/WorldPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/Common.h"
#include "game/world/LoopTheLoopParticleShooter.h"
#include "game/world/LoopTheLoopTrigger.h"
#include "game/world/RampBridgeRotator.h"
#include "game/world/RampCollider.h"
#include "game/world/RampParticleTrigger.h"
#include "game/world/RampUnderCollider.h"
#include "game/world/SpawnPoint.h"
#include "game/world/StuntRampColorAnimator.h"
#include "game/world/TerrainProp.h"
#include "game/world/TerrainPropSpeedKill.h"
#include "game/world/ToiletRollCollider.h"
#include "game/world/Water.h"

namespace content::world {

namespace {

using engine::GameObject;
using engine::Mesh;
using engine::Primitives::Box;
using Tarnwick::Common;

glm::quat Yaw(float degrees) { return engine::Rotation::Euler(0.0f, degrees, 0.0f); }

GameObject* Child(GameObject* parent, const std::string& name, const glm::vec3& localPosition = glm::vec3(0.0f),
                  const glm::quat& localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    return GameObject::CreateChild(parent, name, localPosition, localRotation);
}

GameObject* PieceRoot(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = Child(parent, piece.name);
    root->transform()->SetPositionAndRotation(piece.position, Yaw(piece.yaw));
    return root;
}

engine::MeshRenderer* Show(GameObject* object, std::shared_ptr<Mesh> mesh, std::shared_ptr<engine::Material> material) {
    object->AddComponent<engine::MeshFilter>(std::move(mesh));
    return object->AddComponent<engine::MeshRenderer>(std::move(material));
}

std::shared_ptr<engine::PhysicsMesh> ToPhysics(const Mesh& mesh) {
    auto physics = std::make_shared<engine::PhysicsMesh>();
    physics->vertices.assign(mesh.vertices().begin(), mesh.vertices().end());
    for (std::uint32_t index : mesh.triangles()) physics->indices.push_back(static_cast<int>(index));
    return physics;
}

// A static solid drawn and collided with the same triangles.
GameObject* StaticMesh(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, const engine::Color& color,
                       const glm::vec3& localPosition = glm::vec3(0.0f),
                       const glm::quat& localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject* object = Child(parent, name, localPosition, localRotation);
    object->SetStatic(true);
    object->AddComponent<engine::MeshCollider>(ToPhysics(*mesh));
    Show(object, std::move(mesh), palette::Solid(color));
    return object;
}

GameObject* StaticBox(GameObject* parent, const std::string& name, const glm::vec3& size, const engine::Color& color,
                      const glm::vec3& localPosition, const glm::quat& localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject* object = Child(parent, name, localPosition, localRotation);
    object->SetStatic(true);
    object->AddComponent<engine::BoxCollider>(size);
    Show(object, Box(size), palette::Solid(color));
    return object;
}

GameObject* Trigger(GameObject* parent, const std::string& name, const glm::vec3& size, const glm::vec3& localPosition,
                    const glm::quat& localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject* object = Child(parent, name, localPosition, localRotation);
    object->SetStatic(true);
    object->SetLayer(engine::Physics::kIgnoreRaycastLayer);  // rays (the boost's ground test) pass through
    object->AddComponent<engine::BoxCollider>(size)->SetIsTrigger(true);
    return object;
}

// The boost and confetti triggers every jump ramp has: the boost zone over the slope,
// the confetti at the lip.
void AddRampTriggers(GameObject* ramp, float width, float height, float length, float baseZ, const engine::Color& confetti) {
    GameObject* boost = Trigger(ramp, "BoostZone", {width, 1.2f, length}, {0.0f, height * 0.5f + 0.5f, baseZ + length * 0.5f});
    boost->AddComponent<RampCollider>();
    GameObject* lip = Trigger(ramp, "LipParticles", {width, 2.0f, 1.5f}, {0.0f, height + 0.8f, baseZ + length - 0.75f});
    lip->AddComponent<RampParticleTrigger>();
    AddConfetti(lip, "ConfettiLeft", {-width * 0.5f, 0.0f, 0.0f}, confetti);
    AddConfetti(lip, "ConfettiRight", {width * 0.5f, 0.0f, 0.0f}, confetti);
}

// A wedge whose slope is cut into `stripes` bands along its length, band i in submesh
// i % 3; sides and back go with the band they touch. Rises along +Z from z = 0.
std::shared_ptr<Mesh> StripedWedge(float width, float height, float length, int stripes) {
    auto mesh = std::make_shared<Mesh>("StripedWedge");
    std::vector<engine::Vector3> vertices;
    std::vector<std::vector<std::uint32_t>> submeshes(3);
    const float w = width * 0.5f;
    auto quad = [&](int submesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        submeshes[static_cast<std::size_t>(submesh)].insert(submeshes[static_cast<std::size_t>(submesh)].end(),
                                                            {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int i = 0; i < stripes; ++i) {
        const float z0 = length * static_cast<float>(i) / static_cast<float>(stripes);
        const float z1 = length * static_cast<float>(i + 1) / static_cast<float>(stripes);
        const float y0 = height * z0 / length, y1 = height * z1 / length;
        const int s = i % 3;
        quad(s, {-w, y0, z0}, {-w, y1, z1}, {w, y1, z1}, {w, y0, z0});               // slope, facing up
        quad(s, {-w, 0.0f, z0}, {-w, 0.0f, z1}, {-w, y1, z1}, {-w, y0, z0});         // left side
        quad(s, {w, 0.0f, z0}, {w, y0, z0}, {w, y1, z1}, {w, 0.0f, z1});             // right side
    }
    quad((stripes - 1) % 3, {-w, 0.0f, length}, {-w, height, length}, {w, height, length}, {w, 0.0f, length});
    // Faceted: no vertex is shared, so every face keeps its own normal.
    mesh->SetVertices(std::move(vertices));
    mesh->SetSubMeshCount(3);
    for (int s = 0; s < 3; ++s) mesh->SetTriangles(std::move(submeshes[static_cast<std::size_t>(s)]), s);
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace

// ---- ground

float GroundHeight(const GroundLayout& ground, float x, float z) {
    // The ground curls up a little over the last metres to the fence at the edge; a
    // higher, steeper rim throws a fast car over it.
    constexpr float kRimWidth = 18.0f, kRimHeight = 1.2f;  // metres
    const float toEdge = 0.5f * ground.size - std::max(std::abs(x), std::abs(z));
    const float t = std::clamp(1.0f - toEdge / kRimWidth, 0.0f, 1.0f);
    float height = kRimHeight * t * t;
    for (const GroundFeature& f : ground.features) {
        const float d = glm::length(glm::vec2(x, z) - f.at);
        if (d < f.radius) height += f.height * 0.5f * (1.0f + std::cos(glm::pi<float>() * d / f.radius));
    }
    return height;
}

GameObject* BuildGround(const GroundLayout& ground, GameObject* parent) {
    const int cells = std::max(1, static_cast<int>(std::round(ground.size / ground.cell)));
    const float step = ground.size / static_cast<float>(cells);
    const float origin = -0.5f * ground.size;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> triangles;
    const engine::Color grass(ground.color, 1.0f);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float x = origin + static_cast<float>(i) * step, z = origin + static_cast<float>(j) * step;
            const float y = GroundHeight(ground, x, z);
            vertices.emplace_back(x, y, z);
            // Sand where the ground dips toward water, a lighter green up the hills, and a
            // faint checker so speed reads on the flat.
            engine::Color c = grass * (((i / 2 + j / 2) % 2) ? 1.0f : 0.94f);
            if (y < -0.15f) c = glm::mix(c, palette::kSand, std::min(1.0f, (-y - 0.15f) * 2.0f));
            if (y > 0.5f) c = glm::mix(c, engine::Color(0.75f, 0.8f, 0.45f, 1.0f), std::min(0.6f, (y - 0.5f) * 0.08f));
            c.a = 1.0f;
            colors.push_back(c);
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const auto a = static_cast<std::uint32_t>(j * (cells + 1) + i), b = a + 1,
                       c = a + static_cast<std::uint32_t>(cells + 1), d = c + 1;
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>("Ground");
    mesh->SetVertices(std::move(vertices));
    mesh->SetColors(std::move(colors));
    mesh->SetTrianglesAll(std::move(triangles));
    mesh->RecalculateNormals();

    GameObject* object = Child(parent, "Ground");
    object->SetStatic(true);
    object->SetLayer(kGroundLayer);
    object->AddComponent<engine::MeshCollider>(ToPhysics(*mesh));
    engine::MeshRenderer* renderer = Show(object, std::move(mesh), palette::Solid(engine::Color(1.0f)));
    renderer->SetCastShadows(false);
    return object;
}

// ---- ramps

GameObject* BuildRamp(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const float w = piece.size.x, h = piece.size.y, l = piece.size.z;
    // WedgeRamp is centred on its base; the piece's position is the foot of the slope.
    StaticMesh(root, "Wedge", engine::Primitives::WedgeRamp(w, h, l), palette::kRamp, {0.0f, 0.0f, l * 0.5f});
    AddRampTriggers(root, w, h, l, 0.0f, palette::kStripeB);
    return root;
}

GameObject* BuildStuntRamp(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const float w = piece.size.x, h = piece.size.y, l = piece.size.z;
    auto mesh = StripedWedge(w, h, l, std::max(6, static_cast<int>(l / 1.2f)));
    GameObject* wedge = Child(root, "StripedWedge");
    wedge->SetStatic(true);
    wedge->AddComponent<engine::MeshCollider>(ToPhysics(*mesh));
    Show(wedge, mesh, palette::Solid(palette::kStripeA))
        ->SetSharedMaterials({palette::Solid(palette::kStripeA), palette::Solid(palette::kStripeB),
                              palette::Solid(palette::kStripeC)});
    wedge->AddComponent<StuntRampColorAnimator>();
    AddRampTriggers(root, w, h, l, 0.0f, palette::kStripeA);
    return root;
}

GameObject* BuildUnderRamp(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const float w = piece.size.x, h = piece.size.y, l = piece.size.z;
    constexpr float kThickness = 0.35f;
    // A plank from the ground up to `h` at its far end, on pillars: drive up it to jump,
    // or across beneath its high half for the under-ramp score.
    const float angle = std::atan2(h, l);
    const float slope = std::sqrt(h * h + l * l);
    const glm::quat tilt = engine::Rotation::Euler(-glm::degrees(angle), 0.0f, 0.0f);
    const glm::vec3 middle(0.0f, h * 0.5f - kThickness * 0.5f, l * 0.5f);
    StaticBox(root, "Plank", {w, kThickness, slope}, palette::kUnderRamp, middle, tilt);
    for (float side : {-1.0f, 1.0f}) {
        for (float at : {0.5f, 1.0f}) {
            const float top = h * at - kThickness;
            StaticBox(root, side < 0 ? "PillarLeft" : "PillarRight", {0.5f, top, 0.5f}, palette::kPillar,
                      {side * (w * 0.5f - 0.25f), top * 0.5f, l * at - 0.3f});
        }
    }
    AddRampTriggers(root, w, h, l, 0.0f, palette::kUnderRamp);
    // Under the high half, where the plank is at least half its top height above the ground.
    const float clearance = h * 0.5f - kThickness - 0.2f;
    GameObject* under = Trigger(root, "UnderZone", {w + 2.0f, clearance, l * 0.4f}, {0.0f, clearance * 0.5f, l * 0.72f});
    under->AddComponent<Tarnwick::Terrain::RampUnderCollider>();
    return root;
}

GameObject* BuildBridge(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const float w = piece.size.x, t = piece.size.y, l = piece.size.z;
    constexpr float kDeckHeight = 1.6f;     // metres, the level deck's top above the banks
    constexpr float kAbutmentLength = 9.0f;  // metres of each approach slope
    // The approach slopes on both banks meet the level deck; the deck rocks on its axle
    // between them, so at its lowest it launches a car off the far end.
    StaticMesh(root, "AbutmentNear", engine::Primitives::WedgeRamp(w, kDeckHeight, kAbutmentLength), palette::kAbutment,
               {0.0f, 0.0f, -l * 0.5f - kAbutmentLength * 0.5f - 0.3f});
    StaticMesh(root, "AbutmentFar", engine::Primitives::WedgeRamp(w, kDeckHeight, kAbutmentLength), palette::kAbutment,
               {0.0f, 0.0f, l * 0.5f + kAbutmentLength * 0.5f + 0.3f}, Yaw(180.0f));
    // The axle and its posts stand in the canal below the deck's middle.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* post = Child(root, "AxlePost", {side * (w * 0.5f + 0.4f), kDeckHeight * 0.5f - 1.5f, 0.0f});
        Show(post, engine::Primitives::Cylinder(0.3f, kDeckHeight + 3.0f, 16), palette::Solid(palette::kPillar));
    }
    GameObject* axle = Child(root, "Axle", {0.0f, kDeckHeight - t - 0.15f, 0.0f}, engine::Rotation::Euler(0.0f, 0.0f, 90.0f));
    Show(axle, engine::Primitives::Cylinder(0.22f, w + 1.2f, 16), palette::Solid(palette::kPillar));

    // The rotator rocks a drive object on the deck's pivot; the deck, a heavy body on a
    // hinge about its own x axis, follows it through the hinge's spring.
    const glm::vec3 pivot(0.0f, kDeckHeight - t * 0.5f, 0.0f);
    GameObject* drive = Child(root, "DeckDrive", pivot);
    auto* rotator = drive->AddComponent<RampBridgeRotator>();
    rotator->Speed = piece.speed;
    rotator->RotationRange = piece.range;
    GameObject* deck = Child(root, "Deck", pivot);
    auto* body = deck->AddComponent<engine::Rigidbody>();
    body->SetMass(3000.0f);
    body->SetAngularDrag(2.0f);
    deck->AddComponent<engine::BoxCollider>(glm::vec3(w, t, l));
    Show(deck, Box({w, t, l}), palette::Solid(palette::kBridge));
    auto* hinge = deck->AddComponent<engine::HingeJoint>();
    hinge->SetAxis({1.0f, 0.0f, 0.0f});
    hinge->SetAnchor({0.0f, 0.0f, 0.0f});
    hinge->SetUseLimits(true);
    hinge->SetLimits(engine::JointLimits{-piece.range - 4.0f, 4.0f});
    hinge->SetUseSpring(true);
    // Stiff enough that a landing car tilts it by about a degree, damped to settle at once.
    hinge->SetSpring(engine::JointSpring{8.0e6f, 6.0e5f, 0.0f});
    deck->AddComponent<BridgeHingeDrive>()->Drive = drive->transform();
    // Planks across the deck, so its rocking reads from afar.
    for (int i = 0; i < 5; ++i) {
        const float z = l * (static_cast<float>(i) + 0.5f) / 5.0f - l * 0.5f;
        GameObject* plank = Child(deck, "Plank", {0.0f, t * 0.5f + 0.01f, z});
        Show(plank, Box({w, 0.02f, 0.5f}), palette::Solid(palette::kCratePiece));
    }
    return root;
}

// ---- loop-the-loop

// The loop's track: the layout's circle, eased in and out over as many metres as its
// radius, so a car entering flat out is pitched up over a car's length or two instead of
// at once (which bottoms the suspension and knocks the nose off), with a kerb along each
// edge.
engine::Primitives::LoopTrackShape LoopShape(const PieceLayout& loop) {
    engine::Primitives::LoopTrackShape shape;
    shape.radius = loop.radius;
    shape.width = loop.width;
    shape.lateralOffset = loop.offset;
    shape.easing = loop.radius;
    // Kerbs higher than the chassis' floor: they hold a car that comes in a little askew
    // on the band, where it would run off its edge by the top.
    shape.rail = 0.6f;
    shape.thickness = 0.4f;
    shape.segments = 96;
    return shape;
}

float LoopApproachYaw(const PieceLayout& loop) {
    return loop.yaw + glm::degrees(std::atan(loop.offset / engine::Primitives::LoopTrackLength(LoopShape(loop))));
}

GameObject* BuildLoop(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const engine::Primitives::LoopTrackShape shape = LoopShape(piece);
    StaticMesh(root, "Track", engine::Primitives::LoopTrack(shape), palette::kLoop);
    // Support legs from the ground to the sides of the turn's top.
    const glm::vec3 top = engine::Primitives::LoopTrackAt(shape, glm::pi<float>()).position;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side < 0 ? -piece.width * 0.5f - 0.4f : piece.offset + piece.width * 0.5f + 0.4f;
        GameObject* leg = Child(root, "Leg", {x, top.y * 0.5f + 0.4f, top.z});
        Show(leg, Box({0.4f, top.y + 0.8f, 0.4f}), palette::Solid(palette::kPillar));
    }
    // A beam over the top joins the legs into a gantry.
    GameObject* beam = Child(root, "Beam", {piece.offset * 0.5f, top.y + 0.6f, top.z});
    Show(beam, Box({piece.offset + piece.width + 1.2f, 0.4f, 0.4f}), palette::Solid(palette::kPillar));
    // The two end triggers sit either side of the top, 90 degrees of track apart, so a
    // car going round passes both well within the pairing second.
    const struct {
        const char* name;
        float angle;
        Common::RampLoopType type;
    } ends[] = {{"LoopStart", 135.0f, Common::RampLoopType::LoopStartEnter},
                {"LoopEnd", 225.0f, Common::RampLoopType::LoopEndEnter}};
    for (const auto& end : ends) {
        const float a = glm::radians(end.angle);
        const engine::Primitives::LoopTrackPoint on = engine::Primitives::LoopTrackAt(shape, a);
        GameObject* trigger = Trigger(root, end.name, {piece.width, 2.2f, 1.5f}, on.position + on.normal * 1.0f,
                                      glm::angleAxis(-a, glm::vec3(1.0f, 0.0f, 0.0f)));
        trigger->AddComponent<Tarnwick::Terrain::LoopTheLoopTrigger>()->TriggerType = end.type;
    }
    // The run-up: a lane along the approach heading with chevrons pointing into the loop,
    // so a player sees where to line up (drawn only; the ground under it is flat).
    constexpr float kRunUp = 80.0f, kLaneWidth = 6.0f;  // metres
    GameObject* lane = Child(root, "RunUp", glm::vec3(0.0f), Yaw(LoopApproachYaw(piece) - piece.yaw));
    GameObject* strip = Child(lane, "Lane", {0.0f, 0.03f, -kRunUp * 0.5f - 1.0f});
    Show(strip, engine::Primitives::Plane(kLaneWidth, kRunUp), palette::Solid(palette::kRoad))->SetCastShadows(false);
    for (int i = 0; i < 8; ++i) {
        const float z = -kRunUp + 6.0f + 10.0f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f}) {
            GameObject* mark = Child(lane, "Chevron", {side * 0.9f, 0.05f, z}, Yaw(side * -35.0f));
            Show(mark, Box({0.35f, 0.02f, 2.2f}), palette::Solid(palette::kStripeB))->SetCastShadows(false);
        }
    }
    GameObject* fireworks = Child(root, "Fireworks");
    fireworks->AddComponent<LoopTheLoopParticleShooter>();
    AddConfetti(fireworks, "FountainLeft", {-piece.width * 0.5f - 1.5f, 0.0f, 0.0f}, palette::kStripeA);
    AddConfetti(fireworks, "FountainRight", {piece.offset + piece.width * 0.5f + 1.5f, 0.0f, 0.0f}, palette::kStripeC);
    return root;
}

// ---- spawn points, props, zones

GameObject* BuildSpawnPoint(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    GameObject* pad = Child(root, "Pad", {0.0f, 0.03f, 0.0f});
    Show(pad, engine::Primitives::Cylinder(2.2f, 0.04f, 24), palette::Solid(palette::kSpawnPad))->SetCastShadows(false);
    GameObject* marker = Child(root, "Marker", {0.0f, kSpawnMarkerHeight, 0.0f});
    auto* point = marker->AddComponent<SpawnPoint>();
    point->UseBox = true;
    point->ExtentSize = {4.0f, 1.0f, 6.0f};
    point->OccupyingLayers = ~(1 << kGroundLayer);
    return root;
}

namespace {

// A broken piece of a prop: a body of its own on the debris layer, hidden until the
// prop breaks.
struct PieceShape {
    glm::vec3 at;      // metres from the prop's middle
    glm::vec3 size;    // metres
    glm::vec3 euler;   // degrees
};

// A breakable prop: the root that goes when it bursts, the prop object with its body,
// collider and look, and hidden below it the pieces it breaks into and the shatter that
// swaps them in.
GameObject* Prop(const PieceLayout& piece, GameObject* parent, float mass, engine::Collider* (*addCollider)(GameObject*),
                 std::shared_ptr<Mesh> mesh, const engine::Color& color, float halfHeight,
                 const std::vector<PieceShape>& shapes, const engine::Color& pieceColor) {
    GameObject* root = PieceRoot(piece, parent);
    GameObject* prop = Child(root, piece.name + "Prop", {0.0f, halfHeight, 0.0f});
    prop->SetLayer(kPropLayer);
    prop->AddComponent<engine::Rigidbody>()->SetMass(mass);
    addCollider(prop);
    Show(prop, std::move(mesh), palette::Solid(color));
    auto* terrainProp = prop->AddComponent<Tarnwick::Terrain::TerrainProp>();
    terrainProp->terrainPropType = Common::TerrainPropType::Destroyable;
    terrainProp->DestroyParticle = PropBurstTemplate();
    terrainProp->Delay = 3.0f;
    for (const PieceShape& shape : shapes) {
        GameObject* shard = Child(prop, "Piece", shape.at, engine::Rotation::Euler(shape.euler));
        shard->SetLayer(kDebrisLayer);
        shard->AddComponent<engine::Rigidbody>()->SetMass(mass / static_cast<float>(shapes.size()));
        shard->AddComponent<engine::BoxCollider>(shape.size);
        Show(shard, Box(shape.size), palette::Solid(pieceColor));
        shard->SetActive(false);
    }
    GameObject* shatter = Child(prop, "Shatter");
    shatter->AddComponent<PropShatter>();
    shatter->SetActive(false);
    return root;
}

}  // namespace

GameObject* BuildCrate(const PieceLayout& piece, GameObject* parent) {
    constexpr float kSize = 1.2f, kBoard = 0.1f, h = kSize * 0.5f - kBoard * 0.5f;
    // It comes apart into its six sides.
    const std::vector<PieceShape> sides = {
        {{0.0f, h, 0.0f}, {kSize, kBoard, kSize}, {}},         {{0.0f, -h, 0.0f}, {kSize, kBoard, kSize}, {}},
        {{h, 0.0f, 0.0f}, {kBoard, kSize, kSize}, {}},         {{-h, 0.0f, 0.0f}, {kBoard, kSize, kSize}, {}},
        {{0.0f, 0.0f, h}, {kSize, kSize, kBoard}, {}},         {{0.0f, 0.0f, -h}, {kSize, kSize, kBoard}, {}},
    };
    return Prop(piece, parent, 40.0f,
                [](GameObject* o) -> engine::Collider* { return o->AddComponent<engine::BoxCollider>(glm::vec3(kSize)); },
                Box(glm::vec3(kSize)), palette::kCrate, kSize * 0.5f, sides, palette::kCratePiece);
}

GameObject* BuildBarrel(const PieceLayout& piece, GameObject* parent) {
    constexpr float kRadius = 0.45f, kHeight = 1.2f;
    // It bursts into staves and its two lids.
    std::vector<PieceShape> staves;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
        staves.push_back({{std::sin(a) * kRadius * 0.9f, 0.0f, std::cos(a) * kRadius * 0.9f},
                          {0.42f, kHeight, 0.08f},
                          {0.0f, glm::degrees(a), 0.0f}});
    }
    staves.push_back({{0.0f, kHeight * 0.5f - 0.04f, 0.0f}, {0.7f, 0.08f, 0.7f}, {}});
    staves.push_back({{0.0f, -kHeight * 0.5f + 0.04f, 0.0f}, {0.7f, 0.08f, 0.7f}, {}});
    GameObject* root = Prop(
        piece, parent, 25.0f,
        [](GameObject* o) -> engine::Collider* {
            return o->AddComponent<engine::BoxCollider>(glm::vec3(kRadius * 1.8f, kHeight, kRadius * 1.8f));
        },
        engine::Primitives::Cylinder(kRadius, kHeight, 16), palette::kBarrel, kHeight * 0.5f, staves, palette::kBarrelPiece);
    GameObject* prop = root->transform()->GetChild(0)->gameObject();
    prop->AddComponent<Tarnwick::Terrain::TerrainPropSpeedKill>();
    return root;
}

GameObject* BuildToiletRoll(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const glm::vec3 s = piece.size;
    GameObject* zone = Trigger(root, "Zone", s, {0.0f, s.y * 0.5f, 0.0f});
    zone->AddComponent<Tarnwick::Terrain::ToiletRollCollider>();
    // A paper arch: two posts and streamers of toilet paper hanging from a bar.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* post = Child(root, "Post", {side * (s.x * 0.5f + 0.3f), s.y * 0.5f + 0.5f, 0.0f});
        Show(post, engine::Primitives::Cylinder(0.25f, s.y + 1.0f, 12), palette::Solid(palette::kGatePost));
    }
    GameObject* bar = Child(root, "Bar", {0.0f, s.y + 1.0f, 0.0f}, engine::Rotation::Euler(0.0f, 0.0f, 90.0f));
    Show(bar, engine::Primitives::Cylinder(0.3f, s.x + 1.2f, 12), palette::Solid(palette::kToiletRoll));
    const int streamers = std::max(2, static_cast<int>(s.x / 1.5f));
    for (int i = 0; i < streamers; ++i) {
        const float x = -s.x * 0.5f + s.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(streamers);
        const float length = 1.0f + 0.5f * static_cast<float>(i % 3);
        GameObject* paper = Child(root, "Paper", {x, s.y + 1.0f - length * 0.5f, 0.0f});
        Show(paper, Box({0.35f, length, 0.03f}), palette::Solid(palette::kToiletRoll))->SetCastShadows(false);
    }
    return root;
}

GameObject* BuildWater(const PieceLayout& piece, GameObject* parent) {
    GameObject* root = PieceRoot(piece, parent);
    const glm::vec3 s = piece.size;
    GameObject* surface = Child(root, "Surface");
    Show(surface, engine::Primitives::Plane(s.x, s.z, 8, 8), palette::Glass(palette::kWater))->SetCastShadows(false);
    // The volume's object stands at the surface (splashes appear at its height); the box
    // hangs below it, so a car is in once its body is under water.
    GameObject* volume = Trigger(root, "Volume", {s.x, s.y, s.z}, glm::vec3(0.0f));
    volume->GetComponent<engine::BoxCollider>()->SetCenter({0.0f, -s.y * 0.5f - 0.1f, 0.0f});
    volume->AddComponent<Tarnwick::Terrain::Water>()->Splash = WaterSplashTemplate();
    return root;
}

// ---- roads and routes

std::vector<glm::vec3> RouteCurve(const std::vector<glm::vec3>& points, int perSpan) {
    std::vector<glm::vec3> out;
    const int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        const glm::vec3& p0 = points[static_cast<std::size_t>((i + n - 1) % n)];
        const glm::vec3& p1 = points[static_cast<std::size_t>(i)];
        const glm::vec3& p2 = points[static_cast<std::size_t>((i + 1) % n)];
        const glm::vec3& p3 = points[static_cast<std::size_t>((i + 2) % n)];
        for (int k = 0; k < perSpan; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(perSpan);
            const float t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    return out;
}


GameObject* BuildRoad(const PieceLayout& route, const GroundLayout& ground, GameObject* parent) {
    const std::vector<glm::vec3> centre = RouteCurve(route.points, 6);
    std::vector<engine::Vector3> vertices;
    std::vector<std::uint32_t> triangles;
    const float half = route.width * 0.5f;
    const std::size_t n = centre.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 ahead = centre[(i + 1) % n] - centre[(i + n - 1) % n];
        const glm::vec3 side = glm::normalize(glm::vec3(ahead.z, 0.0f, -ahead.x)) * half;
        for (const glm::vec3& p : {centre[i] - side, centre[i] + side}) {
            vertices.emplace_back(p.x, GroundHeight(ground, p.x, p.z) + 0.04f, p.z);
        }
        const auto a = static_cast<std::uint32_t>(2 * i), b = a + 1;
        const auto c = static_cast<std::uint32_t>(2 * ((i + 1) % n)), d = c + 1;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
    }
    auto mesh = std::make_shared<Mesh>("Road");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTrianglesAll(std::move(triangles));
    mesh->RecalculateNormals();
    GameObject* road = Child(parent, route.name + "Road");
    road->SetStatic(true);
    Show(road, std::move(mesh), palette::Solid(palette::kRoad))->SetCastShadows(false);
    return road;
}

GameObject* BuildRoutePoints(const PieceLayout& route, GameObject* routes) {
    GameObject* object = Child(routes, route.name);
    for (std::size_t i = 0; i < route.points.size(); ++i) {
        GameObject* point = Child(object, std::string("P").append(std::to_string(i)));
        point->transform()->SetPosition(route.points[i]);
    }
    return object;
}

}  // namespace content::world
