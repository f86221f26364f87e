#pragma once
// A game scene for the trick tests: a runtime on the manual clock with frames of an
// exact binary length (so timed sums are exact), a game manager in Running with its data
// folder in a temporary directory, a player car, and recorders for the announced texts
// and the score calls.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/CrashReport.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/DisplayTextMessage.h"
#include "game/core/messages/WheelsOffGroundMessage.h"
#include "game/ui/AudioManager.h"

class TrickTest : public ::testing::Test {
protected:
    using W = Tarnwick::Common::WheelOffGround;
    using ScoreType = Tarnwick::Common::Score::ScoreType;
    using States = GameManager::GameStates;

    // Seconds per frame: exact in binary, and a whole number of physics steps' worth
    // is not needed because nothing here simulates.
    static constexpr float Frame = 0.125f;

    void SetUp() override {
        _dataDir = std::filesystem::temp_directory_path() /
                   ("stuntcar-tricks-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dataDir);
        engine::Application::SetPersistentDataPath(_dataDir.string());
        engine::services::CrashReport::ClearForTests();

        runtime = std::make_unique<engine::Runtime>();
        runtime->SetFrameStep(Frame);

        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        // The score sound tells each AddScore call apart from the points it adds.
        engine::GameObject* audioObject = engine::GameObject::Create("AudioManager");
        _scoreClip = engine::AudioClip::Create("score", std::vector<float>(10, 0.0f), 1, 1000);
        audioObject->AddComponent<AudioManager>()->Score = _scoreClip.get();

        car = engine::GameObject::Create("Car");
        car->SetTag(Tarnwick::Common::TAG_PLAYER);

        _textToken = hub().Subscribe<Tarnwick::Messages::DisplayTextMessage>(
            [this](const Tarnwick::Messages::DisplayTextMessage& m) { texts.push_back(m.Content()); });
        _soundToken = hub().Subscribe<Tarnwick::AudioSourceMessage>([this](const Tarnwick::AudioSourceMessage& m) {
            if (m.Content().audioClip == _scoreClip.get()) ++scoreSounds;
        });
        manager->SetGameState(States::Running);
    }

    void TearDown() override {
        runtime.reset();  // the manager saves its statistics into the data folder
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    GameMessenger::GameMessengerHub& hub() { return manager->Messenger(); }

    template <class TMessage, class TContent>
    void Publish(TContent content) {
        hub().Publish(TMessage(manager, std::move(content)));
    }
    void Wheels(W value, glm::vec3 position = glm::vec3(0.0f)) {
        Publish<Tarnwick::Messages::WheelsOffGroundMessage>(Tarnwick::Messages::WheelsOffGroundMessageBody(value, position));
    }

    void Frames(int count) { runtime->RunFrames(count); }
    // Frames covering `seconds` (a multiple of Frame).
    void Seconds(float seconds) { runtime->RunFrames(static_cast<int>(seconds / Frame + 0.5f)); }

    int Points(ScoreType type) const { return manager->SessionStats.GetScoreForType(type); }
    int Total() const { return manager->SessionStats.Score; }

    // The announced texts, in order.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(t.message);
        return out;
    }

    std::unique_ptr<engine::Runtime> runtime;
    GameManager* manager = nullptr;
    engine::GameObject* car = nullptr;
    std::vector<Tarnwick::Messages::DisplayTextMessageContent> texts;
    int scoreSounds = 0;

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::AudioClip> _scoreClip;
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _textToken, _soundToken;
};
