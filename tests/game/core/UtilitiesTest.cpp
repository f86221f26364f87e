/*
 * Covers the small helpers that game code shares: list reordering and random picks, vector and
 * angle arithmetic, transform records, the MonoBase defaults, delayed calls and the localization
 * log level. The list and angle tests are plain calls with worked values, while the others need an
 * engine::Runtime that is alive before their game objects are created. Random and Localization
 * keep process-wide state, so the tests that use them seed or reset it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Localization.h"
#include "game/core/DelayUtils.h"
#include "game/core/Helpers.h"
#include "game/core/ListExtensions.h"
#include "game/core/LogLevelManager.h"
#include "game/core/MonoBase.h"
#include "game/core/TransformCopy.h"
#include "game/core/TransformSerializationExtension.h"
#include "game/core/Vector3Extensions.h"

using Tarnwick::Extensions::ListExtensions;
using Tarnwick::Extensions::Vector3Extensions;
using Tarnwick::Utils::Helpers;

// ---- lists

TEST(ListExtensions, MoveItemAtIndexToFrontMovesOnlyTheElementsBeforeIt) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    // Index 2 holds "c": "a" and "b" each move back one place, and "d" behind it stays where it
    // is.
    ListExtensions::MoveItemAtIndexToFront(list, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "a", "b", "d"}));
    ListExtensions::MoveItemAtIndexToFront(list, 0);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "a", "b", "d"}));
    // The size itself is already out of range, and so is a negative index. Both throw before
    // anything has moved, so the list keeps its four elements.
    EXPECT_THROW(ListExtensions::MoveItemAtIndexToFront(list, 4), std::out_of_range);
    EXPECT_THROW(ListExtensions::MoveItemAtIndexToFront(list, -1), std::out_of_range);
    EXPECT_EQ(list.size(), 4u);
}

TEST(ListExtensions, ShiftItemsRightRotatesByOne) {
    std::vector<char> three{'a', 'b', 'c'};
    ListExtensions::ShiftItemsRight(three);
    EXPECT_EQ(three, (std::vector<char>{'c', 'a', 'b'}));
    ListExtensions::ShiftItemsRight(three);
    ListExtensions::ShiftItemsRight(three);
    EXPECT_EQ(three, (std::vector<char>{'a', 'b', 'c'}));  // a full turn

    // With one element or none there is nothing to rotate, and the call must not reach for a last
    // element that is not there.
    std::vector<char> one{'a'};
    ListExtensions::ShiftItemsRight(one);
    EXPECT_EQ(one, std::vector<char>{'a'});
    std::vector<char> none;
    ListExtensions::ShiftItemsRight(none);
    EXPECT_TRUE(none.empty());
}

TEST(ListExtensions, RandomElementReachesEveryIndexAndRepeatsWithTheSeed) {
    const std::vector<int> list{10, 20, 30, 40};
    std::map<int, int> seen;
    std::vector<int> first, second;
    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) first.push_back(ListExtensions::RandomElement(list));
    // Seeding again with the same number replays the sequence, so the two runs must agree draw by
    // draw.
    engine::Random::InitState(7);
    for (int i = 0; i < 400; ++i) second.push_back(ListExtensions::RandomElement(list));
    EXPECT_EQ(first, second);
    for (int value : first) ++seen[value];
    ASSERT_EQ(seen.size(), 4u);  // nothing outside the list, every element drawn
    // Over four elements 400 draws average 100 each, so a floor of 50 leaves room for chance, and
    // the fixed seed gives the same counts on each run.
    for (const auto& [value, count] : seen) EXPECT_GT(count, 50) << value;

    std::vector<int> single{5};
    ListExtensions::RandomElement(single) = 6;  // a reference into the list
    EXPECT_EQ(single[0], 6);
    EXPECT_THROW(ListExtensions::RandomElement(std::vector<int>{}), std::out_of_range);
}

// ---- vectors and angles

TEST(Vector3Extensions, CompareXZIgnoresHeightOnly) {
    EXPECT_TRUE(Vector3Extensions::CompareXZ({1, 5, 2}, {1, -3, 2}));
    // The comparison is exact and has no tolerance, so a difference of 0.0001 in z already counts.
    EXPECT_FALSE(Vector3Extensions::CompareXZ({1, 5, 2}, {1, 5, 2.0001f}));
    EXPECT_FALSE(Vector3Extensions::CompareXZ({1, 5, 2}, {-1, 5, 2}));
    // Dec takes the second vector from the first: 1 - 0.5, 2 - 4 and 3 - (-1).
    EXPECT_EQ(Vector3Extensions::Dec({1, 2, 3}, {0.5f, 4, -1}), glm::vec3(0.5f, -2, 4));
    EXPECT_EQ(Vector3Extensions::Add({1, 2, 3}, {0.5f, 4, -1}), glm::vec3(1.5f, 6, 2));
}

TEST(Helpers, NormalizeAngleBringsAnglesIntoZeroTo360) {
    // Both ends of the range can come out: whole positive turns give 360, while zero and whole
    // negative turns give 0. Otherwise full turns are removed or added, so 725 loses two and
    // becomes 5, and -720.5 gains three and becomes 359.5.
    const struct {
        float in, out;
    } cases[] = {{360, 360}, {-30, 330}, {725, 5}, {0, 0}, {-360, 0}, {-720.5f, 359.5f}, {1e6f, 280}, {-1e6f, 80},
                 {36000, 360}, {-36000, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Helpers::NormalizeAngle(c.in), c.out) << c.in;
    // An angle that is not finite comes back not finite, so callers cannot count on a result from
    // 0 to 360 in that case.
    EXPECT_TRUE(std::isnan(Helpers::NormalizeAngle(NAN)));
    EXPECT_TRUE(std::isinf(Helpers::NormalizeAngle(INFINITY)));
}

TEST(Helpers, ClampAngleWorksOnSignedAngles) {
    // The angle and both limits are first taken as signed angles, so 340 within 330..30 becomes
    // -20 within -30..30 and is kept. In the last case 270 turns into -90, which puts the maximum
    // below the minimum of 0, and the maximum wins.
    const struct {
        float angle, min, max, out;
    } cases[] = {
        {350, -10, 10, -10}, {5, -10, 10, 5},   {190, 0, 90, 0},    {20, -10, 10, 10},
        {340, 330, 30, -20}, {-400, -45, 45, -40}, {100, -90, 90, 90}, {180, 0, 270, -90},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Helpers::ClampAngle(c.angle, c.min, c.max), c.out)
            << c.angle << " in " << c.min << ".." << c.max;
    }
}

// ---- transforms

namespace {

class Transforms : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

}  // namespace

TEST_F(Transforms, ANewRecordIsAllZeros) {
    const TransformCopy copy;
    EXPECT_EQ(copy.position, glm::vec3(0));
    EXPECT_EQ(copy.localScale, glm::vec3(0));
    EXPECT_EQ(copy.rotation.x, 0.0f);
    EXPECT_EQ(copy.rotation.y, 0.0f);
    EXPECT_EQ(copy.rotation.z, 0.0f);
    EXPECT_EQ(copy.rotation.w, 0.0f);  // not the identity
}

TEST_F(Transforms, CreateTakesTheWorldPoseAndSaveWorldAddsTheLocalScale) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    engine::GameObject* child = engine::GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 2});
    child->transform()->SetLocalScale({2, 3, 4});

    const auto created = TransformCopy::Create(*child->transform());
    EXPECT_NEAR(glm::distance(created->position, child->transform()->position()), 0.0f, 1e-5f);
    // The child's local (0, 0, 2) becomes (2, 0, 0) in the world, and the parent's x of 10 is
    // added to it.
    EXPECT_NEAR(created->position.x, 12.0f, 1e-5f);  // the parent's turn carries +Z onto +X
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared with 1 and not the components.
    EXPECT_NEAR(std::abs(glm::dot(created->rotation, child->transform()->rotation())), 1.0f, 1e-5f);
    // Create leaves the scale at zero, so its record must not be used to restore one; SaveWorld
    // fills it in.
    EXPECT_EQ(created->localScale, glm::vec3(0));

    const auto saved = TransformSerializationExtension::SaveWorld(*child->transform());
    EXPECT_EQ(saved->position, created->position);
    EXPECT_EQ(saved->localScale, glm::vec3(2, 3, 4));
    EXPECT_NE(saved, created);  // a new record each time
}

// ---- removable components

namespace {

// Adds nothing of its own, so what the test sees is the behaviour of MonoBase.
class Panel : public MonoBase {};

}  // namespace

TEST_F(Transforms, MonoBaseDoesNothingByDefault) {
    auto* panel = engine::GameObject::Create("panel")->AddComponent<Panel>();
    EXPECT_FALSE(panel->IsRunning());
    panel->SetIsRunning(true);
    EXPECT_TRUE(panel->IsRunning());
    EXPECT_FALSE(panel->canvas);
    panel->OnRemove();
    panel->OnRemove(true);
    // Neither form of Remove starts anything: the handle is not valid, and the panel is still
    // alive three frames later. A subclass has to do its own removal.
    EXPECT_FALSE(panel->Remove().valid());
    EXPECT_FALSE(panel->Remove(0.5f).valid());
    runtime.RunFrames(3);
    EXPECT_FALSE(panel->IsDestroyed());
}

// ---- delayed calls

namespace {

class Host : public engine::Behaviour {};

class Delays : public ::testing::Test {
protected:
    // Each frame moves the manual clock by 0.05 s, so the tests count frames and never wait for
    // real time. The runtime must stay declared before host, which is created in it.
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.05f}};
    Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int calls = 0;
};

}  // namespace

TEST_F(Delays, ExecuteAfterTimeCallsOnceAfterGameTime) {
    host->StartCoroutine(Tarnwick::DelayUtils::ExecuteAfterTime(0.2f, [this] { ++calls; }));
    runtime.RunFrames(3);  // 0.15 s
    EXPECT_EQ(calls, 0);
    // The fourth frame lands on 0.2 s, where rounding may decide either way, so the count is
    // checked only at 0.15 s and 0.25 s.
    runtime.RunFrames(2);  // 0.25 s
    EXPECT_EQ(calls, 1);
    runtime.RunFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Delays, ExecuteAfterTimeWaitsWhileTimeStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    host->StartCoroutine(Tarnwick::DelayUtils::ExecuteAfterTime(0.2f, [this] { ++calls; }));
    runtime.RunFrames(100);  // five seconds of real time
    EXPECT_EQ(calls, 0);
    engine::Time::SetTimeScale(1.0f);
    // The frames at scale zero counted for nothing, so the full 0.2 s still has to pass: three
    // frames are too few and five are enough.
    runtime.RunFrames(3);
    EXPECT_EQ(calls, 0);
    runtime.RunFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(Delays, ExecuteAfterTimeEndsWithItsComponent) {
    host->StartCoroutine(Tarnwick::DelayUtils::ExecuteAfterTime(0.2f, [this] { ++calls; }));
    // The object goes before the first frame has run. Ten frames make 0.5 s, well past the delay,
    // so a call that outlived its component would show.
    engine::Destroy(host->gameObject());
    runtime.RunFrames(10);
    EXPECT_EQ(calls, 0);

    // An empty task is allowed.
    Host* other = engine::GameObject::Create("other")->AddComponent<Host>();
    // There is nothing to count here; getting through the two frames, in which the zero delay runs
    // out, is the whole check.
    other->StartCoroutine(Tarnwick::DelayUtils::ExecuteAfterTime(0.0f, {}));
    runtime.RunFrames(2);
}

// ---- localization log level

TEST(LogLevelManager, SetsEveryLocalizationLoggerWhenCreatedAndWhenEdited) {
    using Level = engine::services::Localization::LogLevel;
    // The Localization instance outlives the test, so it is reset at both ends to keep these
    // filters from reaching other tests.
    engine::services::Localization::ResetForTests();
    engine::Runtime runtime;
    auto& localization = engine::services::Localization::Instance();
    const auto& loggers = engine::services::Localization::ComponentLoggerNames();
    ASSERT_EQ(loggers.size(), 8u);
    // Verbose differs from the Warning expected next, so a logger that the manager missed would
    // show up.
    localization.SetAllLoggerFilters(Level::Verbose);

    // No frame is run before the check, so the filters have to be set while the component is being
    // added.
    auto* manager = engine::GameObject::Create("log levels")->AddComponent<LogLevelManager>();
    for (const std::string& logger : loggers) EXPECT_EQ(localization.LoggerFilter(logger), Level::Warning) << logger;

    manager->localizationFilter = Level::Off;
    manager->OnValidate();
    for (const std::string& logger : loggers) EXPECT_EQ(localization.LoggerFilter(logger), Level::Off) << logger;
    engine::services::Localization::ResetForTests();
}
