#pragma once
// The bot: it plays "GameScene" through the input system only, pressing the keys a
// player would (Return in menus, the keys bound to steering and the pedals on the road:
// the arrows unless the player rebound them), and decides from what a
// player could see: the game manager's state, where the car is and where the world's
// ramps, loop and props stand. In menus (and on the end screen, which opens while the
// state is still Dead) it confirms the focused button; in a run it
// heads for the stunt pieces one after another, backs out when stuck, and after a
// while lets the car stand until the game ends the run; then it closes the end screen
// and plays again.
//
// On the phones the car steers only by the on-screen buttons, as a player's thumbs do:
// there the bot holds a finger on the left or right steering button instead.
//
// It keeps its own random generator (seeded), never the game's: a replay without the
// bot must draw the same random numbers as the run with it.

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {
class GameObject;
class InputSystem;
}

class GameManager;

namespace app {

class Autopilot {
public:
    // Frames a menu is left to settle (its opening animation) before Return is pressed.
    static constexpr int kMenuSettleFrames = 45;
    // Seconds of play after which the bot stops driving and waits for the run to end.
    static constexpr float kDriveSeconds = 60.0f;
    // Below this speed for kStuckSeconds the car counts as stuck and backs out.
    static constexpr float kStuckKmh = 3.0f;
    static constexpr float kStuckSeconds = 1.5f;
    static constexpr float kReverseSeconds = 1.0f;
    // Within this many degrees of the target the bot drives straight.
    static constexpr float kSteerDeadZoneDegrees = 6.0f;
    // A target this close (metres, on the ground plane) counts as reached.
    static constexpr float kReachedMetres = 6.0f;
    // Ramps and the loop are driven in their own direction: first to a lead-in point this
    // far before them, then through to a point this far past them (metres).
    static constexpr float kLeadInMetres = 35.0f;
    static constexpr float kRunOutMetres = 20.0f;
    // The loop is lined up 20 m before the start of its run-up lane, so the car has the
    // whole lane to settle on the line, and entered at about this speed (km/h).
    static constexpr float kLoopLeadInMetres = 100.0f;
    static constexpr float kLoopKmh = 110.0f;
    // Through a ramp or the loop, further off line than this (degrees) and faster than
    // kLineUpKmh, it lifts off the throttle to turn in rather than slide past.
    static constexpr float kOffLineDegrees = 20.0f;
    static constexpr float kLineUpKmh = 45.0f;
    // Within this many metres of a lead-in point it keeps below kLineUpKmh, to turn in.
    static constexpr float kSlowToLineUpMetres = 30.0f;
    // Anywhere else it keeps below this (km/h): faster, the tail slides out in a turn.
    static constexpr float kCruiseKmh = 75.0f;
    // Through a ramp or the loop it steers for the point of the piece's line this far
    // ahead of where it is (metres).
    static constexpr float kLookAheadMetres = 20.0f;
    // A car whose up axis has less than this vertical part is not on level ground (up a
    // loop, on a ramp's steep side, rolling over): no steering there.
    static constexpr float kLevelUp = 0.8f;
    // One choice in this many is any piece at all; the others a ramp or the loop.
    static constexpr int kAnyPieceOneIn = 2;

    // Where a stunt piece is driven: through `exit`, after lining up at `entry` when
    // `lined` (ramps, the loop); a prop or a gate is just `exit`.
    struct Pass {
        glm::vec3 entry{};
        glm::vec3 exit{};
        bool lined = false;
        bool loop = false;  // the loop-the-loop, the first piece of every run
    };
    // The passes of the stunt pieces under `world`, found by name.
    static std::vector<Pass> FindPasses(engine::GameObject& world);

    explicit Autopilot(std::uint32_t seed);

    // After each frame: looks at the scene and injects the key changes for the next one.
    void AfterFrame(engine::InputSystem& input, float frameSeconds);

private:
    void Menu(engine::InputSystem& input);
    void Drive(const GameManager& manager, float frameSeconds);
    void FindTargets(const GameManager& manager);
    Pass NextPass(const glm::vec3& carPosition, const glm::vec3& carForward);
    // The point on the current pass's line kLookAheadMetres ahead of `position`'s foot on it.
    glm::vec3 PointOnLine(const glm::vec3& position) const;
    void Hold(engine::KeyCode key, bool down);
    void Apply(engine::InputSystem& input);
    // The key the player's bindings give the action behind an arrow.
    static engine::KeyCode BoundKey(engine::KeyCode arrow);
    // A finger of the bot's on the phones: down on a steering button, or lifted.
    struct Finger {
        int id = 0;
        bool down = false;
        glm::vec2 at{};  // pixels, where it went down
    };
    // Puts `finger` down on the middle of the active object `buttonName`, or lifts it
    // where it went down.
    static void Touch(engine::InputSystem& input, const char* buttonName, Finger& finger, bool down);

    std::mt19937 _random;
    int _state = -1;             // the manager's state last frame, as an int
    int _framesInState = 0;
    bool _returnDown = false;    // Return is pressed for one frame at a time
    std::uint64_t _runManager = 0;  // instance id of the manager whose run this is
    std::vector<Pass> _targets;  // the stunt pieces of the run's world
    Pass _pass;                  // the one being driven
    bool _onEntry = false;       // still heading for its lead-in point
    glm::vec3 _target{};         // the point steered at: _pass.entry or _pass.exit
    bool _hasTarget = false;
    float _driveTime = 0.0f;     // seconds driven this run
    float _slowTime = 0.0f;      // seconds below kStuckKmh
    float _reverseTime = 0.0f;   // seconds of backing out left
    float _targetTime = 0.0f;    // seconds spent on the current target
    int _passesChosen = 0;       // this run
    bool _runningOut = false;    // down from the loop, rolling out of it
    struct KeyState {
        engine::KeyCode key;  // the arrow the bot thinks in; the bound key is what it presses
        bool wanted = false;
        engine::KeyCode held = engine::KeyCode::None;  // the key it holds down now
    };
    std::vector<KeyState> _keys;
    Finger _leftFinger{1};   // on the left steering button (phones)
    Finger _rightFinger{2};  // on the right one
};

}  // namespace app
