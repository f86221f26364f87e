/*
 * Forwards to the owning object; transform() gives null without an owner, while name, tag and
 * CompareTag need the component attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

const std::string& Component::name() const { return _gameObject->name(); }

const std::string& Component::tag() const { return _gameObject->tag(); }

bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

}  // namespace engine
