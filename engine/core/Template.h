#pragma once
// An object template (a prefab): a function that builds a fresh object tree in the
// running scene and returns its root. Content builders make them; Instantiate calls
// them.

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<GameObject*()>;

    Template() = default;
    Template(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& name() const { return _name; }
    explicit operator bool() const { return static_cast<bool>(_build); }

private:
    friend GameObject* Instantiate(const Template&, const glm::vec3&, const glm::quat&, Transform*);
    friend GameObject* Instantiate(const Template&, Transform*);
    friend void InspectTemplate(const Template&, const std::function<void(GameObject&)>&);
    std::string _name;
    Builder _build;
};

// Builds the template's tree at the given world pose under `parent` (or as a root),
// then wakes its behaviours (Awake, OnEnable) in creation order, depth first. An empty
// template gives nullptr.
GameObject* Instantiate(const Template& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);

// Builds the template's tree without waking anything (no Awake, no OnEnable, nothing
// registered with physics or rendering), lets `inspect` read it, and destroys it again:
// a way to ask what a template holds, like reading a prefab's fields.
void InspectTemplate(const Template& original, const std::function<void(GameObject&)>& inspect);

}  // namespace engine
