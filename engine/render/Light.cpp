/*
 * Keeps enabled lights in one shared list, which they join in OnEnable and leave in OnDisable or
 * on destruction.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/ComponentList.h"

namespace engine {

namespace {
ComponentList<Light>& List() {
    static ComponentList<Light> list;
    return list;
}
}  // namespace

Light::~Light() { List().Remove(this); }

Vector3 Light::direction() const { return transform()->forward(); }

Light* Light::sun() {
    // The first directional light in list order wins; null when none is enabled.
    for (Light* light : List().items()) {
        if (light->type() == LightType::Directional) return light;
    }
    return nullptr;
}

const std::vector<Light*>& Light::enabledLights() { return List().items(); }

void Light::OnEnable() { List().Add(this); }

void Light::OnDisable() { List().Remove(this); }

}  // namespace engine
