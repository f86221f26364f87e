/*
 * Turns calls on a behaviour into requests to the scene that holds its object: the scene hears of
 * enabled changes and its routine runner owns the coroutines. Without an object or scene, stopping
 * does nothing and SetEnabled changes just the flag.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Log.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (Scene* scene = gameObject() ? gameObject()->scene() : nullptr) scene->OnEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && gameObject() && gameObject()->activeInHierarchy() && !IsDestroyed();
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!routine.valid()) return {};
    Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    // The enabled flag is not checked, so a disabled behaviour on an active object can still start
    // routines. A refused start logs a warning and returns an empty handle.
    if (!scene || IsDestroyed() || !gameObject()->activeInHierarchy()) {
        services::Log::Warning("routine not started: " + TypeName(*this) + " on '" +
                               (gameObject() ? gameObject()->name() : std::string("?")) +
                               "' is inactive or destroyed");
        return {};
    }
    return scene->routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (Scene* scene = gameObject() ? gameObject()->scene() : nullptr) scene->routines().Stop(routine);
}

void Behaviour::StopAllCoroutines() {
    if (Scene* scene = gameObject() ? gameObject()->scene() : nullptr) scene->routines().StopAll(*this);
}

}  // namespace engine
