// The HUD's components and the end screen's texts.

#include "UITestFixture.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/messages/BodyPartKillMessage.h"
#include "game/core/messages/CameraMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SpeedMessage.h"
#include "game/ui/BoostSlider.h"
#include "game/ui/ButtonFader.h"
#include "game/ui/GameEndTimeText.h"
#include "game/ui/GameUIAudioPlayer.h"
#include "game/ui/GameUIVisible.h"
#include "game/ui/Speedometer.h"
#include "game/ui/VersionText.h"
#include "game/vehicle/VehicleBody.h"
#include "game/vehicle/VehicleController.h"

namespace {

using namespace Tarnwick::Messages;
using Tarnwick::Common;

TEST(GameEndTimeText, ShowsMinutesAndSecondsOfThePlayingTime) {
    // Fractions are cut off, not rounded: 59.99 stays at 59 s. Whole hours are dropped: 3723 s is
    // 62 min 3 s, and 62 modulo 60 gives "02:03". Negative time is shown as zero.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {59.99f, "00:59"}, {75.4f, "01:15"}, {3723.0f, "02:03"}, {-1.0f, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(GameEndTimeText::Format(seconds), text) << seconds;
}

class BoostSliderTest : public UITest {
protected:
    // The body is a child object of the car, and the slider sits on the same object as the
    // BoostSlider that drives it. The objects are complete before the first frame, in which the
    // components start.
    BoostSliderTest() {
        car = engine::GameObject::Create("Car");
        car->SetTag(Common::TAG_PLAYER);
        controller = car->AddComponent<Tarnwick::Vehicle::VehicleController>();
        // The bar takes its range from this time, which is why the tests expect a maximum of 3.
        controller->SetBoostSpeedTime(3.0f);
        engine::GameObject* bodyObject = engine::GameObject::Create("Body");
        bodyObject->transform()->SetParent(car->transform(), false);
        body = bodyObject->AddComponent<VehicleBody>();
        engine::GameObject* bar = engine::GameObject::Create("BoostBar");
        slider = bar->AddComponent<engine::ui::Slider>();
        boost = bar->AddComponent<BoostSlider>();
        runtime.Frame();  // everything starts and subscribes
        manager->SetGameState(States::Running);
        // Keeps BoostEnd only; the pick-ups that PickUp sends travel as the same message type and
        // are ignored here.
        _token = manager->Messenger().Subscribe<PowerUpMessage>([this](const PowerUpMessage& m) {
            if (m.Content().Type == Common::PowerUpType::BoostEnd) boostEnds.push_back(engine::Time::time());
        });
    }
    // The handler captures this fixture, so it is disposed before the vector it writes to is
    // destroyed.
    ~BoostSliderTest() override { _token->Dispose(); }

    // Stands in for driving over an item. The tests look at the bar straight after the call,
    // without a frame in between, so the bar has to react while the message is being delivered.
    void PickUp(Common::PowerUpType type) {
        manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(type)));
    }

    engine::GameObject* car = nullptr;
    Tarnwick::Vehicle::VehicleController* controller = nullptr;
    VehicleBody* body = nullptr;
    engine::ui::Slider* slider = nullptr;
    BoostSlider* boost = nullptr;
    std::vector<float> boostEnds;  // game time of each BoostEnd

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _token;
};

TEST_F(BoostSliderTest, RunsDownOverTheBoostTimeAndEndsTheBoostOnce) {
    const float start = engine::Time::time();
    PickUp(Common::PowerUpType::Boost);
    EXPECT_TRUE(boost->sliderEnabled);
    EXPECT_EQ(slider->maxValue(), 3.0f);
    EXPECT_EQ(slider->value(), 3.0f);
    // 200 frames are 6.25 s, more than twice the boost time, so a second BoostEnd would have had
    // time to appear.
    runtime.RunFrames(200);
    // The bar loses 1/32 s per frame: after 92 frames 3 - 2.875 = 0.125 s are left, after 93
    // frames 3 - 2.90625 = 0.09375 s, the first value under the limit.
    ASSERT_EQ(boostEnds.size(), 1u);
    // The first frame with 0.1 s or less left: 93 frames of 1/32 s.
    EXPECT_NEAR(boostEnds[0] - start, 93 * kFrame, 1e-4f);
    EXPECT_FALSE(boost->sliderEnabled);
}

TEST_F(BoostSliderTest, ASecondPickUpRefillsWithoutEndingTheBoost) {
    PickUp(Common::PowerUpType::Boost);
    runtime.RunFrames(64);  // 2 s
    PickUp(Common::PowerUpType::Boost);
    EXPECT_EQ(slider->value(), 3.0f);
    // Now 4 s have passed since the first pick-up, longer than a single boost, but only 2 s since
    // the refill, so no end may have been published.
    runtime.RunFrames(64);
    EXPECT_TRUE(boostEnds.empty());
    // Brings the count since the refill to 104 frames, past the 93 that a full bar takes. One end
    // in total shows that the first boost did not leave an end of its own behind.
    runtime.RunFrames(40);
    EXPECT_EQ(boostEnds.size(), 1u);
}

TEST_F(BoostSliderTest, ARepairStopsTheBarOnlyOnADamagedCar) {
    PickUp(Common::PowerUpType::Boost);
    PickUp(Common::PowerUpType::PartFix);
    EXPECT_TRUE(boost->sliderEnabled) << "an undamaged car keeps its boost";
    EXPECT_TRUE(boostEnds.empty());
    // An entry in this list is what makes the car count as damaged; the same PartFix message that
    // was ignored before now stops the bar and ends the boost at once.
    body->removedBodyParts.push_back("Door");
    PickUp(Common::PowerUpType::PartFix);
    EXPECT_FALSE(boost->sliderEnabled);
    EXPECT_EQ(boostEnds.size(), 1u);
}

TEST_F(BoostSliderTest, TheCarsDeathEndsARunningBoostAndHidesTheBar) {
    manager->Messenger().Publish(BodyPartKillMessage(manager, Common::BodyPartKillType::PlayerDead));
    EXPECT_TRUE(boostEnds.empty()) << "an idle bar publishes nothing";
    runtime.RunFrames(8);  // 0.25 s
    EXPECT_FALSE(slider->enabled());
    PickUp(Common::PowerUpType::Boost);
    EXPECT_FALSE(boost->sliderEnabled) << "after the death the bar no longer listens";
}

TEST_F(UITest, TheSpeedometerShowsTheLastSpeedOfTheRun) {
    engine::GameObject* object = engine::GameObject::Create("Speed");
    auto* text = object->AddComponent<engine::ui::Text>();
    object->AddComponent<Speedometer>();
    runtime.Frame();
    manager->SetGameState(States::Running);
    manager->Messenger().Publish(SpeedMessage(manager, 87));
    // The text is read only after a frame has followed the message.
    runtime.Frame();
    EXPECT_EQ(text->text(), "87");
    manager->SetGameState(States::Dead);
    // The run is over, so the slow speed of the wreck must not replace the 87 of the last message
    // that arrived while running.
    manager->Messenger().Publish(SpeedMessage(manager, 3));
    runtime.Frame();
    EXPECT_EQ(text->text(), "87");
}

TEST_F(UITest, TheScoreBlockEntersAtTheStartAndLeavesAtTheWreck) {
    engine::GameObject* block = engine::GameObject::Create("Score");
    auto* animation = block->AddComponent<engine::Animation>();
    // With automatic play off, a clip can only be playing because a message started it.
    animation->playAutomatically = false;
    for (const char* name : {GameUIVisible::EnterClipName, GameUIVisible::ExitClipName}) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        // No frame runs between the messages below, so a clip of one second cannot run out by
        // itself and a change of clip must come from a message.
        clip->SetLength(1.0f);
        animation->AddClip(clip);
    }
    block->AddComponent<GameUIVisible>();
    runtime.Frame();
    manager->Messenger().Publish(GamestartMessage(manager, 0));
    EXPECT_TRUE(animation->IsPlaying(GameUIVisible::EnterClipName));
    // Both cues arrive as CameraMessage and differ only in their content: the audio content leaves
    // the block where it is, while "PlayerCar" sends it out.
    manager->Messenger().Publish(CameraMessage(manager, Common::CAMERA_AUDIO));
    EXPECT_TRUE(animation->IsPlaying(GameUIVisible::EnterClipName)) << "the sound cue is not the wreck";
    manager->Messenger().Publish(CameraMessage(manager, "PlayerCar"));
    EXPECT_TRUE(animation->IsPlaying(GameUIVisible::ExitClipName));
}

TEST_F(UITest, TheFadedButtonStartsEachFadeAtFullStrength) {
    engine::GameObject* object = engine::GameObject::Create("Pause");
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    auto clip = std::make_shared<engine::AnimationClip>("Fade");
    // Alpha falls in a straight line from 1 at 0 s to 0.25 at 1 s.
    clip->SetCurve("", "Image", "color.a", engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.25f));
    animation->SetClip(clip);
    object->AddComponent<ButtonFader>();
    runtime.Frame();
    manager->Messenger().Publish(GamestartMessage(manager, 0));
    // 40 frames are 1.25 s, past the end of the clip, and the button keeps the faded value.
    runtime.RunFrames(40);
    EXPECT_NEAR(image->color().a, 0.25f, 1e-3f);
    manager->Messenger().Publish(ButtonEventMessage(manager, Button::PauseClose));
    // Full strength is back before a frame has passed, so the new fade does not start from the
    // 0.25 that the last one left.
    EXPECT_EQ(image->color().a, 1.0f);
    runtime.RunFrames(16);
    // After 16 frames, 0.5 s, the curve stands at 1 - 0.75 * 0.5 = 0.625. The limit of 0.8 leaves
    // room for a frame more or less and still proves that a second fade is running.
    EXPECT_LT(image->color().a, 0.8f);
}

TEST_F(UITest, TheVersionStaysHiddenUntilTheManagerShowsIt) {
    engine::GameObject* object = engine::GameObject::Create(Tarnwick::UI::VersionText::ObjectName);
    auto* text = object->AddComponent<engine::ui::Text>();
    object->AddComponent<Tarnwick::UI::VersionText>();
    runtime.Frame();
    EXPECT_FALSE(text->enabled());
    // The string is filled in while the text is still hidden, as "v", the version, a hyphen and
    // the version code.
    EXPECT_EQ(text->text(), std::string("v").append(engine::Application::version()).append("-").append(
                                std::to_string(Tarnwick::UI::VersionText::GetVersionCode())));
    // The switch takes effect at once, without a frame.
    manager->ShowVersion(true);
    EXPECT_TRUE(text->enabled());
    manager->ShowVersion(false);
    EXPECT_FALSE(text->enabled());
}

TEST_F(UITest, OneSoundPlayerPlaysOnlyTheLastRequestOfAFrame) {
    engine::GameObject* object = engine::GameObject::Create("Player");
    auto* source = object->AddComponent<engine::AudioSource>();
    object->AddComponent<GameUIAudioPlayer>();
    runtime.Frame();
    AudioManager::PlayAudioClip(manager, beep.get());
    // No frame passes between the two requests, so the second has to replace the first on the
    // single source instead of waiting for it.
    AudioManager::PlayAudioClip(manager, go.get());
    EXPECT_EQ(source->clip(), go.get());
    EXPECT_TRUE(source->isPlaying());
    AudioManager::PlayAudioClip(manager, nullptr);
    EXPECT_EQ(source->clip(), go.get()) << "a missing clip requests nothing";
}

}  // namespace
