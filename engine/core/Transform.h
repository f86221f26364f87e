#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the
// hierarchy itself. Rotations are quaternions; Euler angles are degrees applied about
// Z, then X, then Y, and reported in [0, 360).

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // World space.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 eulerAngles() const;  // degrees, each in [0, 360)
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    // Relative to the parent.
    const glm::vec3& localPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        _localPosition = position;
        MarkWorldDirty();
    }
    const glm::quat& localRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        MarkWorldDirty();
    }

    // Unit axes of the object in world space.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    void SetForward(const glm::vec3& forward);

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 TransformVector(const glm::vec3& local) const;  // rotation and scale
    glm::vec3 InverseTransformVector(const glm::vec3& world) const;

    void Translate(const glm::vec3& offset, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // Keeps the world pose when worldPositionStays, otherwise the local one.
    // nullptr makes the object a root. Moving under one's own descendant is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& nameOrPath) const;
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void DetachChildren();

private:
    friend class GameObject;
    friend class Scene;
    void NotifyParentChanged();
    // The world matrix is kept until this object's or an ancestor's local pose or parent
    // changes: renderers ask for it many times a frame, mostly of objects that stand still.
    void MarkWorldDirty();
    static glm::vec3 SafeDivide(const glm::vec3& v, const glm::vec3& scale);
    // Local scale under the current parent that gives this world (lossy) scale.
    glm::vec3 LocalScaleFor(const glm::vec3& worldScale) const;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    // A dirty transform's descendants are all dirty too, so marking stops at one already dirty.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable bool _worldDirty = true;
};

}  // namespace engine
