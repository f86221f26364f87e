#pragma once
// Facts about the running program: platform, build kind, version, data folder, quitting.

#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
};

const char* ToString(RuntimePlatform platform);

class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);  // --platform
    static bool isEditor();
    static bool isMobilePlatform();  // Android or iOS
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    static std::string version();  // "0.1.0"
    static int versionCode();      // increases with every release
    static std::string productName();

    // Per-user folder for saves and logs (created on first use); --data-dir overrides it.
    static std::string persistentDataPath();
    // False when that folder cannot be used (said once at start-up): nothing is saved.
    static bool isPersistentDataPathUsable();
    static void SetPersistentDataPath(const std::string& folder);

    // Opens a web page in the system browser; only http and https addresses.
    static bool OpenURL(const std::string& url);

    // Frames a second the frame loop on the system clock waits for at most (-1: as fast
    // as it can, or the display's rate with vertical sync). The manual clock ignores it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);  // <= 0 means -1

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool isQuitRequested();
    static void ResetQuitForTests();
};

}  // namespace engine
