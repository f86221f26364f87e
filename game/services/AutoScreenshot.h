#pragma once
// The capture tour for store pictures: it moves the main camera through a fixed list of
// fifteen views around four objects of the scene, one view a second, and saves a
// picture of each into a screenshots folder ("screenshot_1920x1080_0.png", ...). The
// numbering goes on from the pictures already there, and a picture never replaces
// another. While the tour runs it owns the camera: the camera's other behaviours (the
// follow camera) are switched off and it looks in perspective.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

class AutoScreenshot : public engine::Behaviour {
public:
    // One view, relative to its track object.
    struct Location {
        engine::Quaternion Rotation;
        engine::Vector3 Position;  // metres
    };
    struct TrackLocation {
        engine::Ref<engine::GameObject> trackObject;
        std::vector<Location> positionsTrack;
    };

    std::vector<engine::Ref<engine::GameObject>> tracks;  // set by the scene; entries 0 to 3 are used
    engine::Ref<engine::Camera> mainCamera;               // the main camera, taken before the first frame
    std::vector<Location> positionsTrack1, positionsTrack2, positionsTrack3, positionsParts;
    std::vector<TrackLocation> trackLocations;  // the tour's work list
    bool QuitWhenDone = false;                  // ends the program after the last picture
    float StoreFieldOfView = 60.0f;             // degrees, vertical, of the camera during the tour
    float StoreNearClip = 0.3f;                 // metres: the game's orthographic camera reaches behind itself,
    float StoreFarClip = 1000.0f;               // metres  which a perspective view cannot (its depth would fight)
    bool HideInterface = true;                  // the pictures show the world, not the panels over it

    AutoScreenshot();

    // The folder the pictures go to: the one set, else <persistent data folder>/screenshots.
    static std::string Folder();
    static void SetFolder(const std::string& folder);
    // The next free picture path: "<folder>/screenshot_<w>x<h>_<n>.png", n counting the
    // pictures of that size already there (and skipping a name that is taken).
    static std::string GetUniqueFilename(int width, int height, bool screenshot);

    engine::Routine nextScreen(float waitTime);

    // The pictures written so far, the captures that failed, and whether the tour is over.
    const std::vector<std::string>& Written() const { return _written; }
    int Failures() const { return _failures; }
    bool Finished() const { return _finished; }

    void Start() override;
    void Update() override {}

private:
    void TakeView(engine::GameObject* track, const Location& view);
    // Switches off every canvas of the scene (panels open as the scene goes on).
    static void HideCanvases();
    void CheckLastCapture();

    std::vector<std::string> _written;
    std::string _pending;  // asked for, not yet checked
    int _failures = 0;
    bool _finished = false;
};
