#pragma once
// A piece of the runtime that the frame loop calls at its fixed moments: physics,
// rendering, audio, input, services. The engine's layers register theirs with the
// Runtime; game code never sees them.

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void BeginFrame() {}               // input events, service ticks
    virtual void FixedStep(float /*dt*/) {}    // after FixedUpdate: simulate, send callbacks
    virtual void AfterLateUpdate() {}          // listeners, sound positions
    virtual void Render() {}                   // draw the frame
    virtual void EndFrame() {}                 // after end-of-frame routines and destruction
    virtual void OnSceneUnloading() {}         // before the scene's objects are destroyed
    virtual void OnSceneCleared() {}           // after that, before the next scene is built
};

}  // namespace engine
