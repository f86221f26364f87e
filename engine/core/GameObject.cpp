/*
 * Creates and finds objects through the running scene, and keeps each object's components and
 * active state. An object counts as active in the hierarchy when its own flag and its parent's
 * hierarchy flag are both set, and that result is cached, so a change has to be pushed down the
 * subtree. Creating needs a current runtime, whereas the searches simply find nothing without one.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return Runtime::Current().scene().CreateObject(name); }

GameObject* GameObject::CreateChild(GameObject* parent, const std::string& name, const glm::vec3& localPosition,
                                    const glm::quat& localRotation) {
    GameObject* child = Create(name);
    if (parent) child->transform()->SetParent(parent->transform(), false);
    // The pose is set after parenting because it is relative to the parent; set earlier, it would
    // describe a place relative to the top level.
    child->transform()->SetLocalPosition(localPosition);
    child->transform()->SetLocalRotation(localRotation);
    return child;
}

namespace {

GameObject* FindPath(const std::string& path) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime || path.empty()) return nullptr;
    const bool fromRoot = path.front() == '/';
    const std::string rest = fromRoot ? path.substr(1) : path;
    // For "/Car/Body", rest is "Car/Body", first is "Car" and the transform search below gets
    // "Body". Without a slash, substr takes the whole string.
    const auto slash = rest.find('/');
    const std::string first = rest.substr(0, slash);
    for (const auto& object : runtime->scene().objects()) {
        GameObject* go = object.get();
        if (go->IsDestroyed() || go->name() != first) continue;
        if (fromRoot && go->transform()->parent()) continue;
        GameObject* candidate = go;
        if (slash != std::string::npos) {
            Transform* t = go->transform()->Find(rest.substr(slash + 1));
            candidate = t ? t->gameObject() : nullptr;
        }
        // A missing or inactive candidate does not end the search: a later object with the same
        // first name may still match.
        if (candidate && candidate->activeInHierarchy()) return candidate;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(const std::string& nameOrPath) { return FindPath(nameOrPath); }

GameObject* GameObject::FindWithTag(const std::string& tag) {
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return nullptr;
    for (const auto& object : runtime->scene().objects()) {
        if (!object->IsDestroyed() && object->CompareTag(tag) && object->activeInHierarchy()) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> found;
    Runtime* runtime = Runtime::CurrentOrNull();
    if (!runtime) return found;
    for (const auto& object : runtime->scene().objects()) {
        if (!object->IsDestroyed() && object->CompareTag(tag) && object->activeInHierarchy()) {
            found.push_back(object.get());
        }
    }
    return found;
}

void GameObject::SetLayer(int layer) { _layer = std::clamp(layer, 0, 31); }

bool GameObject::activeInHierarchy() const { return _activeInHierarchy; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // Under an inactive parent the cached flag stays false, so no callbacks follow.
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    // Settle every flag of the subtree first, then tell the scene, so callbacks see a
    // consistent hierarchy.
    std::vector<std::pair<GameObject*, bool>> changed;  // object, was active
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        Transform* parent = go->_transform->parent();
        // Reads the parent's cached flag, which is already settled because a parent is popped
        // before its children are pushed.
        const bool now = go->_activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
        if (now != go->_activeInHierarchy) {
            changed.emplace_back(go, go->_activeInHierarchy);
            go->_activeInHierarchy = now;
        } else if (go != this) {
            continue;  // nothing below it changes either
        }
        const auto& children = go->_transform->children();
        // Pushed in reverse so that the stack pops the children in their list order, which is also
        // the order of the callbacks.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    if (!_scene) return;
    for (auto& [go, wasActive] : changed) {
        // An earlier callback in this loop may have destroyed this object.
        if (!go->IsDestroyed()) _scene->OnActiveChanged(*go, wasActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner, transform and list entry are all set before the scene is told, so code run by
    // OnComponentAdded can already reach the object and find the component.
    raw->_gameObject = this;
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        // The first Transform attached stays the object's transform; a later one just joins the
        // list.
        if (!_transform) _transform = t;
    }
    _components.push_back(std::move(component));
    if (_scene) _scene->OnComponentAdded(*raw);
}

}  // namespace engine
