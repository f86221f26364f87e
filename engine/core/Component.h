#pragma once
// Base of everything attached to a GameObject. Plain components (Transform, meshes)
// derive from it directly; anything with an enabled flag and lifecycle derives from
// Behaviour.

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // The object (or one of its ancestors) was moved to another parent.
    virtual void OnTransformParentChanged() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
};

}  // namespace engine
