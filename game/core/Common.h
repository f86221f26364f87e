#pragma once
// The game's shared vocabulary: constants, tags, file names, score values, analytics
// event names, start-up switches and every enumeration the messages carry. Components
// name these and never spell the values out themselves.
//
// Enumerations are scoped and int-backed: write Common::ButtonType::Pause, and
// static_cast<int>(...) where the number itself is wanted (logs, saved data).

#include <string>

namespace Tarnwick {

struct Common {
    Common() = delete;  // a holder of static members only

    // ---- constants
    static constexpr float TextTimeout = 3.0f;             // seconds
    static constexpr float TrickThreshHold = 1.0f;         // seconds a timed trick must last to count
    static constexpr float PartKillForce = 250.0f;         // newtons per kilogram kicking a broken-off part
    static constexpr float PowerUpDefaultLifeTime = 10.0f; // seconds
    static constexpr int RunCountAdsThreshold = 3;         // closed end screens before an interstitial advert
    static constexpr int SpeedKillThreshold = 5;           // km/h

    // ---- tags and names
    static inline const std::string TAG_PLAYER = "Player";
    static inline const std::string TAG_LOADINGSCREEN = "LoadingScreen";
    static inline const std::string TAG_SKIDMARKS_CONTROLLER = "SkidmarksController";
    static inline const std::string TAG_WORLD = "World";
    static inline const std::string TAG_AUTOMATIC_CAR = "AUTOMATIC_CAR";
    static inline const std::string TAG_AUTOMATIC_TURN_POINT = "TURNPOINT";
    static inline const std::string TAG_AUTOMATIC_END_POINT = "ENDPOINT";
    // BodyPartMessageRemove content meaning every part.
    static inline const std::string MESSAGE_ALL = "all";
    // A CameraMessage content that the cameras ignore.
    static inline const std::string CAMERA_AUDIO = "CAMERA_AUDIO";

    // ---- web pages (https only). Each may be replaced by an environment variable read
    // once at start-up; a value that the web-page opener would refuse, or that is not an
    // https address, keeps the default.
    static constexpr const char* DefaultHomepageUrl = "https://tarnwick.games";
    static constexpr const char* DefaultPrivacyUrl = "https://tarnwick.games/privacy";
    static constexpr const char* DefaultMusicUrl = "https://tarnwick.games/music-credits";
    // The safe form (WebPage::SafeUrl) of `variable`'s value when it is an https address
    // the opener accepts, otherwise `fallback`.
    static std::string UrlSetting(const char* variable, const std::string& fallback);
    static inline const std::string URL_HOMEPAGE = UrlSetting("STUNTCAR_URL_HOMEPAGE", DefaultHomepageUrl);
    static inline const std::string URL_PRIVACY = UrlSetting("STUNTCAR_URL_PRIVACY", DefaultPrivacyUrl);
    static inline const std::string URL_MUSIC = UrlSetting("STUNTCAR_URL_MUSIC", DefaultMusicUrl);

    // ---- saved files, appended directly to the persistent data folder
    static inline const std::string FILE_SAVEGAME = "/savegame.json";
    static inline const std::string FILE_GAMESETTINGS = "/gamesettings.json";

    // Switches chosen once at start-up; the game itself never changes them.
    struct Config {
        static inline bool EnableSpeedKill = true;        // read by nothing
        static inline bool EnableSuicideTimer = true;     // standing still too long ends the run
        static inline bool EnablePowerupLifeTime = false; // spawned power-ups expire
        static inline bool UseHardSteering = true;        // steering goes to full angle at once
    };

    // Points per unit of each trick.
    struct Score {
        static constexpr int Water = 2;
        static constexpr int Airtime = 2;    // per second
        static constexpr int TwoWheels = 2;  // per second
        static constexpr int Looping = 5;    // per roll or loop
        static constexpr int Barreling = 5;  // used by nothing
        static constexpr int Under = 1;
        static constexpr int LoopTheLoop = 10;
        static constexpr int Drift = 1;
        static constexpr int PartRemove = 3;
        static constexpr int TerrainProp = 2;

        enum class ScoreType : int {
            None = 0,
            Total = 1,
            Drifting = 2,
            Airtime = 3,
            TwoWheels = 4,
            Looping = 5,
            Rolling = 6,
            Under = 7,
            LoopTheLoop = 8,
            PartRemove = 9,
            Time = 10,
            TerrainProp = 11,
        };
    };

    // Analytics event names.
    struct Analytics {
        static inline const std::string KillBody = "killbody";
        static inline const std::string ConsentWithdraw = "ConsentWithdraw";
    };

    // ---- enumerations
    enum class BodyPartKillType : int {
        None = 0,  // a kill without further qualification (the idle timer)
        ForceKill = 1,
        ForceKillNoMessage = 2,
        ForceKillDontBreak = 3,
        PlayerDead = 4,  // the car has died; always sent last
    };
    enum class NearType : int { None = 0, HitStart = 1, HitEnd = 2, HitAlready = 3 };
    enum class WheelOffGround : int {
        None = 0,
        LeftStart = 1,
        LeftEnd = 2,
        RightStart = 3,
        RightEnd = 4,
        FrontStart = 5,
        FrontEnd = 6,
        RearStart = 7,
        RearEnd = 8,
        AllStart = 9,
        AllEnd = 10,
    };
    enum class RampLoopType : int { None = 0, LoopStartEnter = 1, LoopEndEnter = 2, LoopComplete = 3, RampStart = 4 };
    enum class Drift : int { None = 0, Start = 1, End = 2, Display = 3, NoDisplay = 4 };
    enum class ButtonType : int {
        None = 0,
        Left = 1,
        Right = 2,
        Pause = 3,
        PauseClose = 4,
        PauseCloseAbout = 5,
        AboutClose = 6,
        MainMenuStart = 7,
        MainMenuClose = 8,
        LoadingScreenStart = 9,
        LoadingScreenClose = 10,
        EndScreenStart = 11,
        EndScreenClose = 12,
        GameRestart = 13,
        BoostFinished = 14,
        TOSPanel = 15,
        OptionsShow = 16,   // the options panel opens over the main menu or the pause panel
        OptionsClose = 17,
    };
    enum class BoostType : int { None = 0, BoostStart = 1, BoostEnd = 2 };
    enum class PowerUpType : int {
        None = 0,
        PartFix = 1,
        PartFixRemoved = 2,
        Boost = 3,
        BoostRemoved = 4,
        BoostEnd = 5,
    };
    enum class TerrainPropType : int { None = 0, NonDestroyable = 1, Destroyable = 2, DestroyableFromBlender = 3 };
    enum class TrickBoosterType : int { None = 0, Front = 1, Rear = 2, Sideways = 3 };
    enum class SuicideMessageType : int { None = 0, Start = 1, Stop = 2 };
    enum class AudioSourceMessageType : int { None = 0, UI = 1 };

    // ---- helpers

    // Development output: on a phone only in a development build, on the Windows player
    // and the Windows editor always, elsewhere nothing.
    static void DEBUG_LOG(const std::string& message);
    // Whether DEBUG_LOG writes anything on the current platform and build.
    static bool IsDebugLogEnabled();

    // The kind a power-up had before it was removed, so a replacement of the same kind
    // can be spawned; None for every value that is not a "removed" kind.
    static constexpr PowerUpType PowerUpTypeByRemoved(PowerUpType powerUpType) {
        switch (powerUpType) {
            case PowerUpType::PartFixRemoved: return PowerUpType::PartFix;
            case PowerUpType::BoostRemoved: return PowerUpType::Boost;
            default: return PowerUpType::None;
        }
    }
};

}  // namespace Tarnwick
