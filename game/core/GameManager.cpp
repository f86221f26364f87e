/*
 * Runs the game session from a single component that first wakes, loads the saved files and
 * subscribes to its own message hub. Button, game start, spawn point and power-up messages then
 * drive everything: spawn points fill a pool, closing the loading screen puts the car on one of
 * them, and the game start and each removed power-up start routines that place power-ups on
 * others. The pool's occupied flags are the state these paths share. The play clock needs a pause
 * message to bank the elapsed stretch and SetGameState to stamp the next one. Teardown
 * unsubscribes and saves the statistics.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <sstream>

#include "engine/audio/AudioListener.h"
#include "game/services/GameOptions.h"
#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Localization.h"
#include "game/camera/IsometricCameraFollow.h"
#include "game/core/Common.h"
#include "game/core/SaveFiles.h"
#include "game/core/messages/ScoreAddedMessage.h"
#include "game/services/AdManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/BackgrounMusicManager.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/VersionText.h"
#include "game/vehicle/VehicleController.h"
#include "game/world/PowerUpCollider.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;

namespace {

// A record that was never filled (no free spawn point) has an all-zero rotation, which
// is no rotation at all; such a car or power-up stands upright instead.
glm::quat UsableRotation(const glm::quat& rotation) {
    // The squared length spares a root: 1e-12 stands for a length of 1e-6. An all-zero rotation
    // gives 0 and becomes the identity, where normalizing it would divide by zero.
    const float lengthSquared = glm::dot(rotation, rotation);
    return lengthSquared < 1e-12f ? glm::quat(1, 0, 0, 0) : glm::normalize(rotation);
}

// The play clock is built on real time because a pause sets the time scale to 0. It stays a double
// until GameTime narrows the final sum.
double RealNow() { return engine::Time::RealTimeExact(); }

}  // namespace

// There is no default case, so a compiler can warn when a new state lacks a name; a value outside
// the enum drops out of the switch to "Unknown".
const char* GameManager::ToString(GameStates state) {
    switch (state) {
        case GameStates::None: return "None";
        case GameStates::StartCountdown: return "StartCountdown";
        case GameStates::Running: return "Running";
        case GameStates::Water: return "Water";
        case GameStates::Dead: return "Dead";
        case GameStates::Pause: return "Pause";
        case GameStates::MainMenu: return "MainMenu";
        case GameStates::LoadingScreen: return "LoadingScreen";
        case GameStates::GameEndScreen: return "GameEndScreen";
        case GameStates::GameRestart: return "GameRestart";
        case GameStates::TOS: return "TOS";
    }
    return "Unknown";
}

void GameManager::SetGameState(GameStates state) {
    // Tests the old state, so it must come before the assignment. Setting Running again during
    // Running keeps the stamp; a new stamp would lose the seconds since the last one.
    if (state == GameStates::Running && _gameState != GameStates::Running) _timestampStart = RealNow();
    _gameState = state;
}

// While Running, with 12 s banked at the last pause, a stamp of 100 and a clock of 105, this gives
// 12 + (105 - 100) = 17 s.
float GameManager::GameTime() const { return static_cast<float>(_oldTimestamp + (RealNow() - _timestampStart)); }

engine::services::AnalyticsApp* GameManager::AnalyticsApp() const {
    // The start-up check writes the handle on another thread, so reading it takes the same lock.
    // The result is null until that check has reported the SDK available.
    std::lock_guard lock(_analytics->mutex);
    return _analytics->app;
}

// ---- start-up and teardown

void GameManager::Awake() {
    // The first manager keeps its place. A later one only marks itself and asks to be destroyed:
    // it gets no hub, so Messenger() must not be called on it, and the mark makes OnDestroy leave
    // the save file alone.
    if (_instance && _instance != this) {
        _isDuplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    // Must exist before the subscriptions below, and is made before the world so that objects in
    // it can reach the hub through Instance().
    _messenger = std::make_unique<GameMessenger::GameMessengerHub>();
    _gameState = GameStates::None;
    SessionStats = ::GameSessionStats();

    if (!GameWorlds.empty()) {
        // Every world takes part in the draw.
        const int index = engine::Random::Range(0, static_cast<int>(GameWorlds.size()));
        CurrentGameWorld = engine::Instantiate(GameWorlds[static_cast<std::size_t>(index)]);
    }

    LoadGameSettings();
    LoadSessionStats();

    // The four handlers capture the bare this pointer, so their tokens are kept as members and
    // OnDestroy has to unsubscribe them before the manager goes.
    _buttonToken = _messenger->Subscribe<ButtonEventMessage>(
        [this](const ButtonEventMessage& m) { handleButtonMessage(m); });
    _gameMessageToken = _messenger->Subscribe<GamestartMessage>(
        [this](const GamestartMessage& m) { handleGameMessage(m); });
    _spawnToken = _messenger->Subscribe<SpawnPointMessage>(
        [this](const SpawnPointMessage& m) { handleSpawnPointMessage(m); });
    _powerupToken = _messenger->Subscribe<PowerUpMessage>(
        [this](const PowerUpMessage& m) { handlePowerUpMessage(m); });

    auto& localization = engine::services::Localization::Instance();
    // The listener holds a Ref instead of this and asks it on each call, so a locale change after
    // the manager is gone does nothing.
    engine::Ref<GameManager> self(this);
    _localeListener = localization.AddSelectedLocaleChanged([self](const engine::services::Locale& locale) {
        if (GameManager* manager = self.Get()) manager->SelectedLocaleChanged(locale);
    });

    const bool initialised = localization.InitializationOperation()->IsDone();
    Common::DEBUG_LOG(std::string("localization initialised: ") + (initialised ? "true" : "false"));
    // The empty code tells the routine to take the currently selected locale.
    if (!initialised) StartCoroutine(InitLocalization({}));

    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        // The callback captures the shared holder and not this, which keeps the mutex and the
        // handle alive however late the check completes.
        auto holder = _analytics;
        engine::services::Analytics::CheckAndFixDependenciesAsync([holder](engine::services::DependencyStatus status) {
            using engine::services::Analytics;
            if (status != engine::services::DependencyStatus::Available) return;
            {
                // The lock covers only the handle; the inner block ends it before the SDK calls
                // that follow.
                std::lock_guard lock(holder->mutex);
                holder->app = Analytics::DefaultApp();
            }
            Analytics::SetAnalyticsCollectionEnabled(true);
            Analytics::SetUserProperty(Analytics::UserPropertySignUpMethod, "stuntcar");
            Analytics::SetUserId("00000000-0000-0000-0000-000000000000");
            Analytics::SetSessionTimeoutDuration(30 * 60);
        });
    }
}

void GameManager::OnDisable() {
    // An id of 0 means that no listener is registered. Clearing it after removal makes a repeated
    // call harmless, and a duplicate, which never registered, passes through.
    if (_localeListener) {
        engine::services::Localization::Instance().RemoveSelectedLocaleChanged(_localeListener);
        _localeListener = 0;
    }
}

void GameManager::OnDestroy() {
    // A duplicate never loaded anything; saving its empty statistics would wipe the best
    // score on disk.
    if (_isDuplicate) return;
    for (auto* token : {&_buttonToken, &_gameMessageToken, &_spawnToken, &_powerupToken}) {
        if (*token) _messenger->Unsubscribe(*token);
    }
    // Closed during a run (the window, Ctrl+Q): the saved run ended by quitting.
    const bool inRun = _gameState == GameStates::StartCountdown || _gameState == GameStates::Running ||
                       _gameState == GameStates::Pause || _gameState == GameStates::Water ||
                       _gameState == GameStates::GameRestart;
    // A cause noted earlier in the run is kept. This has to precede the save, which writes Reason
    // along with the scores.
    if (inRun && SessionStats.Reason.empty()) SessionStats.Reason = EndReason::Quit;
    SaveSessionStats();
    // Without this the manager of the next scene would find a stale pointer in Awake, take itself
    // for a duplicate and destroy itself.
    if (_instance == this) _instance = nullptr;
}

// ---- scoring, menus, version

void GameManager::AddScore(int score, Common::Score::ScoreType scoreType) {
    if (scoreType != Common::Score::ScoreType::Time) {
        if (AudioManager* audio = AudioManager::Instance()) AudioManager::PlayAudioClip(audio, audio->Score);
    }
    SessionStats.AddScore(score, scoreType);
    // After the statistics, so a receiver reads the new totals.
    _messenger->Publish(Tarnwick::Messages::ScoreAddedMessage(this, Tarnwick::Messages::ScoreAddedBody(score, scoreType)));
}

// Compares with the best score from loading time, since HighScore rises together with Score and
// could never be passed. With a saved best of 500, a score of 500 is not new and 510 is.
bool GameManager::IsNewBest() const { return SessionStats.Score > 0 && SessionStats.Score > _bestBeforeRun; }

void GameManager::ShowMainMenuOrTOS() {
    auto* music = Tarnwick::BackgrounMusicManager::Instance();
    // Either way one button message tells the listeners which screen to show; this manager's own
    // handler ignores both types.
    if (GameSettings.TOSAccepted) {
        _messenger->Publish(ButtonEventMessage(this, Common::ButtonType::MainMenuStart));
        if (music) music->PlayBGM();
    } else {
        if (music) music->StopBGM();
        _messenger->Publish(ButtonEventMessage(this, Common::ButtonType::TOSPanel));
    }
}

void GameManager::ShowVersion(bool enabled) {
    engine::GameObject* object = engine::GameObject::Find("VersionText");
    if (!object) return;
    if (auto* text = object->GetComponent<Tarnwick::UI::VersionText>()) text->UpdateVisibility(enabled);
}

// ---- the player's car

void GameManager::InstantiatePlayer(const glm::vec3& position, const glm::quat& rotation) {
    // There is one player car at a time, so a repair also comes through here and replaces the old
    // one. The Ref gives null if that car is already gone.
    if (engine::GameObject* old = _currentPlayerCar.Get()) engine::Destroy(old);
    engine::GameObject* car = engine::Instantiate(CurrentPlayerCar, position, UsableRotation(rotation));
    _currentPlayerCar = car;
    engine::GameObject* camera = engine::GameObject::Find("/Camera");
    if (!camera || !car) return;
    // The camera has to be turned to the new car each time, as its former target belonged to the
    // one being replaced.
    if (auto* follow = camera->GetComponent<IsometricCameraFollow>()) follow->SetTarget(car->transform());
}

void GameManager::InstantiatePlayer(std::shared_ptr<TransformCopy> transformCopy) {
    if (!transformCopy) return;
    float heading = 0.0f;
    // Read before the call below destroys the car. Only the heading survives: angles of (10, 90,
    // 180) become (0, 90, 0), so an overturned car comes back upright. Without a car the heading
    // is 0.
    if (engine::GameObject* car = _currentPlayerCar.Get()) heading = car->transform()->eulerAngles().y;
    const glm::quat rotation = engine::Rotation::Euler(0.0f, heading, 0.0f);
    // Written into the caller's shared record too, so its other holders see the new rotation.
    transformCopy->rotation = rotation;
    InstantiatePlayer(transformCopy->position, rotation);
}

// ---- message handlers

void GameManager::handleButtonMessage(const ButtonEventMessage& message) {
    switch (message.Content()) {
        case Common::ButtonType::Pause:
            engine::Time::SetTimeScale(0.0f);
            // Real time runs on during the pause, so the stretch is banked here: stamped at 100
            // and paused at 112, it adds 12 s. The next entry into Running must set a new stamp
            // before the clock is read again.
            _oldTimestamp += RealNow() - _timestampStart;
            ShowVersion(true);
            break;
        case Common::ButtonType::PauseClose:
        case Common::ButtonType::GameRestart:
            engine::Time::SetTimeScale(1.0f);
            ShowVersion(false);
            break;
        case Common::ButtonType::LoadingScreenClose: {
            ShowVersion(true);
            // Never null: with no free point it is a fresh default record. The log entry below is
            // made only when no point was registered, not when all are occupied.
            std::shared_ptr<TransformCopy> point = ReserveSpawnPoint();
            if (_spawnPoints.empty()) {
                engine::services::CrashReport::Log("no spawn point registered; the car starts at the origin");
            }
            // When a free point was found this is the pool's own record, so the new height stays
            // in the pool. FreeSpawnPoint still matches it, as it compares x and z only.
            point->position.y = 3.0f;
            InstantiatePlayer(point->position, point->rotation);
            if (AdManager* ads = AdManager::Instance()) ads->LoadAdIfNeeded();
            if (engine::GameObject* title = engine::GameObject::FindWithTag(Common::TAG_LOADINGSCREEN)) {
                if (auto* screen = title->GetComponent<LoadingScreen>()) screen->Fadeout();
            }
            ShowMainMenuOrTOS();
            engine::services::Analytics::LogEvent(engine::services::Analytics::EventAppOpen);
            break;
        }
        default: break;
    }
}

void GameManager::handleGameMessage(const GamestartMessage&) {
    // Drops the seconds banked in an earlier run; the new run's first stretch starts at the entry
    // into Running.
    _oldTimestamp = 0;
    ShowVersion(false);
    if (PowerUps.empty()) return;
    const int templates = static_cast<int>(PowerUps.size());
    // One point is left for the car and the rest are shared out evenly. With 10 points and 3
    // kinds, (10 - 1) / 3 = 3 of each, below the default bound of 4. The size is cast before
    // subtracting because an unsigned 0 - 1 would wrap; with no points the result is 0 or -1 and
    // nothing spawns. The empty check above prevents a division by zero.
    const int perKind = std::min(PowerUpCount, (static_cast<int>(_spawnPoints.size()) - 1) / templates);
    for (const engine::Template& powerUp : PowerUps) {
        // Staggers the copies of a kind by a tenth of a second: 0, 0.1, 0.2 and so on, each
        // followed by the wait inside SpawnPowerUp.
        for (int j = 0; j < perKind; ++j) StartCoroutine(SpawnPowerUpWithDelay(static_cast<float>(j) / 10.0f, powerUp));
    }
}

void GameManager::handleSpawnPointMessage(const SpawnPointMessage& message) {
    const std::shared_ptr<TransformCopy>& record = message.Content();
    // Keeps null out of the pool, which ReserveSpawnPoint and FreeSpawnPoint rely on when they use
    // a record untested.
    if (!record) return;
    // A record is one point: offered again, it keeps its place and its occupancy.
    for (const auto& entry : _spawnPoints) {
        // Compares the pointers, not the positions: two separate records at the same place both
        // enter the pool.
        if (entry.first == record) return;
    }
    _spawnPoints.emplace_back(record, false);
}

void GameManager::handlePowerUpMessage(const PowerUpMessage& message) {
    // In any other state the message is dropped whole, with no repair, sound or replacement.
    if (_gameState != GameStates::Running) return;
    const PowerUpMessageBody& body = message.Content();
    AudioManager* audio = AudioManager::Instance();
    auto play = [&](engine::AudioClip* clip) {
        if (audio) AudioManager::PlayAudioClip(audio, clip);
    };
    switch (body.Type) {
        case Common::PowerUpType::PartFix: {
            engine::GameObject* car = _currentPlayerCar.Get();
            auto* controller = car ? car->GetComponent<Tarnwick::Vehicle::VehicleController>() : nullptr;
            // A damaged car is replaced by a new one at the position the message carries. An
            // intact car, or none, only gets the pickup sound.
            if (controller && controller->IsDamaged()) {
                InstantiatePlayer(body.TransformCopy);
                play(audio ? audio->RepairSpawn : nullptr);
            } else {
                play(audio ? audio->PickupCollected : nullptr);
            }
            break;
        }
        case Common::PowerUpType::Boost: play(audio ? audio->PickupCollected : nullptr); break;
        case Common::PowerUpType::PartFixRemoved:
        case Common::PowerUpType::BoostRemoved:
            // The removed type is mapped back to the type it was spawned as, to find the template
            // for a replacement. The position goes along so that its point can be freed.
            StartCoroutine(SpawnPowerUp(GetPowerUpByType(Common::PowerUpTypeByRemoved(body.Type)), body.TransformCopy));
            break;
        default: break;
    }
}

// ---- spawn points and power-ups

std::shared_ptr<TransformCopy> GameManager::ReserveSpawnPoint() {
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < _spawnPoints.size(); ++i) {
        if (!_spawnPoints[i].second) free.push_back(i);
    }
    // This record is not in the pool, so nothing is marked occupied and its caller places the
    // object at the record's default position.
    if (free.empty()) return std::make_shared<TransformCopy>();
    // Every free point takes part in the draw.
    const int pick = engine::Random::Range(0, static_cast<int>(free.size()));
    auto& entry = _spawnPoints[free[static_cast<std::size_t>(pick)]];
    entry.second = true;
    return entry.first;
}

void GameManager::FreeSpawnPoint(const glm::vec3& pos) {
    for (auto& [record, occupied] : _spawnPoints) {
        // The match is exact, so pos must carry the very x and z of the registered point. Height
        // is left out because the car's start changes it. A position that matches nothing is
        // ignored.
        if (occupied && record->position.x == pos.x && record->position.z == pos.z) occupied = false;
    }
}

engine::Template GameManager::GetPowerUpByType(Common::PowerUpType powerUpType) const {
    for (const engine::Template& powerUp : PowerUps) {
        bool matches = false;
        // The type is known only to the collider inside the template, so each one is opened in
        // turn. The first match wins; with none the result is an empty template, on which
        // SpawnPowerUp ends.
        engine::InspectTemplate(powerUp, [&](engine::GameObject& root) {
            auto* collider = root.GetComponentInChildren<PowerUpCollider>(true);
            matches = collider && collider->PowerUp == powerUpType;
        });
        if (matches) return powerUp;
    }
    return {};
}

engine::Routine GameManager::SpawnPowerUpWithDelay(float delay, engine::Template powerup) {
    co_await engine::WaitForSeconds{delay};
    // Passing null means that no earlier power-up has left a point to free. The parameters are
    // taken by value because the routine outlives its caller's arguments.
    StartCoroutine(SpawnPowerUp(powerup, nullptr));
}

engine::Routine GameManager::SpawnPowerUp(engine::Template powerup, std::shared_ptr<TransformCopy> freePosition) {
    co_await engine::WaitForSeconds{0.3f};
    // Tested before reserving, so an empty template occupies no point.
    if (!powerup) co_return;
    // Reserved before the old point is freed, so the replacement cannot land where the last
    // power-up was.
    std::shared_ptr<TransformCopy> point = ReserveSpawnPoint();
    if (freePosition) FreeSpawnPoint(freePosition->position);
    engine::GameObject* instance = engine::Instantiate(powerup, point->position, UsableRotation(point->rotation));
    if (!Common::Config::EnablePowerupLifeTime || !instance) co_return;
    try {
        auto* collider = instance->GetComponentInChildren<PowerUpCollider>(true);
        // Thrown only to reach the handler below, which reports it and keeps it from leaving the
        // routine. The power-up then stays without a lifetime.
        if (!collider) throw std::runtime_error("power-up '" + powerup.name() + "' has no PowerUpCollider");
        collider->StartPowerup(PowerUpLifeTime);
    } catch (const std::exception& e) {
        engine::services::CrashReport::LogException(e, "GameManager.SpawnPowerUp");
    }
}

// ---- localization diagnostics

void GameManager::SelectedLocaleChanged(const engine::services::Locale& locale) {
    // The routine takes its own copy of the code, since the locale reference need not outlast this
    // call.
    StartCoroutine(InitLocalization(locale.code));
}

engine::Routine GameManager::InitLocalization(std::string localeCode) {
    Common::DEBUG_LOG("InitLocalization -->");
    auto& localization = engine::services::Localization::Instance();
    auto operation = localization.InitializationOperation();
    for (;;) {
        if (localeCode.empty()) {
            if (auto selected = localization.SelectedLocale()) localeCode = selected->code;
        }
        std::ostringstream progress;
        progress << "loading locale: " << operation->Progress() * 100.0f;
        Common::DEBUG_LOG(progress.str());
        // The wait comes before the test, so even a finished operation logs its progress once and
        // takes one frame.
        co_await engine::WaitForNextFrame{};
        if (operation->IsDone()) break;
    }
    if (operation->Status() != engine::services::AsyncOperationStatus::Succeeded) {
        Common::DEBUG_LOG("locale failed");
        Common::DEBUG_LOG("InitLocalization <--");
        co_return;
    }
    Common::DEBUG_LOG("locale success");
    for (const auto& locale : localization.AvailableLocales()) Common::DEBUG_LOG(locale.name);
    // Waits on real time, so it also ends while a pause holds the time scale at 0.
    co_await engine::WaitForSecondsRealtime{0.2f};
    Common::DEBUG_LOG("InitLocalization <--");
}

// ---- saved files

void GameManager::LoadSessionStats() {
    SessionStats = SaveFiles::LoadSessionStats(engine::Application::persistentDataPath());
    SessionStats.Reset();
    // Reset keeps HighScore, so this is the saved best. It stays fixed while AddScore raises
    // HighScore, which is what IsNewBest depends on.
    _bestBeforeRun = SessionStats.HighScore;
}

// With an unusable data folder (said once at start-up) the game plays on without saving,
// holding what it would have saved for the rest of the session.
void GameManager::SaveSessionStats() {
    if (!engine::Application::isPersistentDataPathUsable()) {
        SaveFiles::HoldSessionStats(engine::Application::persistentDataPath(), SessionStats);
        return;
    }
    SaveFiles::SaveSessionStats(engine::Application::persistentDataPath(), SessionStats);
}

void GameManager::LoadGameSettings() {
    auto loaded = SaveFiles::LoadGameSettings(engine::Application::persistentDataPath());
    // Must be in place before the options are applied, as they need the sound switch.
    GameSettings = loaded.settings;
    // The player's options come with the settings: volumes, picture, controls.
    Tarnwick::GameOptions::Load();
    Tarnwick::GameOptions::Current().Apply(GameSettings.AudioEnable);
    // On a first start this creates the file. It comes after the options are loaded because
    // SaveGameSettings reads the master volume from them.
    if (loaded.fileWasMissing) SaveGameSettings();
}

void GameManager::SaveGameSettings() {
    // Whether the settings are written or only held, the volume is set afterwards, so calling this
    // is also what makes a changed sound switch audible.
    if (engine::Application::isPersistentDataPathUsable()) {
        SaveFiles::SaveGameSettings(engine::Application::persistentDataPath(), GameSettings);
    } else {
        SaveFiles::HoldGameSettings(engine::Application::persistentDataPath(), GameSettings);
    }
    // The sound switch silences everything; the master volume scales beneath it.
    engine::AudioListener::SetVolume(Tarnwick::GameOptions::Current().MasterGain(GameSettings.AudioEnable));
}
