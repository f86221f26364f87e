#pragma once
// The playground's speedometer: the Text on its object shows the speed of the car's
// body in km/h (the velocity's length × 3.6, rounded), updated every frame.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
namespace ui {
class Text;
}
}  // namespace engine

namespace playground {

class SpeedDisplay final : public engine::Behaviour {
public:
    void SetBody(engine::Rigidbody* body);

    // "0 km/h", "87 km/h": what the text shows for a speed in metres per second.
    static std::string Format(float metresPerSecond);

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<engine::ui::Text> _text;
};

}  // namespace playground
