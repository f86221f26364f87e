#pragma once
// Saves a picture of the screen: the screenshot key (F12 unless rebound) on the desktop, or a button the content places
// (ScreenshotButton). On a phone the picture goes to the camera folder and the gallery
// is told about it; on the desktop to the user's pictures folder. Pictures are named
// after the time of day ("Screenshot953.png" at 09:05:03); a name already taken gets a
// number ("Screenshot953-2.png"), so no picture ever replaces another. The picture is
// moved only once the capture has been written, and a capture that fails is reported.
// One per application; it survives scene loads.

#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

class ScreenshotManager : public engine::Behaviour {
public:
    static ScreenshotManager* Instance() { return _instance; }

    // The time of day the names are made from; tests set a fake clock.
    std::function<std::tm()> Clock;
    float CaptureTimeout = 1.0f;  // real seconds to wait for the capture to be written

    // Starts saving a picture of the screen as it is at the end of this frame.
    void SaveScreenshot();

    // "Screenshot" + hour, minute and second without leading zeros + ".png".
    static std::string FileNameAt(const std::tm& time);
    // The camera folder on a phone, the game's pictures folder on the desktop.
    static std::string TargetFolder();

    // Where the last successful save put its picture (empty before), and how many failed.
    const std::string& LastSavedPath() const { return _lastSavedPath; }
    int FailedSaves() const { return _failedSaves; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine DoSaveScreenshot();
    void Report(const std::string& problem);

    static inline ScreenshotManager* _instance = nullptr;
    std::string _lastSavedPath;
    int _failedSaves = 0;
    int _captures = 0;  // numbers the temporary capture files
};
