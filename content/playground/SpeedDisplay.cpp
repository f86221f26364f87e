/*
 * Writes the body's speed into the Text on the same object every frame, and shows zero when there
 * is no body.
 */
#include "content/playground/SpeedDisplay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

namespace playground {

std::string SpeedDisplay::Format(float metresPerSecond) {
    // The sign is dropped, so -10 m/s reads "36 km/h". NaN and infinity become 0, because lround
    // has no defined result for them.
    const float kmh = std::isfinite(metresPerSecond) ? std::fabs(metresPerSecond) * 3.6f : 0.0f;
    return std::to_string(static_cast<long>(std::lround(kmh))) + " km/h";
}

void SpeedDisplay::SetBody(engine::Rigidbody* body) { _body = body; }

void SpeedDisplay::Awake() { _text = GetComponent<engine::ui::Text>(); }

void SpeedDisplay::Update() {
    engine::ui::Text* text = _text.Get();
    // Without a Text on the object there is nothing to write to.
    if (!text) return;
    engine::Rigidbody* body = _body.Get();
    text->SetText(Format(body ? glm::length(body->velocity()) : 0.0f));
}

}  // namespace playground
