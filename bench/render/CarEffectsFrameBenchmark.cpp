// One whole frame of the real car weaving and sliding down the straight (physics, components,
// rendering at 1280 x 720 through the OpenGL backend on SDL's offscreen driver), with
// the car's effects on (skid marks, tyre trails, wheel dust, boost flames, engine
// sound) against the same car with them taken off. The "fps" counters of the two are
// the figures to compare.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/car/CarEffects.h"
#include "content/car/CarTestTrack.h"
#include "content/car/PlayerCar.h"
#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameManager.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/vehicle/Booster.h"
#include "game/vehicle/EngineSoundManager.h"
#include "game/vehicle/SpeedParticle.h"
#include "game/vehicle/TrailEmitter.h"
#include "game/vehicle/WheelParticle.h"
#include "game/vehicle/WheelSkid.h"

#include "OffscreenBench.h"

namespace {

using namespace engine;

// Keeps the camera high behind the car, as the game's camera does.
class Chase final : public Behaviour {
public:
    Ref<Transform> target;
    void LateUpdate() override {
        if (Transform* t = target.Get()) {
            transform()->SetPosition(t->position() + glm::vec3(0.0f, 20.0f, -20.0f));
            transform()->LookAt(t->position());
        }
    }
};

// Every effect component of the car goes, with the objects that only carry one.
void TakeEffectsOff(GameObject& car) {
    for (auto* c : car.GetComponentsInChildren<WheelSkid>(true)) Destroy(c);
    for (auto* c : car.GetComponentsInChildren<Tarnwick::Vehicle::Trails::TrailEmitter>(true)) Destroy(c->gameObject());
    for (auto* c : car.GetComponentsInChildren<WheelParticle>(true)) Destroy(c->gameObject());
    for (auto* c : car.GetComponentsInChildren<Tarnwick::Vehicle::SpeedParticle>(true)) Destroy(c->gameObject());
    for (auto* c : car.GetComponentsInChildren<Tarnwick::Vehicle::EngineSoundManager>(true)) Destroy(c);
    if (auto* booster = car.GetComponent<Booster>()) {
        for (const auto& flame : booster->BoostParticles) {
            if (ParticleSystem* p = flame.Get()) Destroy(p->gameObject());
        }
        Destroy(booster);
    }
    if (GameObject* marks = GameObject::Find(content::car::kSkidmarksName)) Destroy(marks);
}

void RunCar(benchmark::State& state, bool effects) {
    const auto data = std::filesystem::temp_directory_path() / "stuntcar-bench-effects";
    std::filesystem::create_directories(data);
    Application::SetPersistentDataPath(data.string());
    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f}};
    RenderSettings::Reset();
    RenderSystem* system = benchrender::InstallOffscreen(runtime, state);
    if (!system) return;
    PhysicsWorld::Install(runtime);
    InputSystem& input = InputSystem::Install(runtime);
    auto* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
    content::car::BuildCarTestTrack();
    GameObject* ground = GameObject::Create("GroundVisual");
    ground->AddComponent<MeshFilter>(Primitives::Plane(600.0f, 600.0f, 1, 1));
    ground->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"))->SetCastShadows(false);
    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->SetShadows(LightShadows::Soft);
    sun->transform()->SetRotation(Rotation::Euler(50.0f, -30.0f, 0.0f));
    GameObject* car = Instantiate(content::car::PlayerCarTemplate(), content::car::CarTestTrack::StraightStart,
                                  Rotation::Identity());
    if (!effects) TakeEffectsOff(*car);
    auto* body = car->GetComponent<Rigidbody>();
    GameObject* eye = GameObject::Create("Camera");
    eye->AddComponent<Camera>()->SetFarClipPlane(300.0f);
    eye->AddComponent<Chase>()->target = car->transform();

    runtime.RunFrames(25);
    manager->Messenger().Publish(Tarnwick::Messages::GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);
    // Weaving from full lock to full lock at about 50 km/h down the open straight: the
    // tyres slide at every change, laying marks and trails and throwing dust.
    int frame = 0;
    auto drive = [&] {
        input.InjectAxis("Vertical", glm::length(body->velocity()) * 3.6f < 50.0f ? 1.0f : 0.0f);
        input.InjectAxis("Horizontal", (frame++ / 70) % 2 ? 1.0f : -1.0f);
        runtime.Frame();
    };
    for (int i = 0; i < 400; ++i) drive();
    system->Finish();
    for (auto _ : state) {
        drive();
        system->Finish();
    }
    state.counters["alive"] = manager->GameState() == GameManager::GameStates::Running ? 1 : 0;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = system->stats().drawCalls;
    state.counters["particles"] = system->stats().particles;
    state.SetLabel(system->rendererName());
    RenderSettings::Reset();
    Application::SetPersistentDataPath({});
}

void BM_CarSlidingEffectsOn(benchmark::State& state) { RunCar(state, true); }
void BM_CarSlidingEffectsOff(benchmark::State& state) { RunCar(state, false); }

BENCHMARK(BM_CarSlidingEffectsOn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_CarSlidingEffectsOff)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
