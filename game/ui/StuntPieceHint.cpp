/*
 * Guides the player from one unused stunt piece to the next, with all work driven by LateUpdate.
 * FindPieces fills the list when the world changes and MarkUsed then sets flags in it before the
 * nearest piece is chosen, so a piece just driven on drops out in the same frame. The rest works
 * in viewport fractions and converts to canvas units only when the arrow is placed.
 */
#include "game/ui/StuntPieceHint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/ScreenSafeArea.h"
#include "game/core/GameManager.h"
#include "game/world/LoopTheLoopTrigger.h"
#include "game/world/RampBridgeRotator.h"
#include "game/world/RampCollider.h"

namespace {

bool IsStuntPiece(const engine::GameObject& object) {
    return !object.GetComponentsInChildren<RampCollider>(true).empty() ||
           !object.GetComponentsInChildren<Tarnwick::Terrain::LoopTheLoopTrigger>(true).empty() ||
           !object.GetComponentsInChildren<RampBridgeRotator>(true).empty();
}

}  // namespace

bool StuntPieceHint::InSight(const glm::vec2& viewport) {
    return viewport.x >= kSightMargin && viewport.x <= 1.0f - kSightMargin && viewport.y >= kSightMargin &&
           viewport.y <= 1.0f - kSightMargin;
}

void StuntPieceHint::FindPieces(engine::GameObject& world) {
    _world = &world;
    _pieces.clear();
    // Only direct children of the world become pieces, so a marker component deep in a ramp counts
    // for its whole root. Refilling the list also clears the used flags.
    for (engine::Transform* child : world.transform()->children()) {
        if (IsStuntPiece(*child->gameObject())) _pieces.push_back({child->gameObject(), false});
    }
}

void StuntPieceHint::MarkUsed(engine::GameObject& car) {
    const engine::Transform& t = *car.transform();
    const glm::vec3 down = -t.up();
    // The ray starts 0.5 above the car's origin, hence the added 0.5: with UseProbe 3 it is 3.5
    // long and ends 3 below. It follows the car's own down, so it also meets the track when the
    // car is upside down in a loop.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(t.position() - down * 0.5f, down, UseProbe + 0.5f)) {
        if (!hit.collider) continue;
        for (Piece& piece : _pieces) {
            if (const engine::GameObject* root = piece.root.Get(); root && hit.transform()->IsChildOf(*root->transform())) {
                piece.used = true;
            }
        }
    }
}

void StuntPieceHint::Show(bool shown) {
    _shown = shown;
    engine::ui::RectTransform* arrow = Arrow.Get();
    if (arrow && arrow->gameObject()->activeSelf() != shown) arrow->gameObject()->SetActive(shown);
}

void StuntPieceHint::LateUpdate() {
    GameManager* manager = GameManager::Instance();
    engine::GameObject* car = manager ? manager->currentPlayerCar() : nullptr;
    engine::GameObject* world = manager ? manager->CurrentGameWorld.Get() : nullptr;
    engine::Camera* camera = engine::Camera::main();
    engine::ui::RectTransform* arrow = Arrow.Get();
    engine::Transform* parent = arrow ? arrow->transform()->parent() : nullptr;
    // The list and its used flags are left alone here, so they outlast a pause.
    if (!car || !world || !camera || !parent || manager->GameState() != GameManager::GameStates::Running) {
        _target = nullptr;
        Show(false);
        return;
    }
    if (_world.Get() != world) FindPieces(*world);
    MarkUsed(*car);

    const glm::vec3 at = car->transform()->position();
    engine::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Piece& piece : _pieces) {
        engine::GameObject* root = piece.root.Get();
        if (!root || piece.used) continue;
        const glm::vec3 d = root->transform()->position() - at;
        // Height is ignored; only the distance over the ground decides.
        const float distance = glm::length(glm::vec2(d.x, d.z));
        if (distance < best) {
            best = distance;
            nearest = root;
        }
    }
    // Set before the visibility checks, so target() can name a piece while the arrow is hidden.
    _target = nearest;
    const ViewportArea safe = ScreenSafeArea::Now();
    const glm::vec2 piece = nearest ? glm::vec2(camera->WorldToViewportPoint(nearest->transform()->position())) : glm::vec2(0.5f);
    if (!nearest || InSight(piece)) {
        Show(false);
        return;
    }

    // On the safe area's edge (the arrow wholly inside it), on the line from its centre
    // toward the piece.
    const engine::ui::Rect canvas = engine::ui::RectTransform::Ensure(parent->gameObject())->rect();
    if (canvas.width <= 0.0f || canvas.height <= 0.0f) return;
    const float room = ArrowSize * 0.5f + EdgeMargin;
    // Half the arrow plus its margin, as viewport fractions. On a 1920 x 1080 canvas the defaults
    // give room 61 and half about (0.032, 0.056).
    const glm::vec2 half(room / canvas.width, room / canvas.height);
    const glm::vec2 low = safe.min + half, high = safe.max - half;
    if (low.x >= high.x || low.y >= high.y) {
        Show(false);  // a safe area too small to hold the arrow
        return;
    }
    const glm::vec2 centre = (low + high) * 0.5f;
    const glm::vec2 toward = piece - centre;
    float reach = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        // An axis with almost no offset never meets its edge and would divide by nearly zero.
        if (std::abs(toward[axis]) < 1e-6f) continue;
        const float edge = toward[axis] > 0.0f ? high[axis] : low[axis];
        // The smaller share wins, as that edge is met first. With centre (0.5, 0.5), high (0.9,
        // 0.9) and toward (0.8, 0.2), x gives 0.5 and y gives 2, so the arrow lands at (0.9, 0.6).
        reach = std::min(reach, (edge - centre[axis]) / toward[axis]);
    }
    // The cap at 1 keeps the arrow from going past the piece when the edge lies beyond it.
    const glm::vec2 place = centre + toward * std::min(reach, 1.0f);
    const ViewportArea covers{place - half, place + half};
    const auto blocked = ScreenSafeArea::BlockedNow();
    if (std::any_of(blocked.begin(), blocked.end(), [&](const ViewportArea& b) { return b.Overlaps(covers); })) {
        Show(false);  // it would cover the HUD, or on phones the steering buttons
        return;
    }
    // With both anchors in one corner, the position counts from there and sizeDelta is the arrow's
    // full size.
    arrow->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    arrow->anchoredPosition = {place.x * canvas.width, place.y * canvas.height};
    arrow->sizeDelta = {ArrowSize, ArrowSize};
    // The angle on screen, where a viewport unit across is wider than one up.
    const float degrees = glm::degrees(std::atan2(toward.y * canvas.height, toward.x * canvas.width));
    // For example, toward (0.1, 0.1) on a 1920 x 1080 canvas is 192 by 108 units, which gives
    // about 29 degrees, not 45.
    arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    Show(true);
}
