/*
 * Checks how coroutines started on a behaviour are run, suspended, stopped and ended by the
 * engine. The fixture supplies a Runtime on a manual clock at 0.1 s a frame and a Host, whose log
 * the routines write to. A test starts a routine, which runs at once up to its first wait, then
 * advances frames and compares the log or a tick counter with the expected values. The last case
 * uses the same Host to check that references notice destruction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/CrashReport.h"

using namespace engine;

namespace {

class Host : public Behaviour {
public:
    std::vector<std::string> log;
};

class Routines : public ::testing::Test {
protected:
    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.1f}};
    // Must stay declared after the runtime: members are initialised in that order, and creating an
    // object needs a running Runtime.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// The text is taken by value so that the coroutine keeps its own copy across the wait; a reference
// could dangle by then. Times are logged in tenths, rounded: 0.3 s becomes "3".
Routine WaitThenLog(Host* host, float seconds, std::string text) {
    host->log.push_back("begin " + text);
    co_await WaitForSeconds{seconds};
    host->log.push_back(text + " at " + std::to_string(static_cast<int>(Time::time() * 10 + 0.5f)));
}

// Has no end of its own. It ticks once when started and once for each frame after that, so a count
// is one more than the frames it has lived through.
Routine Counter(Host* /*owner*/, int* ticks) {
    for (;;) {
        ++*ticks;
        co_await WaitForNextFrame{};
    }
}

}  // namespace

TEST_F(Routines, RunsAtOnceUpToFirstWaitThenResumesAfterGameTime) {
    host->StartCoroutine(WaitThenLog(host, 0.25f, "done"));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin done"}));
    runtime.RunFrames(2);  // t = 0.2
    EXPECT_EQ(host->log.size(), 1u);
    runtime.Frame();  // t = 0.3
    // The 0.25 s wait ends on the first frame that reaches it, at 0.3 s, not at the exact moment.
    EXPECT_EQ(host->log.back(), "done at 3");
}

TEST_F(Routines, GameTimeWaitStandsStillAtTimeScaleZeroButRealTimeWaitDoesNot) {
    Routine game = WaitThenLog(host, 0.2f, "game");
    host->StartCoroutine(std::move(game));
    auto real = [](Host* h) -> Routine {
        co_await WaitForSecondsRealtime{0.2f};
        h->log.push_back("real");
    };
    host->StartCoroutine(real(host));
    Time::SetTimeScale(0);
    // Half a second of real time ends the 0.2 s real-time wait, while game time stays at 0 and
    // keeps the other routine waiting.
    runtime.RunFrames(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin game", "real"}));
    Time::SetTimeScale(1);
    runtime.RunFrames(2);
    EXPECT_EQ(host->log.back(), "game at 2");
}

TEST_F(Routines, NextFrameEndOfFrameAndFixedUpdateWaits) {
    auto body = [](Host* h) -> Routine {
        co_await WaitForNextFrame{};
        h->log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await WaitForEndOfFrame{};
        h->log.push_back("end " + std::to_string(Time::frameCount()));
        co_await WaitForFixedUpdate{};
        h->log.push_back(std::string("fixed ") + (Time::inFixedTimeStep() ? "in step" : "outside"));
    };
    // Makes the routine start after frame 1, so its first resumption falls in frame 2.
    runtime.Frame();
    host->StartCoroutine(body(host));
    EXPECT_TRUE(host->log.empty());
    runtime.Frame();
    // The end-of-frame wait finishes within the frame that began it, while the fixed-update wait
    // after it needs the physics step of frame 3.
    EXPECT_EQ(host->log, (std::vector<std::string>{"frame 2", "end 2"}));
    runtime.Frame();
    EXPECT_EQ(host->log.back(), "fixed in step");
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    auto inner = [](Host* h) -> Routine {
        h->log.push_back("inner start");
        co_await WaitForSeconds{0.1f};
        h->log.push_back("inner end");
    };
    // Captures live in the closure, not in the coroutine, so the lambda is kept as a named local
    // that outlasts the routine.
    auto outer = [inner](Host* h) -> Routine {
        h->log.push_back("outer start");
        Routine child = inner(h);
        co_await child;
        h->log.push_back("outer end");
    };
    host->StartCoroutine(outer(host));
    runtime.RunFrames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    // Neither the outer nor the nested routine may stay registered once both have finished.
    EXPECT_EQ(runtime.scene().routines().Count(), 0u);
}

TEST_F(Routines, StopCoroutineAndStopAll) {
    int a = 0, b = 0;
    Coroutine first = host->StartCoroutine(Counter(host, &a));
    host->StartCoroutine(Counter(host, &b));
    runtime.RunFrames(2);
    host->StopCoroutine(first);
    runtime.RunFrames(2);
    // One tick at the start plus two frames gives 3; the other routine, left running for two
    // frames more, reaches 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->StopAllCoroutines();
    runtime.RunFrames(2);
    EXPECT_EQ(b, 5);
}

TEST_F(Routines, RoutineCanStopItself) {
    // Takes the address of the handle because the routine's first part runs before StartCoroutine
    // has returned it. The wait before its use gives the assignment time to happen.
    auto selfStop = [](Host* h, Coroutine* me) -> Routine {
        h->log.push_back("a");
        co_await WaitForNextFrame{};
        h->StopCoroutine(*me);
        h->log.push_back("b");  // the current step finishes
        co_await WaitForNextFrame{};
        h->log.push_back("never");
    };
    Coroutine handle;
    handle = host->StartCoroutine(selfStop(host, &handle));
    runtime.RunFrames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(Routines, EndWithOwnerDestroyedOrDeactivated) {
    int ticks = 0;
    host->StartCoroutine(Counter(host, &ticks));
    runtime.Frame();
    host->gameObject()->SetActive(false);
    runtime.RunFrames(3);
    // One tick at the start and one in the frame before deactivation; the three inactive frames
    // add none.
    EXPECT_EQ(ticks, 2);
    host->gameObject()->SetActive(true);
    int more = 0;
    host->StartCoroutine(Counter(host, &more));
    Destroy(host->gameObject());  // takes effect at the end of the frame
    runtime.RunFrames(3);
    // The start gives one tick and the frame in which the destruction takes effect still gives
    // another.
    EXPECT_EQ(more, 2);
    EXPECT_EQ(runtime.scene().routines().Count(), 0u);
}

TEST_F(Routines, CannotStartOnInactiveObject) {
    host->gameObject()->SetActive(false);
    int ticks = 0;
    // The returned handle is false and the body is not entered at all, not even up to its first
    // wait.
    EXPECT_FALSE(host->StartCoroutine(Counter(host, &ticks)));
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, ExceptionIsReportedAndEndsOnlyThatRoutine) {
    services::CrashReport::ClearForTests();
    auto failing = [](Host*) -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("routine failed");
    };
    int ticks = 0;
    host->StartCoroutine(failing(host));
    host->StartCoroutine(Counter(host, &ticks));
    runtime.RunFrames(3);
    // One tick at the start and three frames: the routine started before it fails in the first
    // frame without costing it a tick.
    EXPECT_EQ(ticks, 4);
    auto entries = services::CrashReport::Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "routine failed");
}

TEST_F(Routines, NestedExceptionPropagatesToParent) {
    services::CrashReport::ClearForTests();
    auto inner = [](Host*) -> Routine {
        co_await WaitForNextFrame{};
        throw std::runtime_error("inner failed");
    };
    auto outer = [inner](Host* h) -> Routine {
        try {
            Routine child = inner(h);
            // The inner exception comes out of this wait, as from an ordinary call, so the parent
            // can catch it and carry on.
            co_await child;
        } catch (const std::exception& e) {
            h->log.push_back(std::string("caught ") + e.what());
        }
    };
    host->StartCoroutine(outer(host));
    runtime.RunFrames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"caught inner failed"}));
    // An exception that a parent routine handles does not count as a crash.
    EXPECT_TRUE(services::CrashReport::Entries().empty());
}

TEST(References, ExpireWhenTheObjectIsDestroyed) {
    Runtime runtime;
    GameObject* go = GameObject::Create("x");
    auto* host = go->AddComponent<Host>();
    Ref<Host> ref(host);
    // Converting to a base type keeps track of the same object, so both references go empty
    // together.
    Ref<Behaviour> base = ref;
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    // Expired tells a reference that lost its object from one that was never set, though both test
    // as false.
    EXPECT_FALSE(empty.Expired());
    EXPECT_EQ(ref.Get(), host);
    // Destroys the component only, so the object may still be asked for it below.
    Destroy(host);
    runtime.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref.Expired());
    EXPECT_EQ(go->GetComponent<Host>(), nullptr);
}
