// The tricks' templates: the shapes the components need, and the real clips ending the
// panels, the banner and the drift counter.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/tricks/ClockText.h"
#include "content/tricks/DriftCounter.h"
#include "content/tricks/LandingParticle.h"
#include "content/tricks/OutstandingBanner.h"
#include "content/tricks/StuntTextPanel.h"
#include "content/tricks/TrickObjects.h"
#include "engine/animation/Animation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/DriftMessageSimple.h"
#include "game/tricks/AirTime.h"
#include "game/tricks/DriftTimeText.h"
#include "game/tricks/DriftTimeTextViewer.h"
#include "game/tricks/HeightWatcher.h"
#include "game/tricks/InfoText.h"
#include "game/tricks/OutstandingMainText.h"
#include "game/tricks/OutstandingTextViewer.h"
#include "game/tricks/StuntText.h"
#include "game/tricks/TextDisplayer.h"
#include "game/tricks/TimeText.h"
#include "game/tricks/TrickAroundLoopRoll.h"

namespace {

using namespace content::tricks;
using namespace Tarnwick::Messages;

// Checks the trick templates and builders against the components that use them, first by shape and
// then by playing them. Each test gets its own runtime, data folder and GameManager, already in
// the Running state. Tests publish messages through the manager, advance time with Run, and look
// at what the canvas shows or has removed. Durations come from the content's own constants plus a
// few frames of margin, so a retimed clip does not need new numbers here. The manager is a plain
// pointer to a component living in the runtime and must not be used after TearDown resets it.
class TrickContentTest : public ::testing::Test {
protected:
    // Exact in binary, so counted tenths of a second come out whole.
    static constexpr float Step = 1.0f / 32.0f;

    void SetUp() override {
        // Process id and test name keep tests running side by side out of each other's folder.
        _dataDir = std::filesystem::temp_directory_path() /
                   ("stuntcar-content-tricks-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dataDir);
        // Set before the runtime and manager exist, so that whatever they load or save goes to
        // this test's folder.
        engine::Application::SetPersistentDataPath(_dataDir.string());
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetFrameStep(Step);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->SetGameState(GameManager::GameStates::Running);
    }
    void TearDown() override {
        // The runtime goes first, so nothing living in it can still use the folder while it is
        // being deleted.
        runtime.reset();
        std::error_code ignored;
        // The error_code overload reports failure instead of throwing, so a leftover folder does
        // not fail the test.
        std::filesystem::remove_all(_dataDir, ignored);
    }
    void Say(const std::string& text, DisplayTextMessageType type) {
        DisplayTextMessageContent content;
        content.message = text;
        content.type = type;
        manager->Messenger().Publish(DisplayTextMessage(manager, content));
    }
    // Rounds to the nearest whole frame: 0.1 s is 3.2 steps and runs 3 frames, 0.5 s plus one Step
    // runs exactly 17.
    void Run(float seconds) { runtime->RunFrames(static_cast<int>(seconds / Step + 0.5f)); }
    // Last in list order, or null for a clip without events. The pointer reaches into the clip's
    // own list, so it is valid only as long as that list is unchanged.
    static const engine::AnimationEvent* LastEvent(const engine::AnimationClip& clip) {
        return clip.events().empty() ? nullptr : &clip.events().back();
    }

    std::unique_ptr<engine::Runtime> runtime;
    GameManager* manager = nullptr;

private:
    std::filesystem::path _dataDir;
};

TEST_F(TrickContentTest, StuntPanelHasTheShapeTheDisplayNeeds) {
    // An ASSERT inside the lambda leaves only the lambda, not the test around it.
    engine::InspectTemplate(StuntTextPanelTemplate(), [](engine::GameObject& root) {
        EXPECT_NE(root.GetComponent<InfoText>(), nullptr);
        // The word is looked up by path, so renaming either object in the template breaks this
        // lookup.
        engine::Transform* word = root.transform()->Find(std::string(InfoText::PanelName) + "/" + InfoText::TextName);
        ASSERT_NE(word, nullptr);
        auto* text = word->gameObject()->GetComponent<engine::ui::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->fontSize, 96.0f);  // a call-out, readable on a phone
        EXPECT_GT(text->outlineWidth, 0.0f);
        EXPECT_TRUE(text->shadow);
        EXPECT_NE(word->gameObject()->GetComponent<StuntText>(), nullptr);
        auto* animation = word->gameObject()->GetComponent<engine::Animation>();
        ASSERT_NE(animation, nullptr);
        EXPECT_FALSE(animation->playAutomatically);
        const engine::AnimationClip* clip = animation->GetClip(InfoText::ClipName);
        ASSERT_NE(clip, nullptr);
        const engine::AnimationEvent* end = LastEvent(*clip);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->functionName, StuntText::FinishedEventName);
        // The finishing event must sit at the very end: earlier, it would announce the end while
        // the word is still moving.
        EXPECT_FLOAT_EQ(end->time, clip->length());
    });
}

TEST_F(TrickContentTest, RealPanelsAndBannerPlayAndTakeThemselvesDown) {
    engine::GameObject* canvas = BuildStuntTextCanvas();
    runtime->Frame();
    auto* displayer = canvas->GetComponent<TextDisplayer>();
    auto* viewer = canvas->GetComponent<Tarnwick::UI::Tricks::OutstandingTextViewer>();
    ASSERT_NE(displayer, nullptr);
    ASSERT_NE(viewer, nullptr);

    Say("looping", DisplayTextMessageType::DisplayTextMessageRight);
    Say("sweet", DisplayTextMessageType::DisplayTextMessage);
    // Checked with no frame in between, so the banner must be created while the message is being
    // published.
    ASSERT_NE(viewer->banner(), nullptr);
    auto* wording = viewer->banner()->GetComponent<engine::ui::Text>();
    ASSERT_NE(wording, nullptr);
    EXPECT_EQ(wording->text(), kOutstandingWording);
    EXPECT_NE(viewer->banner()->GetComponent<Tarnwick::UI::OutstandingMainText>(), nullptr);

    runtime->Frame();
    EXPECT_FALSE(displayer->isFree());  // "looping" is playing
    EXPECT_EQ(displayer->queuedCount(), 1u);
    // Three frames of margin carry the run past the first panel's end and into the second.
    Run(kStuntTextSeconds + 3 * Step);
    EXPECT_EQ(displayer->queuedCount(), 0u);  // "sweet" followed
    // Together with the frames already run this makes kOutstandingSeconds plus four steps since
    // the banner appeared. It relies on the banner lasting at least as long as a panel.
    Run(kOutstandingSeconds - kStuntTextSeconds);
    EXPECT_EQ(viewer->banner(), nullptr);  // its clip has ended
    Run(kStuntTextSeconds);
    EXPECT_TRUE(displayer->isFree());
}

TEST_F(TrickContentTest, DriftCounterRemovesItsWholeTreeWhenItsClipEnds) {
    // A car sliding for real (50 km/h, 30 degrees off its axis), so the counter counts.
    engine::PhysicsWorld::Install(*runtime);
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->SetTag(Tarnwick::Common::TAG_PLAYER);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    // The direction has length 1 and leans 30 degrees from +Z, the axis of the unrotated car; 50 /
    // 3.6 is 13.9 m/s. With gravity off the car needs no ground to keep sliding.
    body->SetVelocity(glm::vec3(0.5f, 0.0f, 0.866f) * (50.0f / 3.6f));
    engine::GameObject* canvas = BuildStuntTextCanvas();
    runtime->Frame();
    auto* viewer = canvas->GetComponent<Tarnwick::UI::Tricks::DriftTimeTextViewer>();
    manager->Messenger().Publish(DriftMessageSimple(manager, Tarnwick::Common::Drift::Start));
    // A Ref turns false once its object is destroyed, which the last check needs; a raw pointer
    // would dangle.
    engine::Ref<engine::GameObject> counter(viewer->counter());
    ASSERT_TRUE(counter);
    auto* text = counter->GetComponentInChildren<Tarnwick::UI::Tricks::DriftTimeText>(true);
    ASSERT_NE(text, nullptr);
    // The text sits two levels below the root, so removing only the text or its parent would leave
    // the root behind.
    EXPECT_EQ(text->transform()->parent()->parent(), counter->transform());
    Run(1.0f);
    EXPECT_EQ(text->GetComponent<engine::ui::Text>()->text(), "Sliding 8");

    manager->Messenger().Publish(DriftMessageSimple(manager, Tarnwick::Common::Drift::End));
    // 17 frames after the end message the score is booked, still at the 8 last shown: the wait
    // adds nothing to it.
    Run(0.5f + Step);
    EXPECT_EQ(manager->SessionStats.DriftScore, 8);
    EXPECT_TRUE(counter);  // playing its removal
    Run(kDriftRemoveSeconds + 2 * Step);
    EXPECT_FALSE(counter);
}

TEST_F(TrickContentTest, LandingEffectBurstsAndGoes) {
    engine::GameObject* tricks = BuildTrickDetectors();
    auto* watcher = tricks->GetComponent<Tarnwick::UI::HeightWatcher>();
    ASSERT_NE(watcher, nullptr);
    // glm's quaternion constructor takes w first, so this is no rotation and the upward throw
    // checked below comes from the template itself.
    engine::Ref<engine::GameObject> effect(engine::Instantiate(watcher->LandingParticle, glm::vec3(2.0f, 0.0f, 1.0f),
                                                               glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(effect);
    auto* dust = effect->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(dust->main().loop);
    Run(0.1f);
    EXPECT_GT(dust->particleCount(), 0);
    // Thrown upward and outward from the landing point.
    EXPECT_GT(glm::dot(dust->transform()->forward(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.99f);
    // Comes on top of the 3 frames already run, which serve as the margin past the effect's
    // lifetime.
    Run(kLandingParticleSeconds);
    EXPECT_FALSE(effect);
}

TEST_F(TrickContentTest, DetectorsAndClockAreAssembled) {
    engine::GameObject* tricks = BuildTrickDetectors();
    EXPECT_NE(tricks->GetComponent<AirTime>(), nullptr);
    EXPECT_NE(tricks->GetComponent<TrickAroundLoopRoll>(), nullptr);
    // Counted through the base class, so adding or removing a detector of that type means changing
    // this number.
    EXPECT_EQ(tricks->GetComponents<TrickTextBase>().size(), 9u);
    engine::InspectTemplate(ClockTextTemplate(), [](engine::GameObject& clock) {
        EXPECT_NE(clock.GetComponent<TimeText>(), nullptr);
        ASSERT_NE(clock.GetComponent<engine::ui::Text>(), nullptr);
        EXPECT_EQ(clock.GetComponent<engine::ui::Text>()->text(), "00:00");
    });
}

}  // namespace
