#include "app/Autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/GameOptions.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"

namespace app {

namespace {

using engine::KeyCode;
using State = GameManager::GameStates;

// Parts of the names of what is worth driving at, as the world layouts name them: the
// ramps (JumpRamp, StuntRamp, UnderRamp), the loop, the bridge, the toilet-roll gates
// and the props (crates, barrels).
constexpr const char* kTargetNames[] = {"ramp", "loop", "bridge", "roll", "crate", "barrel", "prop"};

// Looks for a part anywhere in the name, whatever its case: StuntRamp becomes stuntramp and is
// found by "ramp". A name such as Property would match too, by "prop".
bool IsTargetName(const std::string& mixed) {
    std::string name = mixed;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::any_of(std::begin(kTargetNames), std::end(kTargetNames),
                       [&](const char* part) { return name.find(part) != std::string::npos; });
}

std::string Lower(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

// Heading on the ground plane, at length 1. A vector pointing straight up or down has none, so +Z
// stands in and no division by zero occurs.
glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

// Walks the tree depth first. The order of `out` follows the tree and NextPass draws by index, so
// reordering the world changes which pieces a given seed picks.
void CollectPasses(engine::GameObject& object, std::vector<Autopilot::Pass>& out) {
    if (IsTargetName(object.name())) {
        // One pass per piece, not per part of it. Ramps rise along their +Z; the loop is
        // entered along its run-up lane.
        const std::string name = Lower(object.name());
        Autopilot::Pass pass;
        pass.exit = object.transform()->position();
        const engine::Transform* runUp = object.transform()->Find("RunUp");
        // For a ramp at z 100 facing +Z the entry is at z 65 and the exit at z 120; with a RunUp
        // standing there the entry is at z 25 and the exit the same. Other pieces keep lined
        // false, so their zero entry goes unused.
        if (name.find("ramp") != std::string::npos || runUp) {
            const engine::Transform* along = runUp ? runUp : object.transform();
            const glm::vec3 forward = Flat(along->forward());
            const glm::vec3 at = along->position();
            pass.entry = at - forward * (runUp ? Autopilot::kLoopLeadInMetres : Autopilot::kLeadInMetres);
            pass.exit = at + forward * Autopilot::kRunOutMetres;
            pass.lined = true;
            pass.loop = runUp != nullptr;
        }
        out.push_back(pass);
        return;
    }
    for (engine::Transform* child : object.transform()->children()) CollectPasses(*child->gameObject(), out);
}

// Dead counts too: the end screen opens over the wreck while the state is still Dead.
bool IsMenu(State state) {
    return state == State::TOS || state == State::MainMenu || state == State::GameEndScreen || state == State::Pause ||
           state == State::Dead;
}

}  // namespace

Autopilot::Autopilot(std::uint32_t seed) : _random(seed) {
    for (KeyCode key : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow}) {
        _keys.push_back({key});
    }
}

void Autopilot::Hold(KeyCode key, bool down) {
    for (KeyState& k : _keys) {
        if (k.key == key) k.wanted = down;
    }
}

void Autopilot::AfterFrame(engine::InputSystem& input, float frameSeconds) {
    for (KeyState& k : _keys) k.wanted = false;
    const GameManager* manager = GameManager::Instance();
    const int state = manager ? static_cast<int>(manager->GameState()) : -1;
    _framesInState = state == _state ? _framesInState + 1 : 0;
    _state = state;
    if (manager && manager->GetInstanceID() != _runManager) {
        // A new scene: a new run with the targets of its world.
        _runManager = manager->GetInstanceID();
        _targets.clear();
        _hasTarget = false;
        _driveTime = _slowTime = _reverseTime = _targetTime = 0.0f;
        _passesChosen = 0;
        _runningOut = false;
    }
    if (manager && IsMenu(manager->GameState())) {
        Menu(input);
    } else if (manager && manager->GameState() == State::Running) {
        Drive(*manager, frameSeconds);
    }
    Apply(input);
}

void Autopilot::Menu(engine::InputSystem& input) {
    // The focused button is the panel's primary one: Return confirms it.
    if (_returnDown) {
        input.InjectKey(KeyCode::Return, false);
        _returnDown = false;
    } else if (_framesInState >= kMenuSettleFrames && _framesInState % kMenuSettleFrames == 0) {
        // While the menu stays, Return goes down at frames 45, 90, 135 and so on, and up on the
        // frame after, which serves a panel that did not react the first time.
        input.InjectKey(KeyCode::Return, true);
        _returnDown = true;
    }
}

void Autopilot::Drive(const GameManager& manager, float frameSeconds) {
    engine::GameObject* car = manager.currentPlayerCar();
    if (!car) return;
    _driveTime += frameSeconds;
    if (_driveTime > kDriveSeconds) return;  // enough: let it stand until the run ends
    if (_targets.empty()) FindTargets(manager);

    const glm::vec3 position = car->transform()->position();
    const glm::vec3 forward = car->transform()->forward();
    const auto* body = car->GetComponent<engine::Rigidbody>();
    const float kmh = body ? glm::length(body->velocity()) * 3.6f : 0.0f;

    _targetTime += frameSeconds;
    const glm::vec2 offset(_target.x - position.x, _target.z - position.z);
    const bool reached = glm::length(offset) < kReachedMetres;
    if (_hasTarget && _onEntry && (reached || _targetTime > 15.0f)) {
        _onEntry = false;  // lined up (or near enough): now straight through the piece
        _target = _pass.exit;
        _targetTime = 0.0f;
    } else if (!_hasTarget || reached || _targetTime > 12.0f) {
        _pass = NextPass(position, forward);
        _onEntry = _pass.lined;
        _target = _onEntry ? _pass.entry : _pass.exit;
        _hasTarget = true;
        _targetTime = 0.0f;
    }

    if (_reverseTime > 0.0f) {
        _reverseTime -= frameSeconds;
        Hold(KeyCode::DownArrow, true);
        Hold(std::uniform_int_distribution<int>(0, 1)(_random) ? KeyCode::LeftArrow : KeyCode::RightArrow, true);
        return;
    }
    _slowTime = kmh < kStuckKmh ? _slowTime + frameSeconds : 0.0f;
    if (_slowTime > kStuckSeconds) {
        _slowTime = 0.0f;
        _reverseTime = kReverseSeconds;
        return;
    }

    // Y up, +Z forward, +X right: a positive cross product's Y is a target on the right.
    // Through a piece it steers for a point a little ahead on the piece's line rather than
    // for its far end, so it settles onto the line instead of crossing it at an angle.
    const glm::vec3 aim = _pass.lined && !_onEntry ? PointOnLine(position) : _target;
    const glm::vec3 toTarget = aim - position;
    const glm::vec2 f = glm::normalize(glm::vec2(forward.x, forward.z) + glm::vec2(1e-6f, 0.0f));
    const glm::vec2 t = glm::normalize(glm::vec2(toTarget.x, toTarget.z) + glm::vec2(1e-6f, 0.0f));
    const float cross = f.y * t.x - f.x * t.y;
    const float angle = glm::degrees(std::atan2(cross, glm::dot(f, t)));
    const bool through = _pass.lined && !_onEntry;  // on a ramp's or the loop's line: speed wanted
    // Up the loop's track (or anywhere off the level) it holds straight on at full
    // throttle, as a player would: steering there only drops the car off the track.
    if (car->transform()->up().y < kLevelUp) {
        Hold(KeyCode::UpArrow, through);
        _runningOut = through && _pass.loop;
        return;
    }
    // Down from the loop it runs straight on out of it, braking, until slow enough to
    // turn: a hard turn at the foot of the descent spins the car into the track.
    if (_runningOut) {
        if (kmh > kCruiseKmh) {
            Hold(KeyCode::DownArrow, true);
            return;
        }
        _runningOut = false;
        _hasTarget = false;  // on to the next piece
        return;
    }
    const bool offLine = through && std::abs(angle) > kOffLineDegrees && kmh > kLineUpKmh;
    // Nearing a piece's lead-in it slows to turn onto the piece's line there.
    const bool nearLeadIn = _pass.lined && _onEntry && glm::length(offset) < kSlowToLineUpMetres;
    const float limit = !through ? (nearLeadIn ? kLineUpKmh : kCruiseKmh) : _pass.loop ? kLoopKmh : 1e9f;
    Hold(KeyCode::UpArrow, !offLine && kmh < limit);
    if (angle > kSteerDeadZoneDegrees) Hold(KeyCode::RightArrow, true);
    if (angle < -kSteerDeadZoneDegrees) Hold(KeyCode::LeftArrow, true);
}

glm::vec3 Autopilot::PointOnLine(const glm::vec3& position) const {
    glm::vec3 line = _pass.exit - _pass.entry;
    line.y = 0.0f;
    const float length = glm::length(line);
    if (length < 1e-3f) return _pass.exit;
    const glm::vec3 along = line / length;
    const float at = glm::dot(position - _pass.entry, along);
    return _pass.entry + along * std::clamp(at + kLookAheadMetres, 0.0f, length);
}

std::vector<Autopilot::Pass> Autopilot::FindPasses(engine::GameObject& world) {
    std::vector<Pass> passes;
    CollectPasses(world, passes);
    return passes;
}

void Autopilot::FindTargets(const GameManager& manager) {
    if (engine::GameObject* world = manager.CurrentGameWorld.Get()) _targets = FindPasses(*world);
}

Autopilot::Pass Autopilot::NextPass(const glm::vec3& carPosition, const glm::vec3& carForward) {
    if (!_targets.empty()) {
        std::vector<const Pass*> lined;
        for (const Pass& p : _targets) {
            if (p.loop && _passesChosen == 0) {
                ++_passesChosen;
                return p;  // the big stunt first, while the car is whole
            }
            if (p.lined) lined.push_back(&p);
        }
        ++_passesChosen;
        // With no lined piece the draw is skipped and the whole list used. The whole list holds
        // the lined pieces too, so with 2 of them among 10 a lined one comes up 0.5 + 0.5 * 0.2 =
        // 60% of the time.
        const bool any = lined.empty() || std::uniform_int_distribution<int>(1, kAnyPieceOneIn)(_random) == 1;
        if (any) return _targets[std::uniform_int_distribution<std::size_t>(0, _targets.size() - 1)(_random)];
        return *lined[std::uniform_int_distribution<std::size_t>(0, lined.size() - 1)(_random)];
    }
    // No stunt pieces to be seen: wander, a waypoint ahead within a wide angle.
    const float turn = glm::radians(std::uniform_real_distribution<float>(-70.0f, 70.0f)(_random));
    const glm::vec2 f = glm::normalize(glm::vec2(carForward.x, carForward.z) + glm::vec2(1e-6f, 0.0f));
    // Turns the heading clockwise seen from above: facing +Z, 30 degrees gives d (0.5, 0.87),
    // ahead and to the right. _passesChosen is not raised on this path, so a loop still comes
    // first once the world is found.
    const glm::vec2 d(f.x * std::cos(turn) + f.y * std::sin(turn), -f.x * std::sin(turn) + f.y * std::cos(turn));
    const float distance = std::uniform_real_distribution<float>(30.0f, 60.0f)(_random);
    Pass wander;
    wander.exit = carPosition + glm::vec3(d.x, 0.0f, d.y) * distance;
    return wander;
}

KeyCode Autopilot::BoundKey(KeyCode arrow) {
    using Action = Tarnwick::ControlBindings::Action;
    const Action action = arrow == KeyCode::UpArrow     ? Action::Accelerate
                          : arrow == KeyCode::DownArrow ? Action::Brake
                          : arrow == KeyCode::LeftArrow ? Action::SteerLeft
                                                        : Action::SteerRight;
    return Tarnwick::GameOptions::Current().Controls.MainKey(action);
}

void Autopilot::Apply(engine::InputSystem& input) {
    bool left = false, right = false;
    for (KeyState& k : _keys) {
        if (k.key == KeyCode::LeftArrow) left = k.wanted;
        if (k.key == KeyCode::RightArrow) right = k.wanted;
        const KeyCode bound = k.wanted ? BoundKey(k.key) : KeyCode::None;
        if (bound == k.held) continue;
        if (k.held != KeyCode::None) input.InjectKey(k.held, false);
        if (bound != KeyCode::None) input.InjectKey(bound, true);
        k.held = bound;
    }
    const auto platform = engine::Application::platform();
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer) {
        Touch(input, "SteerLeft", _leftFinger, left);
        Touch(input, "SteerRight", _rightFinger, right);
    }
}

void Autopilot::Touch(engine::InputSystem& input, const char* buttonName, Finger& finger, bool down) {
    if (down == finger.down) return;
    if (down) {
        engine::GameObject* button = engine::GameObject::Find(buttonName);
        // Returning with finger.down still false makes the next frame that wants this side look
        // for the button again.
        if (!button) return;  // no steering buttons (yet): no finger
        const engine::ScreenRect r = engine::ui::RectTransform::Ensure(button)->screenRect();
        finger.at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    input.InjectTouch(finger.id, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, finger.at);
    finger.down = down;
}

}  // namespace app
