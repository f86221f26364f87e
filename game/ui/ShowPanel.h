#pragma once
// How the screens show a panel: a fresh copy of its template under a parent (a
// canvas), made active, and with `animate` its legacy animation's default clip played.
// A missing animation is reported and the panel still shows.

#include "engine/core/Template.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tarnwick::UI {

engine::GameObject* ShowPanel(const engine::Template& panelTemplate, engine::Transform* parent, bool animate,
                              const char* where);
// Plays the default clip of the legacy animation on `panel`; false (reported) without one.
bool PlayPanelAnimation(engine::GameObject& panel, const char* where);

}  // namespace Tarnwick::UI
