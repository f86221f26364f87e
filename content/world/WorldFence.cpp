#include "content/world/WorldFence.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/car/MeshBuilder.h"
#include "content/world/WorldPalette.h"
#include "content/world/WorldPieces.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content::world {

namespace {

using engine::GameObject;

constexpr float kSample = 5.0f;      // metres between the ground samples of a stretch's reach
constexpr float kFooting = 0.6f;     // metres the fence reaches below the ground, so no gap opens under it
constexpr float kKerb = 1.1f;        // metres of the kerb or boulder bank above the ground
constexpr float kPost = 0.3f;        // metres, the posts' square section
constexpr float kRailEvery = 2.5f;   // metres between the rails up the fence
constexpr float kRail = 0.25f;       // metres, the rails' height: thinner ones break up into dashes far off

struct Style {
    engine::Color frame;   // posts and rails
    engine::Color base;    // kerb or boulders
    engine::Color baseAlt; // every other boulder
    engine::Color net;     // the see-through netting, with its alpha
    bool boulders;         // a bank of boulders instead of a kerb
};

const Style kSteel{{0.38f, 0.4f, 0.44f, 1.0f}, {0.62f, 0.62f, 0.6f, 1.0f}, {0.95f, 0.78f, 0.15f, 1.0f},
                   {0.78f, 0.82f, 0.86f, 0.22f}, false};
const Style kRock{{0.42f, 0.28f, 0.16f, 1.0f}, {0.7f, 0.48f, 0.31f, 1.0f}, {0.58f, 0.4f, 0.27f, 1.0f},
                  {0.86f, 0.76f, 0.56f, 0.22f}, true};

// A plain box as six faces: 12 triangles (a bevelled one has 44, and the fence has many).
void Box(car::MeshBuilder& b, const glm::vec3& c, const glm::vec3& size, int submesh) {
    const glm::vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : {-1.0f, 1.0f}) {
            std::vector<glm::vec3> quad;
            for (const auto& [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                glm::vec3 q(0.0f);
                q[axis] = side * h[axis];
                q[u] = su * h[u];
                q[v] = sv * h[v];
                quad.push_back(c + q);
            }
            b.Face(quad, submesh, c);
        }
    }
}

// A repeatable jitter in [0, 1) for the boulders' sizes, from the stretch's index.
float Jitter(int i, int salt) {
    const unsigned n = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    return static_cast<float>((n >> 8) % 1000u) / 1000.0f;
}

}  // namespace

float FenceTop(const GroundLayout& ground, float x, float z, float rise) {
    float highest = GroundHeight(ground, x, z);
    for (float dx = -kFenceReach; dx <= kFenceReach; dx += kSample) {
        for (float dz = -kFenceReach; dz <= kFenceReach; dz += kSample) {
            if (dx * dx + dz * dz <= kFenceReach * kFenceReach) highest = std::max(highest, GroundHeight(ground, x + dx, z + dz));
        }
    }
    return highest + rise;
}

GameObject* BuildFence(const PieceLayout& piece, const GroundLayout& ground, GameObject* parent) {
    const Style& style = piece.kind == PieceKind::RockFence ? kRock : kSteel;
    const glm::quat yaw = engine::Rotation::Euler(0.0f, piece.yaw, 0.0f);
    GameObject* root = GameObject::CreateChild(parent, piece.name, glm::vec3(0.0f));
    root->transform()->SetPositionAndRotation(piece.position, yaw);
    root->SetStatic(true);
    const float length = piece.size.x, rise = piece.size.y, thick = piece.size.z;
    const int stretches = std::max(1, static_cast<int>(std::ceil(length / kFenceStretch)));
    const float each = length / static_cast<float>(stretches);
    const glm::vec3 along = yaw * glm::vec3(1.0f, 0.0f, 0.0f);
    auto groundAt = [&](float x) {
        const glm::vec3 p = piece.position + along * x;
        return GroundHeight(ground, p.x, p.z) - piece.position.y;  // local height
    };

    car::MeshBuilder frame(3);  // frame, base, alternate base
    car::MeshBuilder net(1);
    float lastTop = 0.0f;
    for (int i = 0; i < stretches; ++i) {
        const float x0 = -length * 0.5f + each * static_cast<float>(i), x1 = x0 + each, xm = 0.5f * (x0 + x1);
        float low = groundAt(x0), high = low;
        for (int k = 1; k <= 4; ++k) {
            const float g = groundAt(x0 + each * static_cast<float>(k) / 4.0f);
            low = std::min(low, g);
            high = std::max(high, g);
        }
        const glm::vec3 centre = piece.position + along * xm;
        const float top = FenceTop(ground, centre.x, centre.z, rise) - piece.position.y;
        const float bottom = low - kFooting;
        GameObject* stretch = GameObject::CreateChild(root, "Stretch", {xm, 0.5f * (top + bottom), 0.0f});
        stretch->SetStatic(true);
        stretch->AddComponent<engine::BoxCollider>(glm::vec3(each, top - bottom, thick));

        const float kerbTop = high + kKerb;
        if (style.boulders) {
            // Three boulders a stretch, of varied size, overlapping into a bank.
            for (int k = 0; k < 3; ++k) {
                const float w = each * (0.42f + 0.2f * Jitter(i, k));
                const float h = (kerbTop - bottom) * (0.75f + 0.35f * Jitter(i, k + 7));
                const float d = thick * (0.9f + 0.5f * Jitter(i, k + 13));
                const float x = x0 + each * (static_cast<float>(k) + 0.5f) / 3.0f;
                Box(frame, {x, bottom + h * 0.5f, (Jitter(i, k + 21) - 0.5f) * 0.4f}, {w, h, d}, 1 + (i + k) % 2);
            }
        } else {
            Box(frame, {xm, 0.5f * (bottom + kerbTop), 0.0f}, {each, kerbTop - bottom, thick}, (i % 2) ? 1 : 2);
        }
        // A post at the stretch's start, rails across it, and the netting between.
        Box(frame, {x0, 0.5f * (bottom + top), 0.0f}, {kPost, top - bottom, kPost}, 0);
        // Rails at even heights over the ground, so they run on from stretch to stretch,
        // and one along the top.
        const float railBase = std::floor((kerbTop + 0.5f) / kRailEvery) * kRailEvery;
        for (float y = railBase + kRailEvery; y < top - 0.5f; y += kRailEvery) {
            Box(frame, {xm, y, 0.0f}, {each, kRail, 0.12f}, 0);
        }
        Box(frame, {xm, top - kRail * 0.5f, 0.0f}, {each, kRail, 0.12f}, 0);
        for (float side : {-1.0f, 1.0f}) {
            // Both faces of the netting: the view sees the near fences from outside.
            net.Face({{x0, kerbTop, 0.0f}, {x1, kerbTop, 0.0f}, {x1, top, 0.0f}, {x0, top, 0.0f}}, 0, {xm, 0.5f * (kerbTop + top), -side});
        }
        lastTop = top;
    }
    const float x1 = length * 0.5f;
    Box(frame, {x1, 0.5f * (groundAt(x1) - kFooting + lastTop), 0.0f}, {kPost, lastTop - groundAt(x1) + kFooting, kPost}, 0);

    GameObject* solid = GameObject::CreateChild(root, "Frame", glm::vec3(0.0f));
    solid->AddComponent<engine::MeshFilter>(frame.Build("Fence"));
    solid->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(
        {palette::Solid(style.frame), palette::Solid(style.base), palette::Solid(style.baseAlt)});
    GameObject* netting = GameObject::CreateChild(root, "Netting", glm::vec3(0.0f));
    netting->AddComponent<engine::MeshFilter>(net.Build("FenceNet"));
    auto* renderer = netting->AddComponent<engine::MeshRenderer>(palette::Glass(style.net));
    renderer->SetCastShadows(false);
    return root;
}

}  // namespace content::world
