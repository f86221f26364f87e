/*
 * Builds a small running game for each test and takes it down afterwards. A test calls a component
 * directly; what the component publishes goes through the manager's messenger to the subscriptions
 * made by Record, which append one value per message to a vector the test can compare. Time moves
 * only when a test runs frames, so delays are checked by stepping to just before and just after
 * them. The manager has to exist before anything subscribes, and the subscriptions end before the
 * runtime goes.
 */
#pragma once
// A scene for the world components' tests: the manual clock with 0.05 s frames, the
// physics world (for the queries), a game manager in Running with its data folder in a
// temporary directory, an audio manager with stand-in clips, and recorders of the
// messages the world publishes. Trigger and collision calls are made directly, with
// colliders of the tags a test needs, so each case is exact.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/BodyPartMessageRemove.h"
#include "game/core/messages/BoostMessage.h"
#include "game/core/messages/LoopTheLoopTriggerMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/ui/AudioManager.h"
#include "tests/support/TempFolder.h"

class WorldTest : public ::testing::Test {
protected:
    using States = GameManager::GameStates;
    using Common = Tarnwick::Common;
    // Delays can be checked no finer than this step.
    static constexpr float Frame = 0.05f;  // seconds

    WorldTest() : folder("stuntcar-world-unit") {
        // Set before the manager is created, so that its files go into this test's own folder.
        engine::Application::SetPersistentDataPath(folder.Path());
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.manualClock = true, .frameStep = Frame});
        engine::PhysicsWorld::Install(*runtime);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        audio = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        for (engine::AudioClip** slot : {&audio->Score, &audio->ObstacleExplosion, &audio->WaterSplash,
                                         &audio->RampParticles, &audio->PickupCollected, &audio->RepairSpawn}) {
            // The clips are alike in name and content, but each slot gets its own object, so a
            // recorded pointer tells which sound was asked for.
            clips.push_back(engine::AudioClip::Create("clip", std::vector<float>(10, 0.0f), 1, 1000));
            *slot = clips.back().get();
        }
        Record<Tarnwick::AudioSourceMessage>(sounds, [](const auto& m) { return m.Content().audioClip; });
        Record<Tarnwick::Messages::BoostMessage>(boosts, [](const auto& m) { return m.Content(); });
        Record<LoopTheLoopTriggerMessage>(loops, [](const auto& m) { return m.Content(); });
        Record<Tarnwick::Messages::PowerUpMessage>(powerUps, [](const auto& m) { return m.Content().Type; });
        Record<Tarnwick::Messages::BodyPartMessageRemove>(removals, [](const auto& m) { return m.Content(); });
        // Comes last, so the recorders are already listening when the run starts.
        manager->SetGameState(States::Running);
    }

    // The order matters: the subscriptions write into this object's vectors and come from the
    // manager, so they end while both exist. The runtime goes next, and the data path is cleared
    // before the folder is deleted with the members.
    ~WorldTest() override {
        for (auto& token : tokens) token->Dispose();
        runtime.reset();
        engine::Application::SetPersistentDataPath({});
    }

    template <class TMessage, class T, class F>
    void Record(std::vector<T>& into, F read) {
        // `into` is held by reference and must outlive the subscription; `read` is copied. The
        // token is kept so that the destructor can end the subscription.
        tokens.push_back(manager->Messenger().Subscribe<TMessage>([&into, read](const TMessage& m) { into.push_back(read(m)); }));
    }

    // A collider on an object of its own with that tag, at `position`.
    engine::Collider* Collider(const std::string& tag, const glm::vec3& position = glm::vec3(0.0f),
                               const std::string& name = "Body") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetTag(tag);
        object->transform()->SetPosition(position);
        // Every call makes a new object, so two calls with one tag act as two parts of the same
        // car.
        return object->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    }
    engine::Collision Hit(engine::Collider* other) {
        engine::Collision collision;
        // Only the collider is filled in; the other fields keep their defaults.
        collision.collider = other;
        return collision;
    }

    void Frames(int n) { runtime->RunFrames(n); }
    // Rounds to the nearest whole frame: 0.15 s gives 3. Without the added half, a quotient just
    // below 3 would be cut to 2.
    void Seconds(float s) { Frames(static_cast<int>(s / Frame + 0.5f)); }
    int SoundsOf(engine::AudioClip* clip) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip)); }
    int Score() const { return manager->SessionStats.Score; }

    // Declared first, so it is created before and removed after everything that may use it.
    testsupport::TempFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
    // The manager and the audio manager belong to the scene; these pointers are not valid once the
    // runtime is reset.
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    // Owns the clips. They are released after the destructor has ended the runtime, so the audio
    // manager's raw pointers stay valid while it runs.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    std::vector<engine::AudioClip*> sounds;
    std::vector<Common::BoostType> boosts;
    std::vector<Common::RampLoopType> loops;
    std::vector<Common::PowerUpType> powerUps;
    std::vector<std::string> removals;
    std::vector<std::shared_ptr<GameMessenger::GameMessageSubscriptionToken>> tokens;
};
