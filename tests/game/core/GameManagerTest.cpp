#include <gtest/gtest.h>

#include "engine/services/DataFolder.h"
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/services/Analytics.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "game/camera/IsometricCameraFollow.h"
#include "game/core/Common.h"
#include "game/core/GameManager.h"
#include "game/core/messages/AudioSourceMessage.h"
#include "game/core/messages/ButtonEventMessage.h"
#include "game/core/messages/GamestartMessage.h"
#include "game/core/messages/PowerUpMessage.h"
#include "game/core/messages/SpawnPointMessage.h"
#include "game/ui/AudioManager.h"
#include "game/ui/BackgrounMusicManager.h"
#include "game/ui/LoadingScreen.h"
#include "game/vehicle/VehicleBody.h"
#include "game/vehicle/VehicleController.h"
#include "game/world/PowerUpCollider.h"
#include "tests/support/TempFolder.h"

using Tarnwick::Common;
using namespace Tarnwick::Messages;
namespace fs = std::filesystem;

namespace {

// A scratch data folder per test, so nothing touches the user's saves.
struct TempFolder : testsupport::TempFolder {
    TempFolder() : testsupport::TempFolder("stuntcar-gm"), path(Path()) {}
    std::string path;
};

// The temporary stream closes at the end of the statement, so the text is on disk before the
// caller goes on. A failed open is silent here and shows up only in later checks.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// Parsing throws when the file is missing or is not JSON, so a save that was never written fails
// the test here rather than at a later comparison.
nlohmann::json ReadJson(const std::string& path) { return nlohmann::json::parse(std::ifstream(path)); }

// The name is captured by value because the template builds its object later, when the caller's
// string may be gone. The object carries nothing but that name, which is enough to tell which
// world was picked.
engine::Template Marker(const std::string& name) {
    return engine::Template(name, [name] { return engine::GameObject::Create(name); });
}

// This car has no VehicleBody, so a PartFix message treats it as damaged and replaces it. A test
// that needs an intact car supplies its own template.
engine::Template CarTemplate() {
    return engine::Template("car", [] {
        engine::GameObject* car = engine::GameObject::Create("PlayerCar");
        car->SetTag(Common::TAG_PLAYER);
        car->AddComponent<Tarnwick::Vehicle::VehicleController>();
        return car;
    });
}

// The collider sits on a child called "Trigger" and the requested name goes to the root. Looking
// up a template by type therefore has to search below the root, and CountObjects finds one match
// per power-up rather than two.
engine::Template PowerUpTemplate(Common::PowerUpType type, const std::string& name) {
    return engine::Template(name, [type, name] {
        engine::GameObject* root = engine::GameObject::Create(name);
        engine::GameObject* trigger = engine::GameObject::Create("Trigger");
        trigger->transform()->SetParent(root->transform(), false);
        trigger->AddComponent<PowerUpCollider>()->PowerUp = type;
        return root;
    });
}

class GameManagerTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the runtime already exists when the path is set. The
    // path must be in place before CreateManager, because the manager reads its saves as it wakes.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(folder.path);
        engine::services::Analytics::ResetForTests();
    }
    // Runs before the fixture's members are destroyed, so the data path is already cleared when
    // the runtime takes down any managers that are left.
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    // Builds a manager the way the scene does: fields first, then it wakes.
    GameManager* CreateManager(std::function<void(GameManager&)> configure = {}) {
        // Fields are filled in inside the template's builder, so they are set by the time the
        // instance wakes and picks a world or loads its files. The default car is assigned before
        // configure runs, which lets a test replace it.
        engine::Template scene("manager", [configure] {
            engine::GameObject* go = engine::GameObject::Create("GameManager");
            auto* manager = go->AddComponent<GameManager>();
            manager->CurrentPlayerCar = CarTemplate();
            if (configure) configure(*manager);
            return go;
        });
        engine::GameObject* go = engine::Instantiate(scene);
        return go->GetComponent<GameManager>();
    }

    // Publishes separate records at x = 10, 20, 30 and so on, all with y = 0, z = 5 and a 90
    // degree heading. Distinct positions matter because a point can be freed by its position.
    void RegisterSpawnPoints(GameManager& manager, int count) {
        for (int i = 0; i < count; ++i) {
            auto record = std::make_shared<TransformCopy>();
            record->position = glm::vec3(10.0f * static_cast<float>(i + 1), 0.0f, 5.0f);
            record->rotation = engine::Rotation::Euler(0.0f, 90.0f, 0.0f);
            manager.Messenger().Publish(SpawnPointMessage(&manager, record));
        }
    }

    // Counts live, active objects with exactly this name. Objects that are destroyed but still
    // listed in the scene are left out, and so are inactive ones.
    int CountObjects(const std::string& name) {
        int n = 0;
        for (const auto& object : runtime.scene().objects()) {
            if (!object->IsDestroyed() && object->name() == name && object->activeInHierarchy()) ++n;
        }
        return n;
    }

    std::string SavePath() const { return folder.path + Common::FILE_SAVEGAME; }
    std::string SettingsPath() const { return folder.path + Common::FILE_GAMESETTINGS; }

    // Declared before the runtime, so it is destroyed after it: the folder outlives every object
    // in the scene.
    TempFolder folder;
    // A frame advances the clock by 0.1 s and time moves only when a test asks for it, so ten
    // frames are one second however fast the machine is.
    engine::Runtime runtime{engine::RuntimeOptions{.manualClock = true, .frameStep = 0.1f}};
};

}  // namespace

TEST_F(GameManagerTest, OneWorldIsAlwaysChosenAndNoWorldCreatesNothing) {
    GameManager* manager = CreateManager([](GameManager& m) { m.GameWorlds = {Marker("OnlyWorld")}; });
    ASSERT_TRUE(manager->CurrentGameWorld);
    EXPECT_EQ(manager->CurrentGameWorld->name(), "OnlyWorld");
    // The first manager must be gone before the next one is created, otherwise the new one would
    // count as a duplicate and destroy itself. The frame completes the destruction.
    engine::Destroy(manager->gameObject());
    runtime.Frame();

    GameManager* empty = CreateManager();
    EXPECT_FALSE(empty->CurrentGameWorld);
}

TEST_F(GameManagerTest, EveryWorldCanBeChosen) {
    std::set<std::string> chosen;
    // The seeds are fixed, so the outcome is the same on each run. With even picks among three
    // worlds, 40 draws would miss one of them with a chance of about 3 * (2/3)^40, or less than
    // one in a million.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        GameManager* manager = CreateManager([](GameManager& m) { m.GameWorlds = {Marker("A"), Marker("B"), Marker("C")}; });
        chosen.insert(manager->CurrentGameWorld->name());
        // The world is an object of its own and does not go with the manager, so both are
        // destroyed before the next seed.
        engine::Destroy(manager->CurrentGameWorld.Get());
        engine::Destroy(manager->gameObject());
        runtime.Frame();
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"A", "B", "C"}));
}

TEST_F(GameManagerTest, SecondManagerDestroysItselfWithoutTouchingTheSaves) {
    WriteFile(SavePath(), R"({"HighScore": 77})");
    GameManager* first = CreateManager();
    // A Ref turns false once its object is destroyed, whereas a raw pointer would dangle after the
    // frame below.
    engine::Ref<GameManager> second(CreateManager());
    runtime.Frame();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_FALSE(second);
    // The duplicate never becomes the instance, so its empty statistics must not be written over
    // the 77 when it goes.
    EXPECT_EQ(ReadJson(SavePath())["HighScore"], 77);
    EXPECT_EQ(first->SessionStats.HighScore, 77);
    EXPECT_EQ(first->SessionStats.Score, 0);
}

TEST_F(GameManagerTest, BestScoreIsSavedWhenTheManagerGoes) {
    GameManager* manager = CreateManager();
    manager->AddScore(12, Common::Score::ScoreType::Airtime);
    manager->AddScore(3, Common::Score::ScoreType::Time);
    // No save is requested explicitly: destroying the manager is what writes the file, and the
    // frame lets that happen before it is read back.
    engine::Destroy(manager->gameObject());
    runtime.Frame();
    const nlohmann::json saved = ReadJson(SavePath());
    EXPECT_EQ(saved["Score"], 15);
    EXPECT_EQ(saved["HighScore"], 15);
    EXPECT_EQ(saved["AirtimeScore"], 12);
    EXPECT_EQ(saved["TimeScore"], 3);

    GameManager* next = CreateManager();  // the next run keeps only the best score
    EXPECT_EQ(next->SessionStats.HighScore, 15);
    EXPECT_EQ(next->SessionStats.Score, 0);
    EXPECT_EQ(GameManager::Instance(), next);
}

// The game closed in the middle of a run: the saved run says it ended by quitting; one
// closed at the menu, or after the car died, keeps the Reason it has.
TEST_F(GameManagerTest, AGameClosedDuringARunSavesItAsEndedByQuitting) {
    using State = GameManager::GameStates;
    const std::pair<State, const char*> cases[] = {
        {State::Running, EndReason::Quit}, {State::Pause, EndReason::Quit}, {State::StartCountdown, EndReason::Quit},
        {State::MainMenu, ""},             {State::TOS, ""}};
    for (const auto& [state, reason] : cases) {
        GameManager* manager = CreateManager();
        manager->SetGameState(state);
        engine::Destroy(manager->gameObject());
        runtime.Frame();
        EXPECT_EQ(ReadJson(SavePath())["Reason"], reason) << GameManager::ToString(state);
    }
    GameManager* dead = CreateManager();
    dead->SetGameState(State::Dead);
    dead->SessionStats.Reason = EndReason::Drowned;
    engine::Destroy(dead->gameObject());
    runtime.Frame();
    EXPECT_EQ(ReadJson(SavePath())["Reason"], EndReason::Drowned);
}

TEST_F(GameManagerTest, MissingSettingsAreCreatedWithSoundOn) {
    GameManager* manager = CreateManager();
    // A missing file gives sound on and writes the file at once. That differs from an unreadable
    // file, which leaves the type's default of sound off, as the named-pipe test shows.
    EXPECT_TRUE(manager->GameSettings.AudioEnable);
    EXPECT_FALSE(manager->GameSettings.TOSAccepted);
    ASSERT_TRUE(fs::exists(SettingsPath()));
    EXPECT_EQ(ReadJson(SettingsPath())["AudioEnable"], true);
}

TEST_F(GameManagerTest, AnUnusableDataFolderIsSaidOnceAndTheGamePlaysOnWithoutSaving) {
    WriteFile(folder.path + "/blocker", "x");  // a file where the folder should be
    engine::services::Log::SetQuiet(true);
    const auto errorsBefore = engine::services::Log::GetCounts().error;
    engine::Application::SetPersistentDataPath(folder.path + "/blocker/data");
    EXPECT_FALSE(engine::Application::isPersistentDataPathUsable());

    GameManager* manager = CreateManager();
    manager->AddScore(12, Common::Score::ScoreType::Airtime);
    manager->GameSettings.AudioEnable = false;
    manager->SaveGameSettings();
    engine::Destroy(manager->gameObject());
    runtime.Frame();
    GameManager* next = CreateManager();
    engine::services::Log::SetQuiet(false);

    // What the player chose and scored holds for the session, unsaved.
    EXPECT_FALSE(next->GameSettings.AudioEnable);
    EXPECT_EQ(next->SessionStats.HighScore, 12);
    EXPECT_EQ(engine::services::Log::GetCounts().error, errorsBefore + 1);  // the one start-up message
    // Nothing written anywhere (the lock is the fixture's, from when its folder was in use).
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder.path), fs::directory_iterator()).size(), 2u);
    EXPECT_TRUE(fs::exists(folder.path + "/" + engine::services::DataFolder::LockFileName));
}

TEST_F(GameManagerTest, NamedPipesInPlaceOfTheFilesHoldNothingUp) {
    // Opened plainly, each of these would wait for ever for a writer or a reader.
    for (const char* name : {"/savegame.json", "/gamesettings.json", "/crash-report.jsonl", "/analytics.jsonl"}) {
        ASSERT_EQ(mkfifo((folder.path + name).c_str(), 0600), 0) << name;
    }
    engine::services::Log::SetQuiet(true);
    // SetUp set this path while the folder was still empty. It is set again now that the pipes
    // exist.
    engine::Application::SetPersistentDataPath(folder.path);
    GameManager* manager = CreateManager();
    EXPECT_EQ(manager->SessionStats.HighScore, 0);
    EXPECT_FALSE(manager->GameSettings.AudioEnable);  // unreadable settings: the type defaults
    manager->AddScore(7, Common::Score::ScoreType::Airtime);
    engine::services::Analytics::LogEvent("after pipes");
    engine::Destroy(manager->gameObject());
    runtime.Frame();
    engine::services::Log::SetQuiet(false);

    // The save took the pipe's place (moved aside); the logs' pipes were left alone.
    EXPECT_EQ(ReadJson(SavePath())["HighScore"], 7);
    // The file type is read without opening the entry, since opening a pipe could block the test
    // itself.
    EXPECT_EQ(fs::symlink_status(SavePath() + ".unreadable").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(folder.path + "/analytics.jsonl").type(), fs::file_type::fifo);
    engine::services::CrashReport::SetFolder({});
    engine::services::Analytics::SetFolder({});
}

TEST_F(GameManagerTest, PlayClockCountsRunningStretchesOfRealTime) {
    GameManager* manager = CreateManager();
    // Half a second passes before the run starts and must not appear in the play time.
    runtime.RunFrames(5);
    manager->Messenger().Publish(GamestartMessage(manager, 0));
    manager->SetGameState(GameManager::GameStates::Running);
    runtime.RunFrames(10);  // 1 s
    // The clock starts with the Running state, so the 0.5 s before it is left out and ten frames
    // give 1.0.
    EXPECT_NEAR(manager->GameTime(), 1.0f, 1e-3f);
    manager->SetGameState(GameManager::GameStates::Running);  // already running: no restart
    runtime.RunFrames(5);
    EXPECT_NEAR(manager->GameTime(), 1.5f, 1e-3f);

    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::Pause));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    manager->SetGameState(GameManager::GameStates::Pause);
    runtime.RunFrames(20);  // paused 2 s: the formula counts the stretch before the pause twice
    // The pause stored 1.5 s, and the stretch start was not moved: 1.5 s of play plus 2 s of pause
    // is another 3.5 s, which gives 5.0 in total while paused.
    EXPECT_NEAR(manager->GameTime(), 1.5f + 3.5f, 1e-3f);
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::PauseClose));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    manager->SetGameState(GameManager::GameStates::Running);
    runtime.RunFrames(10);
    // Entering Running from Pause restarts the stretch, so the reading falls back to the stored
    // 1.5 s plus the new 1.0 s.
    EXPECT_NEAR(manager->GameTime(), 2.5f, 1e-3f);
}

// Each Pause message adds the time since the stretch began without restarting it. After 1 s of
// play, two messages store 1 + 1 = 2 s, and the return to Running contributes nothing yet because
// no frame follows.
TEST_F(GameManagerTest, PausingTwiceAddsTheStretchTwice) {
    GameManager* manager = CreateManager();
    manager->SetGameState(GameManager::GameStates::Running);
    runtime.RunFrames(10);
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::Pause));
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::Pause));
    manager->SetGameState(GameManager::GameStates::Pause);
    manager->SetGameState(GameManager::GameStates::Running);  // restarts the stretch
    EXPECT_NEAR(manager->GameTime(), 2.0f, 1e-3f);
}

TEST_F(GameManagerTest, LoadingScreenClosePlacesTheCarAndOpensTheTermsFirst) {
    GameManager* manager = CreateManager();
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    auto* follow = camera->AddComponent<IsometricCameraFollow>();
    engine::GameObject* title = engine::GameObject::Create("Title");
    title->SetTag(Common::TAG_LOADINGSCREEN);
    auto* screen = title->AddComponent<LoadingScreen>();
    RegisterSpawnPoints(*manager, 1);
    std::vector<Common::ButtonType> seen;
    auto token = manager->Messenger().Subscribe<ButtonEventMessage>(
        [&](const ButtonEventMessage& m) { seen.push_back(m.Content()); });

    // The terms have not been accepted in a fresh folder, so closing the loading screen leads to
    // the terms panel instead of the main menu. All the effects checked below happen inside this
    // call.
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::LoadingScreenClose));

    engine::GameObject* car = manager->currentPlayerCar();
    ASSERT_NE(car, nullptr);
    // The registered point is (10, 0, 5) and the car is set 3 units above it, keeping the point's
    // heading of 90 degrees.
    EXPECT_EQ(car->transform()->position(), glm::vec3(10.0f, 3.0f, 5.0f));
    EXPECT_NEAR(car->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(follow->target(), car->transform());
    EXPECT_TRUE(screen->fadedOut());
    // The manager, first receiver, publishes from inside its handler, so that message
    // reaches later receivers before the one that caused it.
    EXPECT_EQ(seen, (std::vector<Common::ButtonType>{Common::ButtonType::TOSPanel, Common::ButtonType::LoadingScreenClose}));
    EXPECT_TRUE(manager->spawnPoints()[0].second);
    EXPECT_EQ(manager->spawnPoints()[0].first->position.y, 3.0f);  // the stored record itself
    const auto events = engine::services::Analytics::Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, engine::services::Analytics::EventAppOpen);
}

// With two points and two closes, the second car has to take the point the first one left unused.
// Replacing a car does not free its point, so both end up occupied.
TEST_F(GameManagerTest, SecondLoadingScreenCloseReplacesTheCarOnAnotherPoint) {
    GameManager* manager = CreateManager([](GameManager& m) { m.GameSettings.TOSAccepted = true; });
    manager->GameSettings.TOSAccepted = true;
    RegisterSpawnPoints(*manager, 2);
    std::vector<Common::ButtonType> seen;
    auto token = manager->Messenger().Subscribe<ButtonEventMessage>(
        [&](const ButtonEventMessage& m) { seen.push_back(m.Content()); });
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::LoadingScreenClose));
    // Held as a Ref so that its loss can be seen after the frame, when the replaced car is really
    // gone.
    engine::Ref<engine::GameObject> first(manager->currentPlayerCar());
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::LoadingScreenClose));
    runtime.Frame();
    EXPECT_FALSE(first);
    ASSERT_NE(manager->currentPlayerCar(), nullptr);
    EXPECT_TRUE(manager->spawnPoints()[0].second && manager->spawnPoints()[1].second);
    EXPECT_EQ(CountObjects("PlayerCar"), 1);
    // The terms are accepted here, so the manager's nested message is MainMenuStart. It is seen
    // first, ahead of the LoadingScreenClose that caused it.
    EXPECT_EQ(seen[0], Common::ButtonType::MainMenuStart);
}

TEST_F(GameManagerTest, NoSpawnPointStillPlacesTheCarUpright) {
    GameManager* manager = CreateManager();
    manager->Messenger().Publish(ButtonEventMessage(manager, Common::ButtonType::LoadingScreenClose));
    ASSERT_NE(manager->currentPlayerCar(), nullptr);
    // Without a point the car starts from the origin, still with the 3 units of height added.
    EXPECT_EQ(manager->currentPlayerCar()->transform()->position(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(manager->currentPlayerCar()->transform()->up(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST_F(GameManagerTest, MainMenuStartsTheMusicAndTheTermsPanelStopsIt) {
    GameManager* manager = CreateManager();
    // Four seconds of silent mono at 44100 samples per second. No frame runs between the checks,
    // so the music cannot simply reach its end and hide a missing stop.
    const auto music = engine::AudioClip::Create("music", std::vector<float>(44100 * 4, 0.0f), 1, 44100);
    engine::GameObject* player = engine::GameObject::Create("Music");
    auto* source = player->AddComponent<engine::AudioSource>();
    // Playing on wake is turned off so that isPlaying() can become true only through the main menu
    // message.
    source->SetPlayOnAwake(false);
    source->SetClip(music.get());
    player->AddComponent<Tarnwick::BackgrounMusicManager>();
    std::vector<Common::ButtonType> seen;
    auto token = manager->Messenger().Subscribe<ButtonEventMessage>(
        [&](const ButtonEventMessage& m) { seen.push_back(m.Content()); });

    manager->GameSettings.TOSAccepted = true;
    manager->ShowMainMenuOrTOS();
    EXPECT_TRUE(source->isPlaying());
    manager->GameSettings.TOSAccepted = false;
    manager->ShowMainMenuOrTOS();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(seen, (std::vector<Common::ButtonType>{Common::ButtonType::MainMenuStart, Common::ButtonType::TOSPanel}));
    // The source was given a raw clip pointer, and the clip is a local that dies before the
    // fixture's runtime does. The player is therefore destroyed first.
    engine::Destroy(player);
    runtime.Frame();
}

TEST_F(GameManagerTest, EveryScoreButTimePlaysTheScoreSound) {
    GameManager* manager = CreateManager();
    static char clipStandIn;  // the catalogue only passes the clip along
    // The pointer is compared but never dereferenced, so it does not need a real clip behind it.
    // Nothing here may try to play it.
    auto* clip = reinterpret_cast<engine::AudioClip*>(&clipStandIn);
    engine::GameObject::Create("Audio")->AddComponent<AudioManager>()->Score = clip;
    int sounds = 0;
    auto token = manager->Messenger().Subscribe<Tarnwick::AudioSourceMessage>([&](const Tarnwick::AudioSourceMessage& m) {
        EXPECT_EQ(m.Content().audioClip, clip);
        ++sounds;
    });
    // Time points add to the score silently. The later Drifting and Total points each send one
    // sound, and all three calls add up to 1 + 2 + 3 = 6.
    manager->AddScore(1, Common::Score::ScoreType::Time);
    EXPECT_EQ(sounds, 0);
    manager->AddScore(2, Common::Score::ScoreType::Drifting);
    manager->AddScore(3, Common::Score::ScoreType::Total);
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(manager->SessionStats.Score, 6);
    EXPECT_EQ(manager->SessionStats.DriftScore, 2);
}

// One input for the spawning test: how many points are registered, and how many power-ups of each
// of the two kinds should then appear.
struct SpawnCase {
    int points;
    int expectedPerKind;
};

class PowerUpSpawning : public GameManagerTest, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(PowerUpSpawning, SpreadsPowerUpsOverFreePointsAfterTheCountdown) {
    GameManager* manager = CreateManager([](GameManager& m) {
        m.PowerUps = {PowerUpTemplate(Common::PowerUpType::PartFix, "Repair"),
                      PowerUpTemplate(Common::PowerUpType::Boost, "Boost")};
    });
    RegisterSpawnPoints(*manager, GetParam().points);
    // The countdown begins with this message, so the frames below are counted from here.
    manager->Messenger().Publish(GamestartMessage(manager, 0));
    runtime.RunFrames(2);  // 0.2 s: nothing yet
    EXPECT_EQ(CountObjects("Repair") + CountObjects("Boost"), 0);
    runtime.RunFrames(5);  // 0.7 s: all of them (0.3 s to 0.6 s)
    EXPECT_EQ(CountObjects("Repair"), GetParam().expectedPerKind);
    EXPECT_EQ(CountObjects("Boost"), GetParam().expectedPerKind);
}

INSTANTIATE_TEST_SUITE_P(GameManager, PowerUpSpawning,
                         ::testing::Values(SpawnCase{11, 4}, SpawnCase{4, 1}, SpawnCase{1, 0}, SpawnCase{0, 0}),
                         [](const ::testing::TestParamInfo<SpawnCase>& info) {
                             return std::to_string(info.param.points) + "Points";
                         });

TEST_F(GameManagerTest, RemovedPowerUpIsReplacedElsewhereAndItsPointFreed) {
    GameManager* manager = CreateManager([](GameManager& m) {
        m.PowerUps = {PowerUpTemplate(Common::PowerUpType::PartFix, "Repair"),
                      PowerUpTemplate(Common::PowerUpType::Boost, "Boost")};
    });
    RegisterSpawnPoints(*manager, 3);
    auto occupied = manager->ReserveSpawnPoint();
    manager->SetGameState(GameManager::GameStates::Running);
    // A copy, not the stored record, so the manager has to find the point by its position rather
    // than by identity.
    auto where = std::make_shared<TransformCopy>(*occupied);
    where->position.y = 42.0f;  // height plays no part in freeing
    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::BoostRemoved, where)));
    // The replacement is delayed: nothing after 0.2 s, and one after 0.4 s. It is of the kind that
    // was removed, so BoostRemoved brings a Boost and no Repair.
    runtime.RunFrames(2);
    EXPECT_EQ(CountObjects("Boost"), 0);
    runtime.RunFrames(2);
    EXPECT_EQ(CountObjects("Boost"), 1);
    EXPECT_EQ(CountObjects("Repair"), 0);
    int occupiedCount = 0;
    for (const auto& [record, busy] : manager->spawnPoints()) {
        // Here identity is the right test, since the loop looks for the very record that was
        // reserved. It must be free again, and the one busy point belongs to the replacement,
        // which went elsewhere.
        if (record == occupied) {
            EXPECT_FALSE(busy);
        }
        occupiedCount += busy ? 1 : 0;
    }
    EXPECT_EQ(occupiedCount, 1);
}

TEST_F(GameManagerTest, ARecordOfferedTwiceIsOnePointAndKeepsItsOccupancy) {
    GameManager* manager = CreateManager();
    auto record = std::make_shared<TransformCopy>();
    manager->Messenger().Publish(SpawnPointMessage(manager, record));
    // With a single point registered, the reservation can return no other record, and it marks
    // that point as busy.
    ASSERT_EQ(manager->ReserveSpawnPoint(), record);
    manager->Messenger().Publish(SpawnPointMessage(manager, record));
    ASSERT_EQ(manager->spawnPoints().size(), 1u);
    EXPECT_TRUE(manager->spawnPoints()[0].second);
    // An equal record is another point: records count by identity, not by value.
    manager->Messenger().Publish(SpawnPointMessage(manager, std::make_shared<TransformCopy>(*record)));
    EXPECT_EQ(manager->spawnPoints().size(), 2u);
}

TEST_F(GameManagerTest, PowerUpMessagesOutsideARunAreIgnored) {
    GameManager* manager = CreateManager([](GameManager& m) {
        m.PowerUps = {PowerUpTemplate(Common::PowerUpType::Boost, "Boost")};
    });
    RegisterSpawnPoints(*manager, 3);
    manager->SetGameState(GameManager::GameStates::Dead);
    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::BoostRemoved,
                                                                           std::make_shared<TransformCopy>())));
    // Half a second is longer than the 0.4 s within which a replacement appears during a run, so
    // an unwanted one would be visible by now.
    runtime.RunFrames(5);
    EXPECT_EQ(CountObjects("Boost"), 0);
}

TEST_F(GameManagerTest, RepairReplacesADamagedCarKeepingItsHeading) {
    // A car without a body to count its parts reads as damaged.
    GameManager* manager = CreateManager();
    manager->SetGameState(GameManager::GameStates::Running);
    // The start rotation has pitch and roll as well as heading, so the checks can tell that only
    // the 135 degree heading is carried over.
    manager->InstantiatePlayer({0, 1, 0}, engine::Rotation::Euler(20.0f, 135.0f, 10.0f));
    engine::Ref<engine::GameObject> original(manager->currentPlayerCar());
    auto where = std::make_shared<TransformCopy>();
    where->position = {7, 0, 9};

    manager->Messenger().Publish(PowerUpMessage(manager, PowerUpMessageBody(Common::PowerUpType::PartFix, where)));
    engine::GameObject* fresh = manager->currentPlayerCar();
    ASSERT_NE(fresh, original.Get());
    // The new car takes the message's position as it is, without the 3 units of height used when
    // the loading screen closes.
    EXPECT_EQ(fresh->transform()->position(), glm::vec3(7, 0, 9));
    const glm::vec3 euler = fresh->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 135.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_NEAR(where->rotation.w, fresh->transform()->rotation().w, 1e-5f);  // the record takes the heading
    // The replacement already exists while the old car is still waiting to be destroyed; this
    // frame removes the old one.
    runtime.Frame();
    EXPECT_FALSE(original);
}

TEST_F(GameManagerTest, RepairLeavesAnIntactCar) {
    GameManager* manager = CreateManager([](GameManager& m) {
        // Replaces the default car set by CreateManager. The VehicleBody on a child gives the
        // manager parts to count, and with none missing the car counts as intact.
        m.CurrentPlayerCar = engine::Template("intact car", [] {
            engine::GameObject* car = engine::GameObject::Create("PlayerCar");
            car->AddComponent<Tarnwick::Vehicle::VehicleController>();
            engine::GameObject* body = engine::GameObject::Create("Body");
            body->transform()->SetParent(car->transform(), false);
            body->AddComponent<VehicleBody>();
            return car;
        });
    });
    manager->SetGameState(GameManager::GameStates::Running);
    manager->InstantiatePlayer({0, 1, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject* original = manager->currentPlayerCar();
    manager->Messenger().Publish(PowerUpMessage(
        manager, PowerUpMessageBody(Common::PowerUpType::PartFix, std::make_shared<TransformCopy>())));
    EXPECT_EQ(manager->currentPlayerCar(), original);
}

TEST_F(GameManagerTest, GetPowerUpByTypeReadsTheTemplatesWithoutWakingThem) {
    GameManager* manager = CreateManager([](GameManager& m) {
        m.PowerUps = {PowerUpTemplate(Common::PowerUpType::PartFix, "Repair"),
                      PowerUpTemplate(Common::PowerUpType::Boost, "Boost")};
    });
    EXPECT_EQ(manager->GetPowerUpByType(Common::PowerUpType::Boost).name(), "Boost");
    EXPECT_EQ(manager->GetPowerUpByType(Common::PowerUpType::PartFix).name(), "Repair");
    // No template has this type, so the lookup returns an empty template, which tests as false,
    // rather than failing.
    EXPECT_FALSE(manager->GetPowerUpByType(Common::PowerUpType::BoostEnd));
    runtime.Frame();
    EXPECT_EQ(CountObjects("Boost") + CountObjects("Repair"), 0);
}

TEST_F(GameManagerTest, OnAndroidTheAnalyticsCheckConfiguresTheSdk) {
    // The platform must be Android before the manager wakes, because the dependency check is
    // started then. It is set back only after the check has finished.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    GameManager* manager = CreateManager();
    engine::services::Analytics::WaitForDependencyChecks();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    using engine::services::Analytics;
    EXPECT_NE(manager->AnalyticsApp(), nullptr);
    EXPECT_TRUE(Analytics::CollectionEnabled());
    EXPECT_EQ(Analytics::UserId(), "00000000-0000-0000-0000-000000000000");
    EXPECT_DOUBLE_EQ(Analytics::SessionTimeoutSeconds(), 1800.0);
    EXPECT_TRUE(Analytics::UserProperty(Analytics::UserPropertySignUpMethod).has_value());
}

TEST_F(GameManagerTest, AnalyticsStayOffWhenTheCheckFailsOrOffAndroid) {
    using engine::services::Analytics;
    GameManager* desktop = CreateManager();
    Analytics::WaitForDependencyChecks();
    EXPECT_EQ(desktop->AnalyticsApp(), nullptr);
    engine::Destroy(desktop->gameObject());
    runtime.Frame();

    // The status has to be set before the second manager starts its check, so that this check
    // fails although the platform is now the right one.
    Analytics::SetDependencyStatusForTests(engine::services::DependencyStatus::UnavailableMissing);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    GameManager* phone = CreateManager();
    Analytics::WaitForDependencyChecks();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(phone->AnalyticsApp(), nullptr);
    EXPECT_EQ(Analytics::UserId(), "");
}

TEST_F(GameManagerTest, LocaleDiagnosticsRunUntilTheLocalizationIsReady) {
    engine::services::Localization::ResetForTests();  // not initialised yet: three ticks to go
    engine::Application::SetPlatform(engine::RuntimePlatform::WindowsPlayer);  // where the debug log writes
    CreateManager();
    // The diagnostics are the single routine in the scene here, so the count falling to zero later
    // means that they have ended.
    EXPECT_EQ(runtime.scene().routines().Count(), 1u);
    // Three frames and the 0.2 s wait take about 0.5 s, so ten frames leave room to spare.
    runtime.RunFrames(10);  // 1 s: ready after three frames, then 0.2 s of real time
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(runtime.scene().routines().Count(), 0u);
    EXPECT_EQ(engine::services::Log::LastLine(), "InitLocalization <--");
}
