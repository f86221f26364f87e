#pragma once
// A game scene around one stunt world for the tests: the manual clock, the real physics,
// scripted input, the game manager with the real player's car, the audio catalogue's
// clips and the loop trick; the world built from its layout file. The driver steers the
// real car toward points with the same two axes a player uses.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/car/PlayerCar.h"
#include "content/sounds/SoundCatalogue.h"
#include "content/world/GameWorlds.h"
#include "content/world/PowerUps.h"
#include "content/world/WorldPieces.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/tricks/TrickLoopTheLoop.h"
#include "game/ui/AudioManager.h"
#include "tests/support/TempFolder.h"

namespace worldtest {

inline std::string LayoutPath(const std::string& file) { return std::string(STUNTCAR_WORLD_LAYOUT_DIR) + "/" + file; }

class WorldFixture {
public:
    // `frameStep`: seconds of game time a frame (physics keeps its own 0.02 s step).
    explicit WorldFixture(const std::string& layoutFile, float frameStep = 0.02f)
        : folder("stuntcar-world"), runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = frameStep}) {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath(folder.Path());
        engine::PhysicsWorld::Install(runtime);
        input = &engine::InputSystem::Install(runtime);
        std::string error;
        auto loaded = content::world::LoadWorldLayout(LayoutPath(layoutFile), error);
        if (!loaded) ADD_FAILURE() << error;
        layout = loaded.value_or(content::world::FallbackLayout());

        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<GameManager>();
        manager->CurrentPlayerCar = content::car::PlayerCarTemplate();
        manager->PowerUps = content::world::PowerUpTemplates();
        const content::world::WorldLayout* world = &layout;
        manager->GameWorlds = {engine::Template("World", [world] { return content::world::BuildWorld(*world); })};
        managerObject->SetActive(true);

        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        using content::sounds::SoundCatalogue;
        audio->Score = SoundCatalogue::Get("ScoreChime");
        audio->ObstacleExplosion = SoundCatalogue::Get("Explosion");
        audio->WaterSplash = SoundCatalogue::Get("WaterSplash");
        audio->PickupCollected = SoundCatalogue::Get("PickupCollected");
        audio->RepairSpawn = SoundCatalogue::Get("RepairSpawn");
        audio->RampParticles = SoundCatalogue::Get("Jump");
        engine::GameObject::Create("Tricks")->AddComponent<TrickLoopTheLoop>();
        soundToken = manager->Messenger().Subscribe<Tarnwick::AudioSourceMessage>(
            [this](const Tarnwick::AudioSourceMessage& m) { sounds.push_back(m.Content().audioClip); });
        runtime.Frame();  // every component starts; the spawn points register
    }

    ~WorldFixture() {
        soundToken->Dispose();
        engine::Application::SetPersistentDataPath({});
    }

    const content::world::PieceLayout& Piece(const std::string& name) const {
        for (const auto& piece : layout.pieces) {
            if (piece.name == name) return piece;
        }
        ADD_FAILURE() << "no piece named " << name;
        return layout.pieces.front();
    }

    // Puts a fresh car at `position` heading `yaw` and lets it settle on its wheels.
    engine::GameObject* PlaceCar(const glm::vec3& position, float yaw) {
        manager->InstantiatePlayer(position + glm::vec3(0.0f, 0.4f, 0.0f), engine::Rotation::Euler(0.0f, yaw, 0.0f));
        runtime.RunFrames(30);
        return car();
    }

    void StartRun() {
        manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
        manager->SetGameState(GameManager::GameStates::Running);
    }

    engine::GameObject* car() const { return manager->currentPlayerCar(); }
    float Kmh() const {
        auto* body = car() ? car()->GetComponent<engine::Rigidbody>() : nullptr;
        return body ? glm::length(body->velocity()) * 3.6f : 0.0f;
    }

    // One frame of the autopilot: throttle up to `kmh`, steer toward `target`.
    void DriveFrame(const glm::vec3& target, float kmh) {
        engine::GameObject* c = car();
        if (!c) {
            runtime.Frame();
            return;
        }
        const glm::vec3 forward = c->transform()->forward();
        glm::vec3 to = target - c->transform()->position();
        to.y = 0.0f;
        const glm::vec3 flat = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
        const float angle = std::atan2(flat.z * to.x - flat.x * to.z, glm::dot(flat, to));  // + when to the right
        input->InjectAxis("Horizontal", std::clamp(glm::degrees(angle) / 20.0f, -1.0f, 1.0f));
        // Full throttle below the speed, a lift above it, and the brake (reverse torque)
        // when far too fast for a turn.
        const float speed = Kmh();
        input->InjectAxis("Vertical", speed < kmh ? 1.0f : (speed > kmh + 25.0f ? -1.0f : 0.0f));
        runtime.Frame();
    }

    // Drives toward `target` until the car is within `radius` metres of it (in x and z)
    // or `until` says stop; false after `maxFrames`.
    bool DriveTo(const glm::vec3& target, float kmh, float radius = 4.0f, int maxFrames = 1500,
                 const std::function<bool()>& until = nullptr) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (until && until()) return true;
            if (!car()) return false;
            glm::vec3 d = car()->transform()->position() - target;
            d.y = 0.0f;
            if (glm::length(d) < radius) return true;
            DriveFrame(target, kmh);
        }
        return false;
    }

    // Follows the straight line from `from` along `yawDegrees` (steering toward a point
    // 10 m ahead of the car's place on it) until `length` metres along it; the car's
    // sideways distance from the line at the end, metres, or a large value on failure.
    float FollowLine(const glm::vec3& from, float yawDegrees, float length, float kmh, int maxFrames = 1500) {
        const float a = glm::radians(yawDegrees);
        const glm::vec3 along(std::sin(a), 0.0f, std::cos(a));
        for (int frame = 0; frame < maxFrames && car(); ++frame) {
            glm::vec3 offset = car()->transform()->position() - from;
            offset.y = 0.0f;
            const float progress = glm::dot(offset, along);
            const float sideways = glm::length(offset - along * progress);
            if (progress >= length) return sideways;
            // Slow until the car runs on the line, then up to the asked speed.
            const glm::vec3 f = car()->transform()->forward();
            const bool onLine = sideways < 1.5f && glm::dot(glm::normalize(glm::vec3(f.x, 0.0f, f.z)), along) > 0.98f;
            DriveFrame(from + along * std::min(length + 10.0f, progress + 10.0f), onLine ? kmh : 30.0f);
        }
        return 1e9f;
    }

    std::string Where() const {
        if (!car()) return "no car";
        const glm::vec3 p = car()->transform()->position();
        return "car at " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ", " +
               std::to_string(Kmh()) + " km/h, state " + GameManager::ToString(manager->GameState());
    }

    void Coast(int frames) {
        input->InjectAxis("Horizontal", 0.0f);
        input->InjectAxis("Vertical", 0.0f);
        runtime.RunFrames(frames);
    }

    int SoundsOf(engine::AudioClip* clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }

    testsupport::TempFolder folder;
    engine::Runtime runtime;
    engine::InputSystem* input = nullptr;
    content::world::WorldLayout layout;
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    std::vector<engine::AudioClip*> sounds;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> soundToken;
};

// A point `metres` along a heading (degrees) from `from`.
inline glm::vec3 Ahead(const glm::vec3& from, float yawDegrees, float metres) {
    const float a = glm::radians(yawDegrees);
    return from + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * metres;
}

}  // namespace worldtest
