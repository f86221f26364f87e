/*
 * Converts poses between local and world space and maintains the parent and child links. Only the
 * local position, rotation and scale are stored as truth; world values are worked out by recursing
 * up the parents, and the world matrix alone is cached. Code that changes a local value or the
 * parent must call MarkWorldDirty, or the cached matrices of this object and its descendants go
 * stale. World setters convert into the parent's space first, and SetParent builds on them to keep
 * a world pose.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/services/Log.h"

namespace engine {

// The point goes through the parent's TransformPoint, not this object's own, because
// _localPosition is already expressed in the parent's space.
glm::vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& position) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    MarkWorldDirty();
}

glm::quat Transform::rotation() const {
    return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation;
}

// World rotation is parent times local, so the parent's inverse is applied on the left to get the
// local one. Normalising keeps rounding errors from building up over repeated changes.
void Transform::SetRotation(const glm::quat& rotation) {
    const glm::quat world = glm::normalize(rotation);
    _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * world) : world;
    MarkWorldDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const { return Rotation::EulerAngles(rotation()); }

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Rotation::Euler(degrees)); }

// With a parent scaled (1, 2, 1) and a child of scale 1 turned 90 degrees about Z, the child's X
// axis lies along the stretched Y, so the result is (2, 1, 1), not (1, 2, 1).
glm::vec3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    const glm::vec3 parentScale = _parent->lossyScale();
    // A uniform scale above, or axes lined up with the parent's, do not mix the axes (and
    // stay exact).
    const bool uniform = parentScale.x == parentScale.y && parentScale.y == parentScale.z;
    if (uniform || _localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) return parentScale * _localScale;
    // Otherwise the scale along each of this object's own axes, as the world matrix sees it.
    const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(localToWorldMatrix());
    // Only the diagonal is returned; any shear sits in the other cells and is lost.
    return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

glm::vec3 Transform::localEulerAngles() const { return Rotation::EulerAngles(_localRotation); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = Rotation::Euler(degrees);
    MarkWorldDirty();
}

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::SetForward(const glm::vec3& forward) { SetRotation(Rotation::LookRotation(forward)); }

// Rebuilds on demand. The parent's matrix is brought up to date before this one is marked clean,
// so a clean transform has only clean ancestors, which MarkWorldDirty relies on.
glm::mat4 Transform::localToWorldMatrix() const {
    if (!_worldDirty) return _localToWorld;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    _localToWorld = _parent ? _parent->localToWorldMatrix() * local : local;
    _worldDirty = false;
    return _localToWorld;
}

// Marks the whole subtree with an explicit stack instead of recursion. A dirty node is skipped
// with everything below it, so repeated changes between two matrix reads cost almost nothing.
void Transform::MarkWorldDirty() {
    if (_worldDirty) return;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->_worldDirty) continue;
        t->_worldDirty = true;
        stack.insert(stack.end(), t->_children.begin(), t->_children.end());
    }
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Scales, rotates, then moves, one level at a time. With position (1, 0, 0), scale 2 and no
// rotation, the local point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    glm::vec3 p = _localRotation * (_localScale * local) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: ancestors first, then position, rotation and scale. The
// point (7, 0, 0) from that example gives (7 - 1) / 2 = 3 on X.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = glm::inverse(_localRotation) * (p - _localPosition);
    return SafeDivide(p, _localScale);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
    glm::vec3 v = _localRotation * (_localScale * local);
    return _parent ? _parent->TransformVector(v) : v;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
    glm::vec3 v = _parent ? _parent->InverseTransformVector(world) : world;
    return SafeDivide(glm::inverse(_localRotation) * v, _localScale);
}

// An axis with a scale near zero gives 0 instead of infinity or NaN: (6, 5, 2) divided by (2, 0,
// 4) is (3, 0, 0.5).
glm::vec3 Transform::SafeDivide(const glm::vec3& v, const glm::vec3& scale) {
    auto div = [](float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}

// Needs a parent, and the local rotation must already be final because both the alignment test and
// the matrices read it. For a parent scaled (1, 2, 1) and a child turned 90 degrees about Z, a
// world scale of (2, 1, 1) gives a local scale of (1, 1, 1).
glm::vec3 Transform::LocalScaleFor(const glm::vec3& worldScale) const {
    const glm::vec3 parentScale = _parent->lossyScale();
    const glm::mat3 parentMatrix(_parent->localToWorldMatrix());
    const bool uniform = parentScale.x == parentScale.y && parentScale.y == parentScale.z;
    const bool aligned = _localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // A parent matrix with a determinant near zero cannot be inverted, so it takes the per-axis
    // division too.
    if (uniform || aligned || std::abs(glm::determinant(parentMatrix)) < 1e-12f) {
        return SafeDivide(worldScale, parentScale);
    }
    // The local scale whose axes, carried through the stretched parent, have the world lengths.
    const glm::mat3 world = glm::mat3_cast(rotation()) * glm::mat3(glm::scale(glm::mat4(1.0f), worldScale));
    const glm::mat3 local = glm::mat3_cast(glm::inverse(_localRotation)) * glm::inverse(parentMatrix) * world;
    return {local[0][0], local[1][1], local[2][2]};
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat delta = Rotation::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world axes.
    if (relativeTo == Space::Self) {
        _localRotation = glm::normalize(_localRotation * delta);
        MarkWorldDirty();
    } else {
        SetRotation(delta * rotation());
    }
}

// Swings the offset from the point and turns the object by the same amount. At (3, 0, 0), a half
// turn about Y around (1, 0, 0) ends at (-1, 0, 0).
void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat delta = Rotation::AngleAxis(degrees, axis);
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPosition - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Rotation::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // IsChildOf is true for the object itself, so self-parenting is refused as well. A cycle would
    // make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        services::Log::Error("cannot move '" + gameObject()->name() + "' under its own descendant");
        return;
    }
    // World values must be read before relinking, since they are computed through the current
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    MarkWorldDirty();
    if (worldPositionStays) {
        // Rotation is restored before scale because LocalScaleFor reads it.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        _localScale = _parent ? LocalScaleFor(worldScale) : worldScale;
        MarkWorldDirty();
    }
    gameObject()->UpdateActiveInHierarchy();
    NotifyParentChanged();
}

void Transform::NotifyParentChanged() {
    // Copy first: a handler may change the hierarchy below us.
    std::vector<Component*> targets;
    std::vector<Transform*> stack{this};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& c : t->gameObject()->components()) targets.push_back(c.get());
        // Children are pushed in reverse so the stack pops them in sibling order, giving a
        // depth-first walk with parents first.
        for (auto it = t->_children.rbegin(); it != t->_children.rend(); ++it) stack.push_back(*it);
    }
    for (Component* c : targets) {
        // An earlier handler in this loop may have destroyed this component.
        if (c->IsDestroyed()) continue;
        try {
            c->OnTransformParentChanged();
        } catch (...) {
            ReportException(std::current_exception(), TypeName(*c) + ".OnTransformParentChanged");
        }
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

// Each name is matched against direct children only, so a deeper object needs its path. For
// "Arm/Hand", first is "Arm" and the rest is searched below each child of that name, so a second
// "Arm" is tried when the first has no "Hand".
Transform* Transform::Find(const std::string& nameOrPath) const {
    const auto slash = nameOrPath.find('/');
    const std::string first = nameOrPath.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject()->name() != first) continue;
        if (slash == std::string::npos) return child;
        if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Roots report 0, and the two reordering methods below do nothing for them, as sibling order lives
// in the parent's list.
int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetAsFirstSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    siblings.insert(siblings.begin(), this);
}

void Transform::SetAsLastSibling() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    siblings.push_back(this);
}

void Transform::DetachChildren() {
    // SetParent erases from _children, so the loop walks a copy.
    const std::vector<Transform*> children = _children;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

}  // namespace engine
