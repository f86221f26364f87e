/*
 * Builds the scene that the interface tests share and records what passes through the manager's
 * messenger. The constructor resets the static engine services first, then creates the manager and
 * the audio object, and subscribes the recorders last. Messages end up in buttons and sounds,
 * which a test reads directly, empties with Clear or counts with Clicks. Time scale, data path and
 * browser switch outlive a test, so the destructor puts them back. A derived fixture can use the
 * manager in its own constructor and has to dispose the subscriptions it adds.
 */
#pragma once
// A game scene for the interface components: a runtime on the manual clock with frames
// of an exact binary length, a game manager with its data folder in a scratch folder,
// the sound catalogue with a click and two countdown clips, and recorders of the
// button messages and the sound requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/services/WebPage.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/ui/AudioManager.h"
#include "tests/support/TempFolder.h"

class UITest : public ::testing::Test {
protected:
    using States = GameManager::GameStates;
    using Button = Tarnwick::Common::ButtonType;

    static constexpr float kFrame = 1.0f / 32.0f;  // seconds, exact in binary

    UITest() : folder("stuntcar-ui") {
        // Set before the manager is created, so that its settings file is read from and written to
        // the scratch folder.
        engine::Application::SetPersistentDataPath(folder.Path());
        engine::Application::ResetQuitForTests();
        engine::services::Analytics::ResetForTests();
        engine::services::CrashReport::ClearForTests();
        engine::services::WebPage::SetBrowserEnabled(false);
        runtime.SetFrameStep(kFrame);
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The clips are silent; the tests tell them apart by name or by address.
        click = engine::AudioClip::Create("click", std::vector<float>(10, 0.0f), 1, 1000);
        beep = engine::AudioClip::Create("beep", std::vector<float>(10, 0.0f), 1, 1000);
        go = engine::AudioClip::Create("go", std::vector<float>(10, 0.0f), 1, 1000);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->ButtonClips = {click.get()};
        audio->SetCountdownClips({beep.get(), go.get()});
        _buttonToken = manager->Messenger().Subscribe<Tarnwick::Messages::ButtonEventMessage>(
            [this](const Tarnwick::Messages::ButtonEventMessage& m) { buttons.push_back(m.Content()); });
        _soundToken = manager->Messenger().Subscribe<Tarnwick::AudioSourceMessage>(
            [this](const Tarnwick::AudioSourceMessage& m) {
                // A request without a clip is still recorded, as "?", so it is neither lost nor
                // counted as a click.
                sounds.push_back(m.Content().audioClip ? m.Content().audioClip->name() : "?");
            });
    }
    ~UITest() override {
        // The handlers capture this fixture and must be off the messenger before the vectors go.
        _buttonToken->Dispose();
        _soundToken->Dispose();
        engine::Time::SetTimeScale(1.0f);
        engine::services::WebPage::SetBrowserEnabled(true);
        engine::Application::SetPersistentDataPath({});
    }

    // Empties the recorders only; game state, settings and time scale stay as they are.
    void Clear() {
        buttons.clear();
        sounds.clear();
    }
    int Clicks() const {
        int n = 0;
        for (const std::string& s : sounds) n += s == "click" ? 1 : 0;
        return n;
    }

    // Declared before the runtime and so destroyed after it: the folder still exists while the
    // scene is torn down.
    testsupport::TempFolder folder;
    engine::Runtime runtime;
    GameManager* manager = nullptr;
    AudioManager* audio = nullptr;
    std::unique_ptr<engine::AudioClip> click, beep, go;
    std::vector<Button> buttons;
    std::vector<std::string> sounds;

private:
    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _buttonToken, _soundToken;
};
