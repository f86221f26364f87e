/*
 * Plays clips through the Animation component on a manual clock and checks the poses they set, the
 * events they send and when they stop. A test builds a clip, attaches it to an object with
 * automatic playing switched off, calls Play and steps whole frames. Play applies the pose at time
 * 0 at once, and each later frame adds 0.125 s of clip time unless the speed or the time scale is
 * changed. The results are then read from the transform, from the UI components or from the log of
 * events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Records the animation events its object receives.
class EventLog : public Behaviour {
public:
    std::vector<std::string> calls;
    std::string stopOn;  // Stop the object's Animation when this event arrives
    void OnAnimationEvent(const std::string& name) override {
        // The frame number is part of the record, so a test can check when an event came as well
        // as its order.
        calls.push_back(name + "@" + std::to_string(Time::frameCount()));
        if (name == stopOn) GetComponent<Animation>()->Stop();
    }
};

// Fails on each event, to show that one handler's exception does not keep the event from the
// object's other behaviours.
class Thrower : public Behaviour {
public:
    void OnAnimationEvent(const std::string&) override { throw std::runtime_error("event handler failed"); }
};

// Frames of 1/8 s: exact in binary, so clip times land exactly on keys and ends.
class AnimationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Crash entries are static, so those left by an earlier test are cleared before a test
        // looks at the last one.
        services::CrashReport::ClearForTests();
        services::Log::SetQuiet(true);
    }
    void TearDown() override { services::Log::SetQuiet(false); }

    // The length is set explicitly, because several tests use clips that have events but no
    // curves. The mode is left at Default unless given, which lets the Animation's own mode
    // decide.
    std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, WrapMode mode = WrapMode::Default) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->SetLength(length);
        clip->wrapMode = mode;
        return clip;
    }
    // Automatic playing is switched off before the clip is set, so nothing runs until the test
    // calls Play and the frames can be counted from there.
    Animation* Animated(GameObject* go, std::shared_ptr<AnimationClip> clip) {
        auto* anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->SetClip(std::move(clip));
        return anim;
    }

    Runtime runtime{RuntimeOptions{.manualClock = true, .frameStep = 0.125f}};
};

}  // namespace

// The three objects are nested as root, Panel and Label. The empty path means the animated object
// itself, and "Panel/Label" is followed from there, so the root's own name is not part of a path.
TEST_F(AnimationFixture, CurvesDriveEveryBuiltInPropertyOnTheObjectAndOnChildrenByPath) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(root->transform());
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(panel->transform());
    auto* image = panel->AddComponent<ui::Image>();
    auto* text = label->AddComponent<ui::Text>();
    auto* group = root->AddComponent<ui::CanvasGroup>();
    auto* rect = label->AddComponent<ui::RectTransform>();

    auto clip = Clip("all", 1.0f);
    struct Case {
        std::string path, type, property;
        float from, to;
    };
    const std::vector<Case> cases = {
        {"", "Transform", "localPosition.y", 0.0f, 4.0f},    {"Panel", "Transform", "localScale.z", 1.0f, 3.0f},
        {"Panel", "Transform", "localEulerAngles.z", 0.0f, 90.0f}, {"Panel", "Image", "color.a", 1.0f, 0.0f},
        {"Panel/Label", "Text", "color.r", 0.0f, 1.0f},       {"", "CanvasGroup", "alpha", 0.0f, 1.0f},
        {"Panel/Label", "RectTransform", "anchoredPosition.x", -100.0f, 100.0f},
    };
    // Each curve is a straight line over the whole second, so at half time each value is the
    // midpoint of its pair: the scale goes from 1 to 3 and reads 2, the angle goes from 0 to 90
    // and reads 45.
    for (const Case& c : cases) clip->SetCurve(c.path, c.type, c.property, AnimationCurve::Linear(0.0f, c.from, 1.0f, c.to));
    Animation* anim = Animated(root, clip);
    ASSERT_TRUE(anim->Play());
    runtime.RunFrames(4);  // 0.5 s

    EXPECT_FLOAT_EQ(root->transform()->localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().z, 2.0f);
    EXPECT_NEAR(panel->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    EXPECT_FLOAT_EQ(text->color().r, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 0.0f);
    // Untouched parts of the same values stay as they were.
    EXPECT_FLOAT_EQ(root->transform()->localPosition().x, 0.0f);
    // A curve on one channel must leave the others alone: fading alpha may not change the image's
    // red.
    EXPECT_FLOAT_EQ(image->color().r, 1.0f);
}

TEST_F(AnimationFixture, EulerAxesKeyedSeparatelyComposeWithoutReadingTheRotationBack) {
    // (120, 30, 0) reads back from a quaternion as another triple (60, 210, 180): keying
    // y through a read-back would corrupt x.
    GameObject* go = GameObject::Create("spinner");
    auto clip = Clip("turn", 1.0f);
    clip->SetCurve("", "Transform", "localEulerAngles.x", AnimationCurve::Constant(0.0f, 1.0f, 120.0f));
    clip->SetCurve("", "Transform", "localEulerAngles.y", AnimationCurve::Constant(0.0f, 1.0f, 30.0f));
    Animated(go, clip)->Play();
    runtime.RunFrames(2);
    // Measures the angle between the two rotations instead of comparing Euler angles, because one
    // rotation can be written as several triples.
    EXPECT_LT(Rotation::Angle(go->transform()->localRotation(), Rotation::Euler(120.0f, 30.0f, 0.0f)), 1e-2f);
}

// A curve whose child, component or property does not exist is passed over, and the curves after
// it still run. The working curve comes last in the clip to show this.
TEST_F(AnimationFixture, MissingTargetsAreSkippedAndCustomBindingsWork) {
    GameObject* go = GameObject::Create("go");
    float custom = 0.0f;
    auto clip = Clip("c", 1.0f);
    clip->SetCurve("NoSuchChild", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "Image", "color.a", AnimationCurve::Linear(0, 0, 1, 1));  // no Image on it
    clip->SetCurve("", "Transform", "noSuchProperty", AnimationCurve::Linear(0, 0, 1, 1));
    // A custom binding is a function that is given the object and returns the setter for the
    // curve's values. Here the setter writes to a local variable: 0.25 s along a line from 0 to 8
    // gives 2.
    clip->SetCurve(
        "", [&custom](GameObject&, BindingContext&) -> FloatSetter { return [&custom](float v) { custom = v; }; },
        AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 8.0f));
    Animated(go, clip)->Play();
    runtime.RunFrames(2);  // 0.25 s
    EXPECT_FLOAT_EQ(custom, 2.0f);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0.0f));
}

TEST_F(AnimationFixture, EventsFireOncePerPlayEvenWhenAFrameSkipsOverThemAndTheEndEventFires) {
    GameObject* go = GameObject::Create("go");
    auto* log = go->AddComponent<EventLog>();
    auto clip = Clip("c", 1.0f);
    clip->AddEvent(0.0f, "start");
    clip->AddEvent(0.30f, "a");
    clip->AddEvent(0.31f, "b");  // same frame as "a"
    clip->AddEvent(1.0f, "end");
    Animation* anim = Animated(go, clip);
    // Moves the frame counter on before Play, so the numbers expected below count from a clip
    // started between two frames.
    runtime.Frame();  // frame 1
    anim->Play();
    runtime.RunFrames(10);
    // Played after frame 1: frame 2 covers 0..0.125, frame 4 reaches 0.375, frame 9 the end (1.0).
    EXPECT_EQ(log->calls, (std::vector<std::string>{"start@2", "a@4", "b@4", "end@9"}));
    EXPECT_FALSE(anim->isPlaying());

    // A frame longer than the whole clip still sends each event once.
    log->calls.clear();
    runtime.SetFrameStep(0.25f);
    // The step of 0.25 s times 8 passes the clip's whole second in one frame. All four events,
    // from the one at 0 to the one at the end, have to be sent although no frame falls between
    // them.
    Time::SetTimeScale(8.0f);  // 2 s of game time per frame
    anim->Play();
    runtime.RunFrames(3);
    Time::SetTimeScale(1.0f);
    ASSERT_EQ(log->calls.size(), 4u);
    // Just the names at both ends are compared, as the frame number is of no interest here.
    EXPECT_EQ(log->calls[0].substr(0, 6), "start@");
    EXPECT_EQ(log->calls[3].substr(0, 4), "end@");
}

// The end event lies exactly where the time wraps round. It must be sent before the next pass
// begins, once per pass, and not be lost or sent twice at the seam.
TEST_F(AnimationFixture, LoopingClipSendsItsEventsOncePerPass) {
    GameObject* go = GameObject::Create("go");
    auto* log = go->AddComponent<EventLog>();
    auto clip = Clip("loop", 0.5f, WrapMode::Loop);
    clip->AddEvent(0.25f, "mid");
    clip->AddEvent(0.5f, "end");
    Animated(go, clip)->Play();
    runtime.RunFrames(12);  // 1.5 s of play: three passes
    std::vector<std::string> names;
    // Cuts off the "@frame" part, leaving the names in their order.
    for (const auto& c : log->calls) names.push_back(c.substr(0, c.find('@')));
    EXPECT_EQ(names, (std::vector<std::string>{"mid", "end", "mid", "end", "mid", "end"}));
}

TEST_F(AnimationFixture, EventsReachEveryBehaviourOfTheObjectAndCallbacksGetTheObject) {
    GameObject* go = GameObject::Create("go");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(go->transform());
    // Added first, so that it is in line ahead of the two logs.
    go->AddComponent<Thrower>();  // its failure is reported and the others still hear the event
    auto* first = go->AddComponent<EventLog>();
    auto* second = go->AddComponent<EventLog>();
    auto* onChild = child->AddComponent<EventLog>();
    GameObject* seen = nullptr;
    auto clip = Clip("c", 0.5f);
    clip->AddEvent(0.25f, "Ping");
    // An event can also carry a function instead of a name. It shares its time with "Ping", and it
    // still runs although a behaviour threw on that event.
    clip->AddEvent(0.25f, [&seen](GameObject& animated) { seen = &animated; });
    Animated(go, clip)->Play();
    runtime.RunFrames(4);
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);
    // Named events go to the behaviours of the animated object and are not passed down to its
    // children, unlike curves, which reach them by path.
    EXPECT_TRUE(onChild->calls.empty());
    EXPECT_EQ(seen, go);
    const auto entries = services::CrashReport::Entries();
    ASSERT_FALSE(entries.empty());
    // The exception is caught and kept as a crash entry that names the method it came from.
    EXPECT_NE(entries.back().where.find("OnAnimationEvent"), std::string::npos);
}

// Both events fall into the first step, 0 to 0.125 s, so they are due in the same frame when the
// first handler stops the animation. The eight frames span the clip's whole length, which would
// also reveal a second event that was merely delayed.
TEST_F(AnimationFixture, StoppingFromAnEventDropsTheRestOfThatFramesEvents) {
    GameObject* go = GameObject::Create("go");
    auto* log = go->AddComponent<EventLog>();
    log->stopOn = "first";
    auto clip = Clip("c", 1.0f);
    clip->AddEvent(0.1f, "first");
    clip->AddEvent(0.11f, "second");
    Animation* anim = Animated(go, clip);
    anim->Play();
    runtime.RunFrames(8);
    ASSERT_EQ(log->calls.size(), 1u);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationFixture, WrapModesAtTheEnd) {
    struct Case {
        WrapMode clipMode;
        WrapMode animationMode;
        bool playingAfter;
        float valueAfter;  // at 1.25 s of a 1 s clip keyed 0 -> 1
    };
    // Ten frames make 1.25 s. A looping clip has wrapped to 0.25 and a finished one holds its end
    // value of 1. Once and ClampForever give the same pose and differ in whether the animation
    // still counts as playing.
    const Case cases[] = {
        {WrapMode::Once, WrapMode::Default, false, 1.0f},
        {WrapMode::Default, WrapMode::Default, false, 1.0f},  // Default everywhere plays once
        {WrapMode::Loop, WrapMode::Default, true, 0.25f},
        {WrapMode::Default, WrapMode::Loop, true, 0.25f},     // the Animation's mode fills in
        {WrapMode::ClampForever, WrapMode::Default, true, 1.0f},
    };
    for (const Case& c : cases) {
        // Objects of earlier cases stay in the runtime, and the looping ones keep moving, so each
        // case works on an object of its own.
        GameObject* go = GameObject::Create("go");
        auto clip = Clip("c", 1.0f, c.clipMode);
        clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
        Animation* anim = Animated(go, clip);
        anim->wrapMode = c.animationMode;
        anim->Play();
        runtime.RunFrames(10);
        EXPECT_EQ(anim->isPlaying(), c.playingAfter) << static_cast<int>(c.clipMode);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, c.valueAfter) << static_cast<int>(c.clipMode);
    }
}

TEST_F(AnimationFixture, PlayStopAndSpeed) {
    GameObject* go = GameObject::Create("go");
    auto fade = Clip("fade", 1.0f);
    fade->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    auto other = Clip("other", 1.0f);
    // The curve is constant at 5, so y shows as soon as Play has applied the first pose, without a
    // frame being run.
    other->SetCurve("", "Transform", "localPosition.y", AnimationCurve::Linear(0, 5, 1, 5));
    Animation* anim = Animated(go, fade);
    anim->AddClip(other);

    // A name that was never added is reported through the return value, and nothing starts.
    EXPECT_FALSE(anim->Play("missing"));
    EXPECT_TRUE(anim->Play("fade"));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);  // pose at time 0 at once
    runtime.RunFrames(3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.375f);
    // A rewind would put x back to 0 and the next frame would give 0.125; carrying on from 0.375
    // gives 0.5.
    anim->Play("fade");  // already playing: no rewind
    runtime.Frame();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.5f);

    // The speed belongs to this clip's state and applies from the next frame on: 0.5 + 2 × 0.125 =
    // 0.75.
    anim->GetState("fade")->speed = 2.0f;
    runtime.Frame();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.75f);

    anim->Play("other");  // stops fade, which keeps its last pose
    EXPECT_TRUE(anim->IsPlaying("other"));
    EXPECT_FALSE(anim->IsPlaying("fade"));
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 5.0f);
    // Stopping freezes the pose and does not restore the values from before. Fade left x at 0.75,
    // and it is still there after another frame.
    anim->Stop();
    runtime.Frame();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.75f);
}

namespace {
// Plays the object's animation from its own Update in a chosen frame.
class Starter : public Behaviour {
public:
    Animation* animation = nullptr;
    int frame = 0;
    void Update() override {
        // The exact match makes this call Play in a single frame, so the clip is not started again
        // later.
        if (Time::frameCount() == frame) animation->Play();
    }
};
}  // namespace

TEST_F(AnimationFixture, TheFrameAClipIsPlayedInDoesNotAdvanceIt) {
    GameObject* go = GameObject::Create("go");
    // Being added first, it calls Play in frame 2 before the Animation has its own update in that
    // same frame. If that update already advanced the clip, x would be 0.125 after frame 2 instead
    // of 0, and the first pose would never be seen.
    auto* starter = go->AddComponent<Starter>();  // updates before the Animation below
    auto clip = Clip("c", 1.0f);
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    starter->animation = Animated(go, clip);
    starter->frame = 2;
    runtime.RunFrames(2);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
    runtime.Frame();
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.125f);
}

// Adds the component directly, since the fixture's helper switches automatic playing off. The
// object is inactive at first so that the clip can be set before the component is enabled.
// Activating the object then starts the clip at once, without waiting for a frame.
TEST_F(AnimationFixture, PlayAutomaticallyStartsTheDefaultClipWhenEnabled) {
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    auto* anim = go->AddComponent<Animation>();
    auto clip = Clip("intro", 1.0f);
    anim->SetClip(clip);
    EXPECT_FALSE(anim->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("intro"));
}

// Both objects share one clip, so the playing time has to be kept by each Animation and not in the
// clip. With the time scale at 0 the scaled one gets steps of 0 and stays at its first pose, while
// the unscaled one still gets 3 × 0.125 = 0.375 s.
TEST_F(AnimationFixture, UnscaledTimeKeepsMenusAnimatingWhilePaused) {
    GameObject* a = GameObject::Create("scaled");
    GameObject* b = GameObject::Create("unscaled");
    auto clip = Clip("c", 1.0f);
    clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    Animated(a, clip)->Play();
    Animation* menu = Animated(b, clip);
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    menu->Play();
    Time::SetTimeScale(0.0f);
    runtime.RunFrames(3);
    Time::SetTimeScale(1.0f);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 0.375f);
}
