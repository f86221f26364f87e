#pragma once
// A component with an enabled flag and the engine's call moments. Game components and
// engine components that need the lifecycle (bodies, colliders, cameras, sources)
// derive from it. Every callback is guarded by the engine: an exception is reported
// to the crash-report log as non-fatal and the frame goes on.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
class RenderTexture;

class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; the behaviour owns it from then on.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Lifecycle, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics, delivered after each physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnJointBreak(float /*breakForce*/) {}

    // Full-screen effects on a camera's object: read source, write destination.
    virtual void OnRenderImage(RenderTexture& /*source*/, RenderTexture& /*destination*/) {}
    // An animation clip event naming a function of this object's behaviours.
    virtual void OnAnimationEvent(const std::string& /*functionName*/) {}

    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

private:
    friend class Scene;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable yet
};

}  // namespace engine
