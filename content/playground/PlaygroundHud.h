#pragma once
// The playground's overlay: the car's speed in km/h at the top left and the keys'
// help along the bottom, on a canvas scaled from a 1280 x 720 layout.

#include <string>

namespace engine {
class GameObject;
class Rigidbody;
namespace ui {
class Text;
}
}  // namespace engine

namespace playground {

struct PlaygroundHud {
    static constexpr const char* kHelpText =
        "Arrows, WASD or a controller: drive, brake, reverse and steer   Space: hand brake   "
        "R: back to the start";

    engine::GameObject* canvas = nullptr;
    engine::ui::Text* speed = nullptr;
    engine::ui::Text* help = nullptr;

    // Builds the canvas into the running scene; the speed shown is `body`'s.
    static PlaygroundHud Build(engine::Rigidbody* body);
};

}  // namespace playground
