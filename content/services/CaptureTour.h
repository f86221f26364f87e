#pragma once
// Runs the capture tour in the scene that is loaded (stuntcar --tour DIR): the fifteen
// views of AutoScreenshot around four objects of the world, one picture each into the
// folder, and the program ends after the last one.

#include <string>
#include <vector>

class AutoScreenshot;

namespace engine {
class GameObject;
}

namespace content::services {

// The four objects the views are taken around: the first four parts of the game world
// that draw something, the world itself where it has fewer, the scene's origin without a
// world.
std::vector<engine::GameObject*> TourTracks();
// Adds the tour to the running scene (and a camera if the scene has no main camera).
AutoScreenshot* StartCaptureTour(const std::string& folder);

}  // namespace content::services
