/*
 * Takes pictures through a complete runtime with a null renderer, both single shots and a scripted
 * camera tour, and judges the result mainly by the files found on disk. The base fixture points
 * the data folder, the phone's storage and the platform at scratch values before it builds the
 * runtime, and restores them once the runtime is gone. A single shot is named after a clock the
 * test sets, and needs some frames after the request before it reaches its folder. The tour
 * fixture adds four objects to photograph and steps frames until the tour reports its end, noting
 * where the camera stands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/services/CrashReport.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "engine/services/PicturesFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/services/AutoScreenshot.h"
#include "game/services/ScreenshotButton.h"
#include "game/services/ScreenshotManager.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using engine::services::PicturesFolder;

namespace {

// Sorted, because a directory is listed in no particular order. A folder that does not exist gives
// an empty list instead of an exception, thanks to the error code.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the time of day is filled in, as the picture names are built from it: 9, 5 and 3 give
// Screenshot953.png. The other fields stay zero.
std::tm At(int hour, int minute, int second) {
    std::tm time{};
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// A runtime with the null renderer (whose captures are black pictures of the screen
// size), the data folder and the phone's storage in scratch folders.
class ScreenshotTest : public ::testing::Test {
protected:
    // The folders and the platform are set before the runtime is created, so whatever starts with
    // it already sees the scratch values.
    void SetUp() override {
        engine::services::Log::SetQuiet(true);
        engine::services::CrashReport::ClearForTests();
        PicturesFolder::ResetForTests();
        engine::Application::SetPersistentDataPath(data.Path());
        PicturesFolder::SetExternalStorageRoot(storage.Path());
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        runtime = std::make_unique<engine::Runtime>();
        // Each frame lasts a quarter of a second, which turns the frame counts in the tests into
        // waiting times: three frames are 0.75 s and eight are 2 s.
        runtime->SetFrameStep(0.25f);
        engine::RenderOptions options;
        // This size also appears in the names of the tour's pictures, as in
        // screenshot_320x200_0.png.
        options.window.width = 320;
        options.window.height = 200;
        std::string error;
        engine::RenderSystem::Install(*runtime, options, error);
        engine::GameObject* eye = engine::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->AddComponent<engine::Camera>();
    }
    void TearDown() override {
        // The runtime goes first, while its folders and platform are still in force. Resetting the
        // paths earlier would let objects that are still alive see the real ones.
        runtime.reset();
        AutoScreenshot::SetFolder({});
        PicturesFolder::ResetForTests();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Application::SetPersistentDataPath({});
        engine::services::Log::SetQuiet(false);
    }

    ScreenshotManager* Manager(std::tm time) {
        auto* manager = engine::GameObject::Create("ScreenshotManager")->AddComponent<ScreenshotManager>();
        // The manager asks for the time through this function, which reads the fixture's clock at
        // each call. A test can therefore move the time later without touching the manager. The
        // captured fixture outlives the manager, which goes with the runtime in TearDown.
        manager->Clock = [this] { return clock; };
        clock = time;
        return manager;
    }
    void Save(ScreenshotManager* manager, std::tm time) {
        clock = time;
        manager->SaveScreenshot();
        // A capture is not finished when SaveScreenshot returns; these frames let it be written
        // and moved to its target.
        runtime->RunFrames(3);
    }
    // A regular file where a folder is wanted: nothing can be written below it.
    std::string Blocked() {
        // A path below a regular file fails for every user, whereas a folder made read-only would
        // still accept files from an administrator. The blocker itself lies in the data folder, so
        // listings of that folder include it.
        std::ofstream(data / "blocker") << "not a folder";
        return data / "blocker/pictures";
    }

    testsupport::TempFolder data{"stuntcar-shots-data"};
    testsupport::TempFolder storage{"stuntcar-shots-phone"};
    std::unique_ptr<engine::Runtime> runtime;
    std::tm clock{};
};

TEST_F(ScreenshotTest, NamesThatRepeatGetANumberInsteadOfReplacingAPicture) {
    ScreenshotManager* manager = Manager(At(9, 5, 3));
    // The parts of the time are joined without leading zeros, so different times can share a name:
    // 9, 5, 53 and 9, 55, 3 both give 9553, while 9, 5, 3 gives 953. The later pictures of a
    // shared name get -2 and -3.
    Save(manager, At(9, 5, 3));
    Save(manager, At(9, 5, 53));
    Save(manager, At(9, 55, 3));  // the same digits as 09:05:53
    Save(manager, At(9, 55, 3));  // twice within one second
    const std::string camera = storage / "DCIM/Camera";
    EXPECT_EQ(PicturesFolder::CameraFolder(), camera) << "a desktop build keeps the phone's storage to itself";
    // The numbered names come before the plain one because a hyphen sorts before a full stop.
    EXPECT_EQ(Names(camera), (std::vector<std::string>{"Screenshot953.png", "Screenshot9553-2.png",
                                                       "Screenshot9553-3.png", "Screenshot9553.png"}));
    EXPECT_EQ(manager->LastSavedPath(), camera + "/Screenshot9553-3.png");
    EXPECT_EQ(PicturesFolder::AnnouncedForTests().size(), 4u) << "the gallery hears of each picture";
    EXPECT_EQ(manager->FailedSaves(), 0);
    // The intermediate capture files must be gone from the data folder once the pictures have been
    // moved.
    for (const std::string& name : Names(data.Path())) EXPECT_EQ(name.find(".capture"), std::string::npos) << name;
}

TEST_F(ScreenshotTest, TheDesktopSavesIntoTheGamesPicturesFolder) {
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    // Set before the save, which looks up the folder, and removed straight after it, since the
    // environment belongs to the whole process and would redirect later tests.
    setenv("XDG_PICTURES_DIR", (data / "Bilder").c_str(), 1);
    ScreenshotManager* manager = Manager(At(14, 0, 9));
    Save(manager, At(14, 0, 9));
    unsetenv("XDG_PICTURES_DIR");
    // 14:00:09 gives 1409, as the zero minute still contributes one digit.
    EXPECT_EQ(Names(data / "Bilder/Stunt Car"), std::vector<std::string>{"Screenshot1409.png"});
    EXPECT_TRUE(PicturesFolder::AnnouncedForTests().empty());
    // The phone's storage root is still set from SetUp, so it is the platform that decides where a
    // picture goes.
    EXPECT_FALSE(fs::exists(storage / "DCIM"));
}

TEST_F(ScreenshotTest, ACaptureThatIsNeverWrittenIsReportedAndNothingMoves) {
    ScreenshotManager* manager = Manager(At(10, 0, 0));
    // Here the capture itself cannot be written, unlike a failure of the later move, which has its
    // own test.
    engine::Application::SetPersistentDataPath(Blocked());
    manager->SaveScreenshot();
    runtime->RunFrames(8);  // past the second the capture is waited for
    EXPECT_EQ(manager->FailedSaves(), 1);
    EXPECT_TRUE(manager->LastSavedPath().empty());
    EXPECT_FALSE(fs::exists(storage / "DCIM/Camera")) << "nothing is moved before the capture exists";
    const auto entries = engine::services::CrashReport::Entries();
    // Guards back() below, which needs at least one entry. The newest entry has to be the one
    // about this picture.
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries.back().text.find("Screenshot1000.png was not written"), std::string::npos);
}

TEST_F(ScreenshotTest, AnUnwritableTargetKeepsThePictureInTheDataFolder) {
    ScreenshotManager* manager = Manager(At(10, 0, 0));
    // Only the target is blocked. The capture succeeds in the data folder and the move fails,
    // which counts as a failed save but leaves the picture there under its final name.
    PicturesFolder::SetExternalStorageRoot(Blocked());
    Save(manager, At(10, 0, 0));
    EXPECT_EQ(manager->FailedSaves(), 1);
    const std::vector<std::string> kept = Names(data.Path());
    EXPECT_NE(std::find(kept.begin(), kept.end(), "Screenshot1000.png"), kept.end());
}

TEST_F(ScreenshotTest, F12OnTheDesktopAndTheContentsButtonSaveAPicture) {
    engine::InputSystem& input = engine::InputSystem::Install(*runtime);
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    setenv("XDG_PICTURES_DIR", (data / "Pictures").c_str(), 1);
    ScreenshotManager* manager = Manager(At(8, 0, 1));
    engine::GameObject* buttonObject = engine::GameObject::Create("ScreenshotButton");
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    buttonObject->AddComponent<ScreenshotButton>();
    // Gives the new components one frame before any input arrives, so the button's listener is in
    // place when it is invoked.
    runtime->Frame();
    input.InjectKey(engine::KeyCode::F12, true);
    // F12 stays down for all three frames and still gives a single picture: the list below holds
    // one for the key and one for the button. The clock has not moved in between, so the second is
    // named 801-2.
    runtime->RunFrames(3);
    input.InjectKey(engine::KeyCode::F12, false);
    button->onClick.Invoke();
    runtime->RunFrames(3);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(Names(data / "Pictures/Stunt Car"), (std::vector<std::string>{"Screenshot801-2.png", "Screenshot801.png"}));
    EXPECT_EQ(manager->FailedSaves(), 0);
}

TEST_F(ScreenshotTest, ASecondManagerRemovesItself) {
    ScreenshotManager* first = Manager(At(1, 2, 3));
    engine::GameObject::Create("Second")->AddComponent<ScreenshotManager>();
    // The second manager is gone after one frame, together with its object, and the first remains
    // the instance.
    runtime->Frame();
    EXPECT_EQ(ScreenshotManager::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

// The tour around four objects, with the camera's pose recorded at every picture.
class CaptureTourTest : public ScreenshotTest {
protected:
    // The folder is set before the component exists. The objects are added in the order of their
    // names, so the digit at the end of a name is also the index in tracks, which Run relies on.
    AutoScreenshot* StartTour(const std::string& folder) {
        AutoScreenshot::SetFolder(folder);
        auto* tour = engine::GameObject::Create("AutoScreenshot")->AddComponent<AutoScreenshot>();
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* track = engine::GameObject::Create("Track" + std::to_string(i));
            track->transform()->SetPosition(glm::vec3(100.0f * static_cast<float>(i), 0.0f, 0.0f));
            tour->tracks.push_back(track);
        }
        return tour;
    }
    // Runs the tour to its end; returns (track index, local position) of each view taken.
    std::vector<std::pair<int, glm::vec3>> Run(AutoScreenshot* tour) {
        std::vector<std::pair<int, glm::vec3>> views;
        engine::Transform* eye = engine::Camera::main()->gameObject()->transform();
        // The limit ends the loop if a tour gets stuck; callers that need a complete tour check
        // Finished() themselves.
        for (int frame = 0; frame < 200 && !tour->Finished(); ++frame) {
            const glm::vec3 before = eye->localPosition();
            runtime->Frame();
            // The tour hangs the camera under the object it photographs, so a view counts once
            // there is a parent and the local position changed during this frame. The first view
            // is taken even without a change. Two views in a row must therefore differ in local
            // position to be recorded separately.
            if (eye->parent() && (views.empty() || eye->localPosition() != before)) {
                const std::string name = eye->parent()->gameObject()->name();
                views.emplace_back(name.back() - '0', eye->localPosition());
            }
        }
        return views;
    }
};

TEST_F(CaptureTourTest, TakesFifteenViewsInOrderAroundFourObjects) {
    AutoScreenshot* tour = StartTour(data / "tour");
    // Set to the opposite of what the tour needs, so the check below proves that the tour switches
    // it.
    engine::Camera::main()->SetOrthographic(true);  // as the game camera is
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<engine::ui::Canvas>();
    // Belongs to no object and never runs; it only supplies the default lists of views to compare
    // with.
    const AutoScreenshot table;  // the views as the tour lists them
    const auto views = Run(tour);
    ASSERT_TRUE(tour->Finished());
    EXPECT_FALSE(engine::Camera::main()->orthographic()) << "store pictures are taken in perspective";
    EXPECT_FALSE(menu->enabled()) << "the pictures show the world without the panels";
    std::vector<std::pair<int, glm::vec3>> expected;
    const std::vector<const std::vector<AutoScreenshot::Location>*> lists = {
        &table.positionsTrack1, &table.positionsTrack2, &table.positionsTrack3, &table.positionsParts};
    for (int track = 0; track < 4; ++track)
        for (const auto& view : *lists[static_cast<std::size_t>(track)]) expected.emplace_back(track, view.Position);
    // Fixes the total separately, as the comparison with the lists alone would also pass if views
    // were dropped from the table.
    ASSERT_EQ(expected.size(), 15u);
    EXPECT_EQ(views, expected);
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i) names.push_back("screenshot_320x200_" + std::to_string(i) + ".png");
    // Sorted as text like the listing, where number 10 comes before number 2.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Names(data / "tour"), names);
    EXPECT_EQ(tour->Written().size(), 15u);
    EXPECT_EQ(tour->Failures(), 0);
}

TEST_F(CaptureTourTest, NumberingGoesOnFromThePicturesAlreadyThere) {
    const std::string folder = data / "tour";
    // Two pictures of the tested size with a gap at 1, one of another size and one unrelated file:
    // only the first two may influence the numbering.
    fs::create_directories(folder);
    for (const char* name : {"screenshot_320x200_0.png", "screenshot_320x200_2.png", "screenshot_640x480_0.png",
                             "notes.txt"})
        std::ofstream(folder + "/" + name) << "x";
    AutoScreenshot::SetFolder(folder);
    // Asking for a name does not reserve it, so the tour's first picture below gets the same
    // number 3.
    EXPECT_EQ(AutoScreenshot::GetUniqueFilename(320, 200, true), folder + "/screenshot_320x200_3.png")
        << "two of this size: number 2 is taken, so 3";
    AutoScreenshot* tour = StartTour(folder);
    Run(tour);
    EXPECT_EQ(tour->Written().front(), folder + "/screenshot_320x200_3.png");
    // Fifteen pictures from 3 onwards end at 17, and the gap at 1 is never filled.
    EXPECT_EQ(tour->Written().back(), folder + "/screenshot_320x200_17.png");
    EXPECT_EQ(Names(folder).size(), 4u + 15u);
}

TEST_F(CaptureTourTest, AnUnwritableFolderIsReportedAndNothingIsHalfWritten) {
    AutoScreenshot* tour = StartTour(Blocked());
    Run(tour);
    ASSERT_TRUE(tour->Finished());
    EXPECT_TRUE(tour->Written().empty());
    // A failed picture does not stop the tour: it goes through all the views and counts each as a
    // failure.
    EXPECT_EQ(tour->Failures(), 15);
    // Walks the whole data folder, subfolders included, so a partial picture left anywhere in it
    // would be found.
    for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
        const std::string name = entry.path().filename().string();
        // The logs and the data folder's lock are the game's own, not the tour's.
        EXPECT_TRUE(name == "blocker" || entry.path().extension() == ".jsonl" ||
                    name == engine::services::DataFolder::LockFileName)
            << "left behind: " << name;
    }
}

}  // namespace
