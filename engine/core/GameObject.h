#pragma once
// A named object in the scene: a Transform, a list of components, a tag, a layer, an
// active flag and the static flag. Objects are owned by the scene; hold a Ref across
// frames, never a raw pointer.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an active object at the world origin in the running scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // Creates one under `parent` (at the top level when it is null) at a local pose.
    static GameObject* CreateChild(GameObject* parent, const std::string& name,
                                   const glm::vec3& localPosition = glm::vec3(0.0f),
                                   const glm::quat& localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The first active object with that name; a path ("/Camera", "Car/Body") walks the
    // hierarchy, a leading '/' starting at the roots. nullptr when nothing matches.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    const std::string& name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }
    const std::string& tag() const { return _tag; }
    void SetTag(const std::string& tag) { _tag = tag; }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }  // 0..31
    void SetLayer(int layer);
    bool isStatic() const { return _isStatic; }
    void SetStatic(bool isStatic) { _isStatic = isStatic; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    // Adds a component; its Awake and OnEnable run at once unless the object is being
    // built from a template (then they run when the whole tree is built).
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (c->IsDestroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // Depth first: this object, then its children in order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children()) {
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (Transform* t = _transform; t; t = t->parent()) {
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    explicit GameObject(std::string name);  // use Create
    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : _transform->children()) {
            child->gameObject()->CollectInChildren(found, includeInactive);
        }
    }

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _isStatic = false;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;  // survives scene loads
    bool _destroyQueued = false;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// Component's templates need GameObject's definition.
template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

}  // namespace engine
