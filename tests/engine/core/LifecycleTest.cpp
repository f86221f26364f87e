/*
 * Drives the engine frame by frame on small object trees and compares what happened with exact
 * expected sequences or values. Most cases share a fixture: its Runtime runs on a manual clock at
 * 0.02 s a frame, Recorder components append their id and callback name to one global log, and the
 * test clears that log once set-up noise is out of the way. Object creation, template building,
 * activation, destruction and lookups are all exercised against that runtime. The scene and clock
 * cases at the end build their own Runtime, because they need other options or register scenes.
 * Exact log comparison means that an additional callback fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/services/CrashReport.h"

using namespace engine;

namespace {

// One global log lets several recorders, and markers pushed from builders, fall into a single
// sequence, so order across objects can be checked.
std::vector<std::string> g_log;

// The id is read when a callback fires, not when the component is added, so an id assigned before
// Awake still shows up in every entry.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string name = {}) : id(std::move(name)) {}
    std::string id;
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// On an active object outside a template builder this logs Awake and OnEnable before it returns,
// so tests that only care about later callbacks clear the log afterwards.
Recorder* AddRecorder(GameObject* go, const std::string& id) {
    return go->AddComponent<Recorder>(id);
}

class Lifecycle : public ::testing::Test {
protected:
    // The log outlives each fixture, so entries from an earlier test would otherwise lead the next
    // one's sequence.
    void SetUp() override { g_log.clear(); }
    // The manual clock makes every Frame() advance by exactly this step, independent of how fast
    // the machine runs. It equals the physics step, hence one FixedUpdate a frame.
    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.02f}};
};

}  // namespace

TEST_F(Lifecycle, TemplateWakesInCreationOrderAfterTheTreeIsBuilt) {
    Template car("car", [] {
        GameObject* root = GameObject::Create("root");
        auto* r = root->AddComponent<Recorder>();
        // Marks a point inside the builder. If AddComponent woke the recorder at once, a nameless
        // ".Awake" would come before this entry.
        g_log.push_back("built root");
        r->id = "root";  // set after AddComponent: Awake must not have run yet
        GameObject* child = GameObject::Create("child");
        child->transform()->SetParent(root->transform());
        AddRecorder(child, "child");
        return root;
    });
    // The quaternion is given as w, x, y, z, so this is no rotation.
    GameObject* go = Instantiate(car, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->transform()->position(), glm::vec3(1, 2, 3));
    // Each object gets Awake and OnEnable as a pair before the next object wakes; it is not all
    // Awakes followed by all OnEnables.
    EXPECT_EQ(g_log, (std::vector<std::string>{"built root", "root.Awake", "root.OnEnable", "child.Awake",
                                               "child.OnEnable"}));
}

TEST_F(Lifecycle, InstantiateUnderAParentKeepsTheBuiltLocalPose) {
    Template marker("marker", [] {
        GameObject* root = GameObject::Create("marker");
        root->transform()->SetLocalPosition({1, 2, 3});
        return root;
    });
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    // The built position is taken as local to the parent: 10 + 1 gives a world x of 11. Keeping
    // the world pose instead would leave x at 1 and turn the local x into -9.
    GameObject* go = Instantiate(marker, parent->transform());
    EXPECT_EQ(go->transform()->parent(), parent->transform());
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(go->transform()->position(), glm::vec3(11, 2, 3));
    // A Template without a builder yields null, so callers have to check the result even when the
    // parent is valid.
    EXPECT_EQ(Instantiate(Template(), parent->transform()), nullptr);
}

TEST_F(Lifecycle, FrameOrderAndStartOnce) {
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, "a");
    // Drops the Awake and OnEnable that adding the recorder has just logged.
    g_log.clear();
    runtime.Frame();  // 0.02 s: exactly one physics step
    runtime.Frame();
    // Start comes ahead of the first FixedUpdate, not merely ahead of the first Update, and is
    // absent from the second frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                               "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, BehaviourCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool spawned = false;
        void Update() override {
            // Both frames run this Update, and the guard keeps it to one spawned object.
            if (spawned) return;
            spawned = true;
            AddRecorder(GameObject::Create("late"), "late");
        }
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    runtime.Frame();
    // The new object wakes inside the spawner's Update but takes no further part in that frame:
    // not even LateUpdate, which is still to come, reaches it before its Start.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_log.clear();
    runtime.Frame();
    EXPECT_EQ(g_log.front(), "late.Start");
}

TEST_F(Lifecycle, DeactivationAndEnabledFlag) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    Recorder* r = AddRecorder(child, "c");
    // Gets Start out of the way, so that the sequences below hold only what activation and
    // enabling cause.
    runtime.Frame();
    g_log.clear();

    parent->SetActive(false);
    // Deactivating the parent changes the child's effective state but leaves its own flag set,
    // which is why it comes back when the parent does.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    runtime.Frame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
    g_log.clear();

    parent->SetActive(true);
    r->SetEnabled(false);
    // Repeating the same value must be a no-op; a second OnDisable would show in the log.
    r->SetEnabled(false);
    runtime.Frame();
    // Coming back gives OnEnable without another Awake, and the disabled recorder gets no update
    // callbacks in the frame that follows.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnEnable", "c.OnDisable"}));
}

TEST_F(Lifecycle, AddComponentToInactiveObjectWakesOnActivation) {
    GameObject* go = GameObject::Create("sleepy");
    // Deactivation has to come before the component is added, since adding it to an active object
    // would wake it there.
    go->SetActive(false);
    AddRecorder(go, "s");
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(Lifecycle, SleepingObjectActivatedWhileATemplateIsBuiltWakesWithIt) {
    // A pooled object that never woke, switched on by a template's builder (or a scene
    // builder): it wakes when the construction ends, then starts like any other.
    GameObject* pooled = GameObject::Create("pooled");
    pooled->SetActive(false);
    AddRecorder(pooled, "pooled");
    Template spawner("spawner", [pooled] {
        // Outside a builder this call would wake the object immediately. Here "built" is logged
        // first, which shows that the wake is held back until construction ends.
        pooled->SetActive(true);
        GameObject* root = GameObject::Create("spawned");
        g_log.push_back("built");
        AddRecorder(root, "spawned");
        return root;
    });
    Instantiate(spawner);
    EXPECT_EQ(g_log, (std::vector<std::string>{"built", "pooled.Awake", "pooled.OnEnable", "spawned.Awake",
                                               "spawned.OnEnable"}));
    g_log.clear();
    runtime.Frame();
    // Each phase runs over both objects before the next phase begins, so neither object is updated
    // before the other has started.
    EXPECT_EQ(g_log, (std::vector<std::string>{"pooled.Start", "spawned.Start", "pooled.FixedUpdate",
                                               "spawned.FixedUpdate", "pooled.Update", "spawned.Update",
                                               "pooled.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameAndTakesChildren) {
    // Requests the destruction from inside a frame and notes, straight after the call, whether the
    // victim still counts as alive.
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            victimStillThere = !victim->IsDestroyed();
            // Cleared so that later frames neither repeat the request nor touch an object that is
            // gone by then.
            victim = nullptr;
        }
        bool victimStillThere = false;
    };
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    // A Ref can be asked about the object after its destruction, while the raw child pointer must
    // not be used any more.
    Ref<GameObject> childRef(child);
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    // With no victim set yet, this frame only gets the Start calls over with.
    runtime.Frame();
    g_log.clear();
    killer->victim = parent;
    runtime.Frame();
    EXPECT_TRUE(killer->victimStillThere);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef.Expired());
    // The doomed tree still finishes its frame. Then OnDisable goes through the whole tree, parent
    // first, before the first OnDestroy, so during OnDestroy every part is already disabled.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update", "p.LateUpdate",
                                               "c.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy",
                                               "c.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

TEST_F(Lifecycle, WhatOnDestroyHangsUnderTheDyingObjectGoesWithIt) {
    // Debris parented to the object as it goes, and a component added to it then: both
    // belong to the dying tree and get their full lifecycle rather than outliving it.
    struct Shedder : Behaviour {
        // Points at a Ref in the test body, because the component itself no longer exists when the
        // result is checked.
        Ref<GameObject>* debris = nullptr;
        void OnDestroy() override {
            GameObject* piece = GameObject::Create("debris");
            // Added while the debris is still a root of its own, so it wakes normally before it
            // joins the dying tree.
            AddRecorder(piece, "debris");
            piece->transform()->SetParent(transform());
            *debris = piece;
            AddRecorder(gameObject(), "late");
        }
    };
    Ref<GameObject> debris;
    GameObject* wreck = GameObject::Create("wreck");
    wreck->AddComponent<Shedder>()->debris = &debris;
    runtime.Frame();
    g_log.clear();
    Destroy(wreck);
    runtime.Frame();
    EXPECT_TRUE(debris.Expired());
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    // Neither newcomer gets a Start. The teardown again goes parent first: "late" sits on the
    // wreck itself and so precedes the debris hanging under it.
    EXPECT_EQ(g_log, (std::vector<std::string>{"debris.Awake", "debris.OnEnable", "late.Awake", "late.OnEnable",
                                               "late.OnDisable", "debris.OnDisable", "late.OnDestroy",
                                               "debris.OnDestroy"}));
}

TEST_F(Lifecycle, ComponentAndItsObjectDestroyedInOneFrameEndOnce) {
    GameObject* go = GameObject::Create("go");
    Recorder* r = AddRecorder(go, "r");
    runtime.Frame();
    g_log.clear();
    Destroy(r);
    Destroy(go);
    // The component is still alive here because the two requests above wait for the end of the
    // frame. This one falls due after 0.5 s, or 25 frames, when its target is long gone, so 40
    // frames (0.8 s) run past it.
    Destroy(r, 0.5f);
    runtime.RunFrames(40);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                               "r.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    Ref<GameObject> ref(GameObject::Create("timed"));
    Destroy(ref.Get(), 0.1f);
    runtime.RunFrames(4);  // 0.08 s
    EXPECT_TRUE(ref);
    // Six frames make 0.12 s, which clears the 0.1 s delay without depending on how five steps of
    // 0.02 round.
    runtime.RunFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExceptionInCallbackIsReportedAndFrameGoesOn) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Reports are kept outside the Runtime, so those from earlier tests would upset the count
    // below.
    services::CrashReport::ClearForTests();
    GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the thrower, so its Update shows that the exception did not cut the round of
    // updates short.
    AddRecorder(GameObject::Create("after"), "after");
    runtime.Frame();
    auto entries = services::CrashReport::Entries();
    // One frame with one throw must give one report; the assertion also guards the indexing that
    // follows.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].isException);
    EXPECT_EQ(entries[0].text, "boom");
    EXPECT_NE(entries[0].where.find("Update"), std::string::npos);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "after.Update"), g_log.end());
}

TEST_F(Lifecycle, FindByNamePathAndTag) {
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    GameObject* car = GameObject::Create("Car");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(car->transform());
    // Shares its name with the root camera, to show that a leading slash matches roots only.
    GameObject* nested = GameObject::Create("Camera");
    nested->transform()->SetParent(car->transform());

    EXPECT_EQ(GameObject::Find("/Camera"), camera);
    EXPECT_EQ(GameObject::Find("Car/Body"), body);
    // The slash anchors the path at the root level, and Body sits under Car; without the slash,
    // the next lookup finds it at any depth.
    EXPECT_EQ(GameObject::Find("/Body"), nullptr);
    EXPECT_EQ(GameObject::Find("Body"), body);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), camera);
    camera->SetActive(false);
    // The nested Camera is still active but is not a root, so nothing matches once the root one is
    // switched off.
    EXPECT_EQ(GameObject::Find("/Camera"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), nullptr);
    EXPECT_EQ(car->transform()->Find("Body"), body->transform());
}

TEST_F(Lifecycle, GetComponentsOnChildrenAndParents) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(a->transform());
    Recorder* ra = AddRecorder(a, "a");
    Recorder* rb = AddRecorder(b, "b");
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), ra);
    // The search upwards starts with the object itself, so b's own recorder wins over the one on
    // a.
    EXPECT_EQ(rb->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(b->transform()->GetComponentInParent<Recorder>(), rb);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    b->SetActive(false);
    // Inactive objects are skipped by default; passing true, as below, brings them back in.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
}

TEST(SceneLoading, ReloadKeepsSurvivorsAndRebuildsTheRest) {
    // The registry is shared between tests, and GameScene has to be the first entry for index 0 to
    // mean it.
    SceneManager::ClearRegisteredScenesForTests();
    int builds = 0;
    // The builder holds a reference to the local counter, so it must be unregistered before this
    // test returns.
    SceneManager::RegisterScene("GameScene", [&] {
        ++builds;
        GameObject::Create("Manager");
    });
    Runtime runtime;
    // Builds the scene at once, giving the first of the two builds counted below.
    runtime.LoadSceneNow(0);
    Ref<GameObject> manager(GameObject::Find("Manager"));
    GameObject* music = GameObject::Create("Music");
    DontDestroyOnLoad(music);
    Ref<GameObject> musicRef(music);

    SceneManager::LoadScene("GameScene");
    EXPECT_TRUE(manager);  // not before the end of the frame
    runtime.Frame();
    EXPECT_FALSE(manager);
    EXPECT_TRUE(musicRef);
    // A Manager exists again, but it is a new object: the old Ref stays empty although the name
    // matches.
    EXPECT_NE(GameObject::Find("Manager"), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "GameScene");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);

    SceneManager::LoadScene("Nowhere");  // refused, nothing changes
    runtime.Frame();
    EXPECT_EQ(builds, 2);
    SceneManager::ClearRegisteredScenesForTests();
}

TEST(TimeAndClock, TimeScaleZeroStopsGameTimeAndPhysicsButNotRealTime) {
    Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 0.1f});
    runtime.RunFrames(10);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    const long long steps = runtime.time().fixedStepCount;
    // One second of game time at 0.02 s a step makes 50 steps, five in each 0.1 s frame.
    EXPECT_EQ(steps, 50);
    Time::SetTimeScale(0);
    runtime.RunFrames(10);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4);
    // Twenty frames of 0.1 s have passed in real time, and the frame count goes on as well, while
    // game time and physics stand still.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0f, 1e-4);
    EXPECT_EQ(runtime.time().fixedStepCount, steps);
    EXPECT_EQ(Time::frameCount(), 20);
}

// Reads the real-time clock at the start and the end of its frame, while the clock
// itself moves on in between (a long frame in a window).
class SlowFrame : public Behaviour {
public:
    std::vector<float> readings;
    void Update() override {
        readings.push_back(Time::realtimeSinceStartup());
        // Moves the clock in mid-frame; LateUpdate must not see this, and the next frame's reading
        // takes it in.
        Runtime::Current().manualClock()->Advance(0.25);
    }
    void LateUpdate() override { readings.push_back(Time::realtimeSinceStartup()); }
};

TEST(TimeAndClock, RealTimeIsTheFramesReadingWhereverInTheFrameItIsRead) {
    Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 0.1f});
    auto* slow = GameObject::Create("slow")->AddComponent<SlowFrame>();
    runtime.Frame();
    runtime.Frame();
    // Frame one read 0.1 s, frame two 0.1 + 0.25 + 0.1: a replay, which sets the clock to
    // each frame's recorded reading, sees the same values.
    ASSERT_EQ(slow->readings.size(), 4u);
    EXPECT_FLOAT_EQ(slow->readings[0], 0.1f);
    EXPECT_FLOAT_EQ(slow->readings[1], 0.1f);
    EXPECT_FLOAT_EQ(slow->readings[2], 0.45f);
    EXPECT_FLOAT_EQ(slow->readings[3], 0.45f);
    EXPECT_DOUBLE_EQ(Time::RealTimeExact(), runtime.time().lastReal - runtime.time().startReal);
}

TEST(TimeAndClock, LongFrameIsCappedAtMaximumDeltaTime) {
    Runtime runtime(RuntimeOptions{.manualClock = true, .frameStep = 2.0f});
    runtime.Frame();
    EXPECT_NEAR(Time::deltaTime(), Time::maximumDeltaTime(), 1e-6);
    // Uncapped, a 2 s frame would need 100 physics steps of 0.02 s.
    EXPECT_LE(runtime.time().fixedStepCount, 17);
}
