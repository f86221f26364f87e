#pragma once
// The one component every other component can reach: it owns the message hub, the
// game state and the play clock, the saved statistics and settings, the chosen world,
// the player's car and the pool of spawn points for power-ups.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/services/Analytics.h"
#include "game/core/GameSessionStats.h"
#include "game/core/GameSettings.h"
#include "game/core/TransformCopy.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SpawnPointMessage.h"
#include "game/core/messenger/GameMessengerHub.h"

namespace engine::services {
struct Locale;
}

class GameManager : public engine::Behaviour {
public:
    enum class GameStates : int {
        None = 0,
        StartCountdown = 1,
        Running = 2,
        Water = 3,
        Dead = 4,
        Pause = 5,
        MainMenu = 6,
        LoadingScreen = 7,
        GameEndScreen = 8,
        GameRestart = 9,
        TOS = 10,
    };
    static const char* ToString(GameStates state);

    static GameManager* Instance() { return _instance; }

    GameMessenger::GameMessengerHub& Messenger() { return *_messenger; }

    GameStates GameState() const { return _gameState; }
    // Entering Running from another state stamps the start of the play stretch.
    void SetGameState(GameStates state);
    GameStates OldGameState() const { return _oldGameState; }
    void SetOldGameState(GameStates state) { _oldGameState = state; }
    // Seconds of play: what was played before the last pause plus the stretch since the
    // last entry into Running, on real time (the time scale does not affect it).
    float GameTime() const;

    ::GameSessionStats SessionStats;
    ::GameSettings GameSettings;
    engine::Ref<engine::GameObject> CurrentGameWorld;
    std::vector<engine::Template> GameWorlds;  // set by the scene
    engine::Template CurrentPlayerCar;         // set by the scene
    std::vector<engine::Template> PlayerCars;  // not used
    std::vector<engine::Template> PowerUps;    // set by the scene
    float PowerUpLifeTime = 10.0f;             // seconds, when lifetimes are enabled
    int PowerUpCount = 4;                      // upper bound per kind at game start

    // The analytics SDK's app handle, set when its start-up check reports it available.
    engine::services::AnalyticsApp* AnalyticsApp() const;
    std::vector<std::string>& AutomaticCars() { return _automaticCars; }

    // Adds the points, plays the score sound (not for survival time) and publishes
    // ScoreAddedMessage.
    void AddScore(int score, Tarnwick::Common::Score::ScoreType scoreType);
    // The run has passed the best score that stood when the scene was loaded.
    bool IsNewBest() const;
    void ShowMainMenuOrTOS();
    void SaveGameSettings();
    void LoadGameSettings();
    void LoadSessionStats();
    void SaveSessionStats();

    // Spawn points and power-ups.
    std::shared_ptr<TransformCopy> ReserveSpawnPoint();
    void FreeSpawnPoint(const glm::vec3& pos);
    engine::Template GetPowerUpByType(Tarnwick::Common::PowerUpType powerUpType) const;
    engine::Routine SpawnPowerUp(engine::Template powerup, std::shared_ptr<TransformCopy> freePosition);
    engine::Routine SpawnPowerUpWithDelay(float delay, engine::Template powerup);
    // Registered points in registration order, with true for occupied.
    const std::vector<std::pair<std::shared_ptr<TransformCopy>, bool>>& spawnPoints() const { return _spawnPoints; }

    engine::GameObject* currentPlayerCar() const { return _currentPlayerCar.Get(); }

    void InstantiatePlayer(const glm::vec3& position, const glm::quat& rotation);
    void InstantiatePlayer(std::shared_ptr<TransformCopy> transformCopy);
    void ShowVersion(bool enabled);

    void handleButtonMessage(const Tarnwick::Messages::ButtonEventMessage& message);
    void handleGameMessage(const Tarnwick::Messages::GamestartMessage& message);
    void handleSpawnPointMessage(const Tarnwick::Messages::SpawnPointMessage& message);
    void handlePowerUpMessage(const Tarnwick::Messages::PowerUpMessage& message);

    void SelectedLocaleChanged(const engine::services::Locale& locale);
    engine::Routine InitLocalization(std::string localeCode);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline GameManager* _instance = nullptr;
    std::unique_ptr<GameMessenger::GameMessengerHub> _messenger;
    int _bestBeforeRun = 0;      // points, the saved best score when the scene loaded
    double _timestampStart = 0;  // real seconds at the last entry into Running
    GameStates _gameState = GameStates::None;
    GameStates _oldGameState = GameStates::None;
    double _oldTimestamp = 0;  // play seconds accumulated before the last pause
    std::vector<std::string> _automaticCars;

    // Written by the analytics start-up check, which completes on a worker thread and may
    // outlive this manager.
    struct AnalyticsHolder {
        std::mutex mutex;
        engine::services::AnalyticsApp* app = nullptr;
    };
    std::shared_ptr<AnalyticsHolder> _analytics = std::make_shared<AnalyticsHolder>();

    std::shared_ptr<GameMessenger::GameMessageSubscriptionToken> _buttonToken, _gameMessageToken, _spawnToken,
        _powerupToken;
    std::vector<std::pair<std::shared_ptr<TransformCopy>, bool>> _spawnPoints;
    engine::Ref<engine::GameObject> _currentPlayerCar;
    int _localeListener = 0;
    bool _isDuplicate = false;
};
