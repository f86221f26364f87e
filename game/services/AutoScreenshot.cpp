/*
 * Takes a tour of fixed camera views and saves a picture of each. The constructor fills the view
 * lists, Start pairs them with the track objects, prepares the main camera and launches the
 * nextScreen coroutine. Each step of it first settles the previous capture through
 * CheckLastCapture and then lets TakeView pose the camera and request the next one. The two steps
 * are linked by _pending, the path of the picture still awaited, and the outcomes gather in
 * _written and _failures for the closing log line.
 */
#include "game/services/AutoScreenshot.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Screen.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"

namespace {
// Guards g_folder, which both SetFolder and Folder access.
std::mutex g_folderMutex;
std::string g_folder;

// Takes position before angles, while Location is initialised with the rotation first.
AutoScreenshot::Location View(engine::Vector3 position, engine::Vector3 euler) {
    return {engine::Rotation::Euler(euler), position};
}
}  // namespace

AutoScreenshot::AutoScreenshot() {
    // Positions and angles are relative to the track object, since TakeView applies them as a
    // local pose; moving a track moves its views with it.
    positionsTrack1 = {View({0, 2.5f, 6}, {12.5f, 180, -2}), View({0, 3, -14}, {12.5f, 180, 1}),
                       View({-20, 17, 52}, {33, 135, 1.5f}), View({15, 66, -6}, {90, 90, 0}),
                       View({5, 4.5f, -44}, {27, 90, 2})};
    positionsTrack2 = {View({14, 2, -4.5f}, {10.5f, 6, -4.5f}), View({26, 7, 12.5f}, {22, 48, 1}),
                       View({96.5f, 3.5f, 21.5f}, {22, 200, -1}), View({83, 7.5f, -43}, {22, 300, -1.3f}),
                       View({51, 76, -2}, {90, 90, 0})};
    positionsTrack3 = {View({94, 7.5f, 37.5f}, {16, 230, 0}), View({51.5f, 5, 24.5f}, {16, 228, 0}),
                       View({42, 86, 15}, {90, 90, 0})};
    positionsParts = {View({45, 33.5f, -4}, {38, -90, 0}), View({-9, 66.5f, -4}, {90, -90, 0})};
}

std::string AutoScreenshot::Folder() {
    {
        // The copy is made under the lock, which is released before the platform path is queried.
        // An empty g_folder selects the default below.
        std::lock_guard lock(g_folderMutex);
        if (!g_folder.empty()) return g_folder;
    }
    return engine::Application::persistentDataPath() + "/screenshots";
}

void AutoScreenshot::SetFolder(const std::string& folder) {
    std::lock_guard lock(g_folderMutex);
    g_folder = folder;
}

std::string AutoScreenshot::GetUniqueFilename(int width, int height, bool) {
    const std::string folder = Folder();
    std::error_code code;
    // Errors go to the code instead of throwing. If the folder cannot be made, a path is still
    // returned and the missing picture is counted later by CheckLastCapture.
    std::filesystem::create_directories(folder, code);
    const std::string prefix = "screenshot_" + std::to_string(width) + "x" + std::to_string(height);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(code) && name.rfind(prefix, 0) == 0 && name.size() >= 4 &&
            name.compare(name.size() - 4, 4, ".png") == 0)
            ++count;
    }
    // A gap in the numbering (a deleted picture) must not make the next one replace another.
    std::string path;
    // The count is only a starting point. With _0, _2 and _3 present, count is 3, _3 is found
    // taken, and _4 is returned.
    do {
        path = folder + "/" + prefix + "_" + std::to_string(count++) + ".png";
    } while (std::filesystem::exists(path, code));
    return path;
}

void AutoScreenshot::Start() {
    // Order matters: entry i belongs to tracks[i], so the parts views use tracks[3].
    const std::vector<std::vector<Location>*> lists = {&positionsTrack1, &positionsTrack2, &positionsTrack3,
                                                       &positionsParts};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // A missing track drops only its own views; the later lists keep their index.
        if (i >= tracks.size() || !tracks[i]) {
            engine::services::CrashReport::Log("AutoScreenshot: track " + std::to_string(i) + " is not set; its views are skipped");
            continue;
        }
        // The list is copied, so nextScreen can consume its views while the member lists stay
        // whole.
        trackLocations.push_back({tracks[i], *lists[i]});
    }
    mainCamera = engine::Camera::main();
    if (!mainCamera) engine::services::CrashReport::Log("AutoScreenshot: the scene has no main camera");
    if (engine::Camera* camera = mainCamera.Get()) {
        camera->SetEnabled(true);
        // The views are eye-level and aerial shots: store pictures want perspective even
        // where the game plays with an orthographic camera.
        camera->SetOrthographic(false);
        camera->SetFieldOfView(StoreFieldOfView);
        camera->SetNearClipPlane(StoreNearClip);
        camera->SetFarClipPlane(StoreFarClip);
        // Other behaviours on the camera object are switched off so they cannot alter the pose
        // between TakeView and the capture. The camera itself is a behaviour too and must be left
        // out.
        for (engine::Behaviour* behaviour : camera->gameObject()->GetComponents<engine::Behaviour>()) {
            if (behaviour != camera) behaviour->SetEnabled(false);
        }
    }
    StartCoroutine(nextScreen(1.0f));
}

// Each pass takes one view or drops one finished track, then waits. A single track with two views
// needs four passes: two captures, one removal and one closing wait, so about four seconds at a
// waitTime of 1.
engine::Routine AutoScreenshot::nextScreen(float waitTime) {
    for (;;) {
        // Has to run before TakeView, which overwrites _pending.
        CheckLastCapture();
        if (trackLocations.empty()) {
            engine::WaitForSecondsRealtime last{waitTime};
            co_await last;
            CheckLastCapture();
            break;
        }
        TrackLocation& current = trackLocations.front();
        if (current.positionsTrack.empty()) {
            trackLocations.erase(trackLocations.begin());
        } else {
            // Copied because the erase below would leave a reference dangling.
            const Location view = current.positionsTrack.front();
            current.positionsTrack.erase(current.positionsTrack.begin());
            TakeView(current.trackObject.Get(), view);
        }
        // Real time, so a paused game (the menus) does not hold the tour up.
        engine::WaitForSecondsRealtime step{waitTime};
        co_await step;
    }
    _finished = true;
    engine::services::Log::Info("capture tour: " + std::to_string(_written.size()) + " pictures in " + Folder() +
                                (_failures ? ", " + std::to_string(_failures) + " failed" : ""));
    if (QuitWhenDone) engine::Application::Quit();
}

void AutoScreenshot::TakeView(engine::GameObject* track, const Location& view) {
    engine::Camera* camera = mainCamera.Get();
    // Returns with _pending still empty, so this failure is not counted a second time by
    // CheckLastCapture.
    if (!camera || !track) {
        ++_failures;
        engine::services::Log::Error("capture tour: no camera or track object for a view");
        return;
    }
    engine::Transform* eye = camera->gameObject()->transform();
    eye->SetParent(track->transform());
    eye->SetPositionAndRotation(track->transform()->position(), track->transform()->rotation());
    // Parenting comes first so that these local values are measured from the track; they replace
    // the pose set just above.
    eye->SetLocalPosition(view.Position);
    eye->SetLocalRotation(view.Rotation);
    // Repeated for each view, so canvases that appeared since the last one are hidden as well.
    if (HideInterface) HideCanvases();
    // Remembered because the file is looked for only on the next pass, giving the capture the wait
    // time to be written.
    _pending = GetUniqueFilename(engine::Screen::width(), engine::Screen::height(), true);
    engine::ScreenCapture::CaptureScreenshot(_pending);
}

void AutoScreenshot::HideCanvases() {
    for (engine::GameObject* root : engine::Runtime::Current().scene().GetRootGameObjects()) {
        for (engine::ui::Canvas* canvas : root->GetComponentsInChildren<engine::ui::Canvas>(true))
            canvas->SetEnabled(false);
    }
}

void AutoScreenshot::CheckLastCapture() {
    // Empty means no capture is outstanding, as on the first pass.
    if (_pending.empty()) return;
    std::error_code code;
    // The name was unused when it was chosen, so a file found there now is taken as this capture's
    // result.
    if (std::filesystem::exists(_pending, code)) {
        _written.push_back(_pending);
    } else {
        ++_failures;
        engine::services::Log::Error("capture tour: " + _pending + " could not be written");
        engine::services::CrashReport::Log("AutoScreenshot: " + _pending + " could not be written");
    }
    _pending.clear();
}
