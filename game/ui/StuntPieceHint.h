#pragma once
// Shows the way to the stunt pieces: an arrow at the edge of the screen's safe area
// pointing toward the nearest piece (a ramp, the loop, the rocking bridge) not yet driven
// on in this run. It hides while that piece is on the screen (InSight), outside a run, once every piece
// has been used, and wherever it would cover the HUD (on phones, the steering buttons).
// A piece counts as used once the car has had it under its wheels.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}

class StuntPieceHint : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> Arrow;  // the arrow, pointing along +X unturned (scene)
    float ArrowSize = 90.0f;                       // canvas units, the arrow's width and height
    float EdgeMargin = 16.0f;                      // canvas units between the arrow and the safe area's edge
    float UseProbe = 3.0f;                         // metres below the car within which a piece counts as driven on

    // The pieces of the run's world and whether each has been used.
    struct Piece {
        engine::Ref<engine::GameObject> root;
        bool used = false;
    };
    const std::vector<Piece>& pieces() const { return _pieces; }
    // The piece the arrow points to, or nullptr.
    engine::GameObject* target() const { return _target.Get(); }
    bool arrowShown() const { return _shown; }

    // A viewport point (fractions) the player sees: on the screen, clear of its very edge.
    static bool InSight(const glm::vec2& viewport);
    static constexpr float kSightMargin = 0.02f;  // viewport fractions

    void LateUpdate() override;

private:
    void FindPieces(engine::GameObject& world);
    void MarkUsed(engine::GameObject& car);
    void Show(bool shown);

    engine::Ref<engine::GameObject> _world;  // the world the pieces were found in
    std::vector<Piece> _pieces;
    engine::Ref<engine::GameObject> _target;
    bool _shown = false;
};
