/*
 * Captures the screen to a temporary file and then moves it to its final folder under a free name.
 * The key in Update and outside callers both go through SaveScreenshot, which starts a coroutine
 * that spreads the work over several frames. Success updates the last saved path, while failures
 * go through Report, which counts and logs them.
 */
#include "game/services/ScreenshotManager.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"
#include "engine/services/PicturesFolder.h"
#include "engine/services/UniqueFileName.h"
#include "game/services/GameControls.h"

namespace {
std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
}  // namespace

void ScreenshotManager::Awake() {
    if (_instance && _instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void ScreenshotManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here, so the check keeps it from clearing
    // the real holder's pointer.
    if (_instance == this) _instance = nullptr;
}

void ScreenshotManager::Update() {
    if (!engine::Application::isMobilePlatform() && Tarnwick::GameControls::PressedThisFrame(Tarnwick::ControlBindings::Action::Screenshot)) SaveScreenshot();
}

void ScreenshotManager::SaveScreenshot() { StartCoroutine(DoSaveScreenshot()); }

std::string ScreenshotManager::FileNameAt(const std::tm& time) {
    // Different times can give the same name: 1:11:05 and 11:01:05 both become
    // "Screenshot1115.png". MoveInto settles such clashes with a number.
    return "Screenshot" + std::to_string(time.tm_hour) + std::to_string(time.tm_min) + std::to_string(time.tm_sec) +
           ".png";
}

std::string ScreenshotManager::TargetFolder() {
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        return engine::services::PicturesFolder::CameraFolder();
    return engine::services::PicturesFolder::DesktopScreenshots();
}

engine::Routine ScreenshotManager::DoSaveScreenshot() {
    engine::WaitForEndOfFrame drawn;
    // Waits until the frame is drawn, so the picture shows it complete.
    co_await drawn;
    const std::string name = FileNameAt(Clock ? Clock() : LocalTimeNow());
    const std::string dataFolder = engine::Application::persistentDataPath();
    // Each save captures to a name of its own, so two saves in one frame never meet.
    const std::string capture = dataFolder + "/.capture-" + std::to_string(++_captures) + "-" + name;
    engine::ScreenCapture::CaptureScreenshot(capture);

    // Real time keeps the timeout running even when the game's time scale is zero.
    const float deadline = engine::Time::realtimeSinceStartup() + CaptureTimeout;
    std::error_code ignored;
    // Looks for the file once a frame. With the error code, a failed lookup counts as "not there
    // yet" instead of throwing.
    while (!std::filesystem::exists(capture, ignored)) {
        if (engine::Time::realtimeSinceStartup() > deadline) {
            Report("the capture for " + name + " was not written");
            co_return;
        }
        engine::WaitForNextFrame frame;
        co_await frame;
    }

    const std::string folder = TargetFolder();
    std::string saved, error;
    if (!engine::services::UniqueFileName::MoveInto(capture, folder, name, saved, error)) {
        // The picture stays in the data folder under its own name rather than being lost.
        std::string kept, keepError;
        // Even when this second move works, the save counts as failed and _lastSavedPath keeps its
        // earlier value.
        engine::services::UniqueFileName::MoveInto(capture, dataFolder, name, kept, keepError);
        Report(error + (kept.empty() ? "" : "; the picture was kept as " + kept));
        co_return;
    }
    _lastSavedPath = saved;
    engine::services::Log::Info("screenshot saved to " + saved);
    // The gallery gets the path MoveInto returned, since the final name may differ from the one
    // asked for.
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        engine::services::PicturesFolder::AnnounceToGallery(saved);
}

void ScreenshotManager::Report(const std::string& problem) {
    ++_failedSaves;
    engine::services::Log::Error("screenshot: " + problem);
    engine::services::CrashReport::Log("ScreenshotManager: " + problem);
}
